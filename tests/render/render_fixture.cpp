/*
 * Gives each render test its own temporary resource folder and engine, and turns a scene the test
 * builds into pixels it can probe. SetUp points the resources at the folder before the engine is
 * made; TearDown drops the engine, restores the root and deletes the folder. Fonts and pictures go
 * into that folder, so a test puts them there before it renders a scene that uses them.
 */
#include "tests/render/render_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <ostream>

#include "platform/headless/headless.h"
#include "platform/services/files.h"
#include "platform/ui/sprite.h"

namespace fs = std::filesystem;

namespace rt {

std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// Adding 0.5 rounds to the nearest step: a channel of 0.5 becomes 128, not 127.
Rgb rgbOf(pf::Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

void RenderTest::SetUp() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "md-render-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  root = pattern;
  fs::create_directories(root / "pictures");
  pf::Resources::setRoot(root);
  engine = std::make_unique<pf::Engine>();
}

void RenderTest::TearDown() {
  // The engine goes first, while its resource root still exists.
  engine.reset();
  pf::Resources::setRoot("res");
  std::error_code ec;
  fs::remove_all(root, ec);
}

bool RenderTest::installFonts() {
  const fs::path dirs[] = {fs::path(MD_TEST_RES_DIR) / "fonts", "/usr/share/fonts/truetype/andika"};
  for (const auto& d : dirs) {
    if (!fs::exists(d / "Andika-Bold.ttf") || !fs::exists(d / "Andika-Regular.ttf")) continue;
    fs::create_directories(root / "fonts");
    fs::copy_file(d / "Andika-Bold.ttf", root / "fonts" / "Andika-Bold.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(d / "Andika-Regular.ttf", root / "fonts" / "Andika-Regular.ttf",
                  fs::copy_options::overwrite_existing);
    return true;
  }
  return false;
}

void RenderTest::writePicture(const std::string& key, int w, int h, Rgb c) {
  pf::ImageRGBA img;
  img.w = w;
  img.h = h;
  for (int i = 0; i < w * h; ++i) img.px.insert(img.px.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
  auto bytes = pf::pngEncode(img);
  // A key may contain slashes, so the folders above the file are made before writing.
  fs::path file = root / "pictures" / (key + ".png");
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

pf::ImageRGBA RenderTest::render(const std::function<void(pf::Scene&)>& build, int width, int height) {
  // The counter gives each call a new scene name, so one test can render several scenes.
  std::string name = "RenderTest" + std::to_string(scenes++);
  engine->RegisterScene(name, build);
  EXPECT_TRUE(engine->LoadSceneNow(name));
  return pf::headless::renderFrame(*engine, width, height);
}

pf::Object& RenderTest::place(pf::Scene& s, const std::string& name, pf::Vec2 centre, pf::Vec2 size) {
  pf::Object& o = s.Create(name);
  o.localPosition = {centre.x, centre.y, 0};
  o.size = size;
  return o;
}

Rgb RenderTest::at(const pf::ImageRGBA& img, int x, int y) {
  // Rows are packed at 4 bytes a pixel: at width 1920, pixel (2, 1) starts at byte 7688. Nothing
  // checks the range, so x and y must lie inside the picture.
  const uint8_t* p = img.px.data() + (size_t(y) * img.w + x) * 4;
  return {p[0], p[1], p[2]};
}

int RenderTest::countOther(const pf::ImageRGBA& img, int x0, int y0, int w, int h, Rgb bg) {
  int n = 0;
  // The far edge is taken from the unclipped start, so x0 of -5 with w of 10 covers columns 0 to
  // 4.
  for (int y = std::max(0, y0); y < std::min(img.h, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(img.w, x0 + w); ++x)
      if (!near(at(img, x, y), bg)) ++n;
  return n;
}

}  // namespace rt
