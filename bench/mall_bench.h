// What the mall's store benchmarks share: the first mall scene opened quietly, and the
// frame figures (frame_figures.h) of a store screen while a child holds a piece and
// moves it about, or leaves the screen alone: the engine's whole frame (input, physics
// steps, updates, sequences, tweens) plus the draw list a front end builds from it,
// then the headless software draw of the same scene. They print figures only and never
// fail on a time.
#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/scene_frames.h"
#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/ui/draw.h"
#include "platform/ui/sprite.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace bench {

inline void frames(pf::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

// Frames a phase runs: the first argument, else 3000.
inline int framesArg(int argc, char** argv) { return framesArg(argc, argv, 3000); }

// Scene "Gameplay" loaded on `engine` with the baked pictures (MARKET_DAY_RES), no log
// output (the pieces log every contact), no stored preferences and a fixed seed; its
// controller, or nullptr (said on stderr as `who`).
inline MallController* openMall(pf::Engine& engine, const char* who) {
  quietStart();
  scenes::registerAll();
  engine.LoadSceneNow(SceneNames::Gameplay);
  frames(engine, 6);
  MallController* ctrl = findMallController();
  if (!ctrl) std::fprintf(stderr, "%s: no mall controller in scene Gameplay\n", who);
  return ctrl;
}

struct HeldFigures {
  std::vector<double> frameMs, drawMs;
  size_t drawnItems = 0;
  bool stillHeld = false;  // the piece was still held when the moving stopped
};

// The headless software draw of the scene as it runs on, up to 120 frames of `count`.
inline void timeDraws(pf::Engine& engine, int count, HeldFigures& out) {
  using Clock = std::chrono::steady_clock;
  const int drawFrames = std::min(count, 120);
  for (int i = 0; i < drawFrames; ++i) {
    engine.Frame(kFrame);
    auto t0 = Clock::now();
    pf::ImageRGBA img = pf::headless::renderFrame(engine);
    auto t1 = Clock::now();
    out.drawMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (img.w == 0) break;
  }
}

// Picks `piece` up and keeps it moving in a wide loop over the screen for `count`
// frames, so that trigger areas keep meeting and parting, then draws up to 120 frames
// headless and lets go.
template <class Held>
HeldFigures holdAndMove(pf::Engine& engine, pf::Object& piece, int count, Held held) {
  using Clock = std::chrono::steady_clock;
  HeldFigures out;
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };
  auto& in = engine.input();
  const pf::Vec3 start = piece.position();
  in.pointerDown({start.x, start.y});
  engine.Frame(kFrame);
  out.frameMs.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const double a = double(i) * 0.05;
    in.pointerMove({float(960 + 620 * std::cos(a)), float(560 + 260 * std::sin(a * 1.3))});
    auto t0 = Clock::now();
    engine.Frame(kFrame);
    auto t1 = Clock::now();
    out.frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    out.drawnItems = list.items.size();
  }
  out.stillHeld = held();
  timeDraws(engine, count, out);
  in.pointerUp({960, 560});
  engine.Frame(kFrame);
  engine.onDraw = nullptr;
  return out;
}

// The screen left alone for `count` frames, as a child who stops leaves it (what still
// moves: animations, endless tweens), then up to 120 frames drawn headless.
inline HeldFigures leftAlone(pf::Engine& engine, int count) {
  using Clock = std::chrono::steady_clock;
  HeldFigures out;
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };
  out.frameMs.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    auto t0 = Clock::now();
    engine.Frame(kFrame);
    out.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    out.drawnItems = list.items.size();
  }
  timeDraws(engine, count, out);
  engine.onDraw = nullptr;
  return out;
}

inline void printHeld(const HeldFigures& f) {
  print("engine frame + draw list", summarise(f.frameMs));
  if (!f.drawMs.empty()) print("headless software draw (1920x1080)", summarise(f.drawMs));
}

}  // namespace bench
