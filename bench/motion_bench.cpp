// Drawing cost of the screens whose motion never settles (the design's own: the quick
// mart's wobbling goods, the garage logo's pulse, the turning tyres and drifting sky, the
// scrolling road), headless and exact: each screen is reached by its automation script
// (see screen_scripts.h) on the virtual clock, left alone for 5 s, then drawn only where
// it changed at 1920 x 1080 in software on a surface in the window's format, as the
// window's surface path draws it. Prints the draw's time a frame, the boxes and pixels
// it redrew, and the memory of the pictures and of their turned copies; never fails on
// a time. Narrow enough to run under callgrind. "awake %" is the share of those frames
// the engine asked for (its motion() not None): above 0 on a screen where nothing moves,
// the window runs frames for nothing.
//
//   motion_bench [frames] [--only TEXT | --all]   (default 240 frames a screen)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/scene_frames.h"
#include "bench/screen_scripts.h"
#include "bench/screen_start.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/script/runner.h"
#include "scenes/registry.h"

namespace {

// The screens measured by default: those the design keeps moving.
constexpr const char* kMoving[] = {"quick mart", "garage title", "garage vehicle choice", "garage drive-off"};

bool wanted(const bench::Screen& s, const std::string& only, bool all) {
  if (all) return true;
  if (!only.empty()) return s.name.find(only) != std::string::npos;
  return std::any_of(std::begin(kMoving), std::end(kMoving),
                     [&](const char* m) { return s.name.find(m) != std::string::npos; });
}

// Plays the lines reaching the screen on the virtual clock; false when they fail.
bool reach(pf::Engine& engine, const bench::Screen& s) {
  auto runner = bench::startScript(engine, s);
  for (int guard = 0; guard < 60 * 600; ++guard) {
    auto st = runner.tick(bench::kFrame);
    if (st == pf::script::Status::Failed) {
      std::fprintf(stderr, "motion_bench: %s\n", runner.error().c_str());
      return false;
    }
    if (st == pf::script::Status::Done) return true;
    engine.Frame(bench::kFrame);
  }
  return false;
}

void measure(const bench::Screen& s, int frames) {
  pf::Engine engine;
  scenes::registerAll();
  constexpr int kW = bench::WindowSurface::kW, kH = bench::WindowSurface::kH;
  bench::WindowSurface out;  // pictures in its byte order
  SDL_Renderer* sdl = out.sdl;
  if (!sdl) return;
  auto target = std::make_unique<pf::Renderer>(sdl);
  target->setOutputFormat(bench::WindowSurface::kFormat, true);
  const pf::Viewport vp = pf::Viewport::fit(kW, kH);
  engine.input().setViewport(vp);
  if (!reach(engine, s)) {
    std::printf("%-38s could not be reached\n", s.name.c_str());
    return;
  }
  bench::runFor(engine, 5);
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };
  engine.Frame(bench::kFrame);
  target->drawChanged(list, vp);
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  double pixels = 0, boxes = 0;
  int awake = 0;
  for (int i = 0; i < frames; ++i) {
    if (engine.motion() != pf::Motion::None) ++awake;
    engine.Frame(bench::kFrame);
    auto t0 = Clock::now();
    const auto& drawn = target->drawChanged(list, vp);
    SDL_RenderFlush(sdl);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    boxes += double(drawn.size());
    for (auto& b : drawn) pixels += double(b.area());
  }
  std::sort(ms.begin(), ms.end());
  const auto st = target->stats();
  std::printf("%-38s %7.2f %7.2f %7.2f %6.1f %9.0f %6.1f %8.1f %8.2f %7.0f\n", s.name.c_str(), ms[ms.size() / 2],
              ms.front(), ms[ms.size() * 9 / 10], boxes / frames, pixels / frames, 100.0 * pixels / frames / (kW * kH),
              double(st.pictureBytes) / (1 << 20), double(st.turnedBytes) / (1 << 20), 100.0 * awake / frames);
  if (std::getenv("MOTION_BENCH_ITEMS")) {
    // What moves: the items of two frames in a row.
    const pf::DrawList before = list;
    engine.Frame(bench::kFrame);
    for (size_t i = 0; i < list.items.size(); ++i) {
      const auto& it = list.items[i];
      const bool moved = i >= before.items.size() || !it.looksLike(before.items[i]);
      std::printf("  %c %-28s %7.1f %7.1f %6.1f x %6.1f  turned %6.1f  alpha %.2f\n", moved ? '*' : ' ',
                  it.sprite ? it.sprite->key.c_str() : it.text.substr(0, 20).c_str(), it.rect.x, it.rect.y, it.rect.w,
                  it.rect.h, it.rotation, it.color.a);
    }
  }
  engine.onDraw = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 240;
  std::string only;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--all") == 0) all = true;
    else frames = std::max(10, std::atoi(argv[i]));
  }
  bench::quietStart();
  std::printf("motion: %d frames a screen drawn where they changed, 1920x1080, software renderer on an RGB888 "
              "surface\n",
              frames);
  std::printf("%-38s %7s %7s %7s %6s %9s %6s %8s %8s %7s\n", "screen", "med ms", "min ms", "p90 ms", "boxes", "pixels",
              "% out", "pict MiB", "turn MiB", "awake %");
  for (const auto& s : bench::findScreens(MD_SCRIPTS_DIR))
    if (wanted(s, only, all)) measure(s, frames);
  return 0;
}
