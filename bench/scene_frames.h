// Frame cost of a game scene as it is played, shared by the scene benchmarks: runs
// frames of the engine with the step's input before each and prints the figures of the
// whole engine frame (with the draw list a front end builds) and of the headless
// software draw of that list.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/frame_figures.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/ui/draw.h"
#include "platform/ui/sprite.h"

namespace bench {

// Frames a benchmark's phase runs: the first argument (at least 10), else `fallback`.
inline int framesArg(int argc, char** argv, int fallback) {
  return argc > 1 ? std::max(10, std::atoi(argv[1])) : fallback;
}

// What a scene benchmark starts from: the baked pictures (MARKET_DAY_RES, else this
// build's), no log lines, preferences in memory only and the random source seeded.
inline void quietStart() {
  const char* res = std::getenv("MARKET_DAY_RES");
  pf::Resources::setRoot(res ? res : MD_RES_DIR);
  pf::log::setSink([](pf::log::Level, std::string_view) {});
  pf::Prefs::instance().close();
  pf::Random::Seed(1);
}

// Runs `frames` frames, calling `step(i)` before each, and prints the figures; then
// draws up to 120 more in software.
template <class Step>
void measureFrames(pf::Engine& engine, const pf::DrawList& list, int frames, Step step) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs, drawMs;
  frameMs.reserve(size_t(frames));
  for (int i = 0; i < frames; ++i) {
    step(i);
    auto t0 = Clock::now();
    engine.Frame(kFrame);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  for (int i = 0; i < std::min(frames, 120); ++i) {
    step(frames + i);
    engine.Frame(kFrame);
    auto t0 = Clock::now();
    pf::ImageRGBA img = pf::headless::renderFrame(engine);
    drawMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (img.w == 0) break;
  }
  std::printf("  %zu drawn items\n", list.items.size());
  print("engine frame + draw list", summarise(frameMs), "  ");
  if (!drawMs.empty()) print("headless software draw (1920x1080)", summarise(drawMs), "  ");
}

// Plays `seconds` of frames, measuring nothing (getting to the moment measured).
inline void runFor(pf::Engine& engine, double seconds) {
  for (int i = 0; i < int(seconds * 60); ++i) engine.Frame(kFrame);
}

}  // namespace bench
