// Shared by the render tests: a throwaway resource root (fonts copied in, pictures
// written on demand), a fresh engine with one scene built by the test, and pixel probes
// on a headless frame.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/types.h"
#include "platform/services/png.h"

namespace rt {

struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};
std::ostream& operator<<(std::ostream& os, Rgb c);
Rgb rgbOf(pf::Color c);
// Per channel within `tol`.
bool near(Rgb a, Rgb b, int tol = 3);

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies Andika into the resource root; false when the system has no such font.
  bool installFonts();
  // A w x h picture of one colour at <root>/pictures/<key>.png.
  void writePicture(const std::string& key, int w, int h, Rgb colour);
  // Builds the scene with `build` and renders one headless frame.
  pf::ImageRGBA render(const std::function<void(pf::Scene&)>& build, int width = 1920, int height = 1080);
  // A root object centred at `centre` with the given size.
  static pf::Object& place(pf::Scene& s, const std::string& name, pf::Vec2 centre, pf::Vec2 size);

  static Rgb at(const pf::ImageRGBA& img, int x, int y);
  // Pixels in the rectangle that differ from `bg` by more than a rounding error.
  static int countOther(const pf::ImageRGBA& img, int x, int y, int w, int h, Rgb bg);

  std::filesystem::path root;
  std::unique_ptr<pf::Engine> engine;
  int scenes = 0;
};

}  // namespace rt
