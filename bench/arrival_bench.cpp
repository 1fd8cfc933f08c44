// The longest frames of every screen the automation scripts mark, headless and on the
// virtual clock, drawn as the window's surface path draws them: at 1920 x 1080 in
// software on a surface in the window's format, only where the frame changed, with
// pictures decoded on the loader's workers and a frame held (up to a quarter second,
// as the window's frame gate does) while they decode. Each screen is reached by its
// script's lines (see screen_scripts.h) and left alone for a few seconds after; the
// frames on the way count too, as they do in the window, and so do the frames held
// (their scene marked with *). Prints, per screen, the
// worst frame with where it went (taking pictures, scaling them, text, the rest of
// drawing), the scene it was on, and how many frames were over 1/60 s; never fails on
// a time. Narrow enough to run under perf or callgrind.
//
//   arrival_bench [--only TEXT] [--after SECONDS] [--slow]   (--slow lists every slow frame)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_figures.h"
#include "bench/scene_frames.h"
#include "bench/screen_scripts.h"
#include "bench/screen_start.h"
#include "platform/core/engine.h"
#include "platform/render/frame_gate.h"
#include "platform/render/renderer.h"
#include "platform/script/runner.h"
#include "scenes/registry.h"

namespace {

using Clock = std::chrono::steady_clock;
double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// As the window's (window.cpp).
constexpr double kPrepareBudgetMs = 4;

struct Frame {
  double total = 0, take = 0, scale = 0, text = 0;
  std::string scene;
};

struct Options {
  std::string only;
  double after = 5;
  bool slow = false;
};

void measure(const bench::Screen& s, const Options& o) {
  pf::Engine engine;
  scenes::registerAll();
  bench::WindowSurface out;  // pictures in its byte order
  SDL_Renderer* sdl = out.sdl;
  if (!sdl) return;
  auto loader = std::make_shared<pf::PictureLoader>(0, pf::PictureLoader::Layout::RgbaBytes);
  auto target = std::make_unique<pf::Renderer>(sdl, loader);
  target->setOutputFormat(bench::WindowSurface::kFormat, true);
  target->setDeferReloads(true);
  const pf::Viewport vp = pf::Viewport::fit(bench::WindowSurface::kW, bench::WindowSurface::kH);
  engine.input().setViewport(vp);
  auto runner = bench::startScript(engine, s);

  pf::DrawList list;
  bool listed = false;
  engine.onDraw = [&] {
    pf::BuildDrawList(engine, list);
    listed = true;
  };
  std::vector<Frame> frames;
  pf::FrameGate gate;
  bool reached = false;
  int afterFrames = int(o.after * 60);
  for (int guard = 0; guard < 60 * 900 && afterFrames > 0; ++guard) {
    if (!reached) {
      auto st = runner.tick(bench::kFrame);
      if (st == pf::script::Status::Failed) {
        std::printf("%-40s %s\n", s.name.c_str(), runner.error().c_str());
        break;
      }
      reached = st == pf::script::Status::Done;
    } else {
      --afterFrames;
    }
    listed = false;
    engine.Frame(bench::kFrame);
    if (!listed) continue;
    // Held, as the window holds it, while its pictures decode on the workers and what
    // it needs is got ready a few milliseconds at a time; each try is a frame that
    // draws nothing (the engine's clock stands still here).
    const auto held = Clock::now();
    for (;;) {
      target->takeTiming();
      const auto p0 = Clock::now();
      const bool ready = target->prepare(list, vp, kPrepareBudgetMs);
      const pf::Renderer::Timing t = target->takeTiming();
      if (frames.empty() || gate.open(ready, msBetween(held, Clock::now()) / 1000)) break;
      frames.push_back({msBetween(p0, Clock::now()), t.takeMs, t.scaleMs, t.textMs, engine.activeScene().name() + "*"});
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto t0 = Clock::now();
    target->drawChanged(list, vp);
    SDL_RenderFlush(sdl);
    const pf::Renderer::Timing t = target->takeTiming();
    frames.push_back({msBetween(t0, Clock::now()), t.takeMs, t.scaleMs, t.textMs, engine.activeScene().name()});
  }
  // The first frame is drawn before the window shows anything: not counted.
  size_t worst = 1, over = 0;
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].total > frames[worst].total) worst = i;
    if (frames[i].total > bench::kBudgetMs) ++over;
    if (o.slow && frames[i].total > bench::kBudgetMs)
      std::printf("    frame %5zu on %-14s %6.1f ms (take %.1f scale %.1f text %.1f draw %.1f)\n", i,
                  frames[i].scene.c_str(), frames[i].total, frames[i].take, frames[i].scale, frames[i].text,
                  frames[i].total - frames[i].take - frames[i].scale - frames[i].text);
  }
  if (frames.size() > 1) {
    const Frame& w = frames[worst];
    std::printf("%-40s %6.1f %6.1f %6.1f %6.1f %6.1f  %-14s %5zu %6zu\n", s.name.c_str(), w.total, w.take, w.scale,
                w.text, w.total - w.take - w.scale - w.text, w.scene.c_str(), over, frames.size());
  }
  std::fflush(stdout);
  engine.onDraw = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) o.only = argv[++i];
    else if (std::strcmp(argv[i], "--after") == 0 && i + 1 < argc) o.after = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--slow") == 0) o.slow = true;
  }
  bench::quietStart();
  std::printf("arrival: the longest frame on the way to each screen and %.0f s on it, drawn where it changed at "
              "1920x1080 in software (RGB888 surface), pictures on the loader's workers behind the frame gate\n",
              o.after);
  std::printf("%-40s %6s %6s %6s %6s %6s  %-14s %5s %6s\n", "screen", "worst", "take", "scale", "text", "draw",
              "scene", ">16.7", "frames");
  for (const auto& s : bench::findScreens(MD_SCRIPTS_DIR))
    if (o.only.empty() || s.name.find(o.only) != std::string::npos) measure(s, o);
  return 0;
}
