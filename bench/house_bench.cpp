// Frame cost of the house game's screens that move: the catching game with the items
// falling and the basket following a pointer swept across three lanes, a room with a
// piece of rubbish held and carried about (the hands bobbing), and a room left alone
// while its idle hint pulses and its hand travels to the bin. The engine's whole frame
// plus the draw list a front end builds from it, and the headless software draw of
// that list. Prints figures only; it never fails on a time.
//
//   house_bench [frames]      (default 1800; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_figures.h"
#include "house/collect_items.h"
#include "house/home.h"
#include "house/level.h"
#include "house/room.h"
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
#include "shell/screen/idle_hint.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kFrame;
using bench::summarise;

void row(const char* what, const bench::Figures& f) { bench::print(what, f, "  "); }

// Runs `frames` frames, calling `step(i)` before each, and prints the figures.
template <class Step>
void measure(pf::Engine& engine, pf::DrawList& list, int frames, Step step) {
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
  row("engine frame + draw list", summarise(frameMs));
  if (!drawMs.empty()) row("headless software draw (1920x1080)", summarise(drawMs));
}

void run(pf::Engine& engine, double seconds) {
  for (int i = 0; i < int(seconds * 60); ++i) engine.Frame(kFrame);
}

template <class T>
T* first(pf::Engine& engine) {
  auto all = engine.FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

int fail(const char* what) {
  std::fprintf(stderr, "house_bench: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1800;
  const char* res = std::getenv("MARKET_DAY_RES");
  pf::Resources::setRoot(res ? res : "res");
  pf::log::setSink([](pf::log::Level, std::string_view) {});
  pf::Prefs::instance().close();
  pf::Random::Seed(1);

  pf::Engine engine;
  scenes::registerAll();
  engine.LoadSceneNow(SceneNames::HouseGame);
  run(engine, 0.1);
  Home* home = first<Home>(engine);
  if (!home) return fail("the house scene has no home screen");
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };
  auto& in = engine.input();

  // The catching game: the pointer swept across the last three lanes, so the basket
  // catches now one item, now another, and the items respawn and speed up; the wanted
  // item's lane is left out, so the game runs for the whole measure.
  home->ButtonClick_Play();
  run(engine, 3.2);
  auto* game = first<CollectItems>(engine);
  if (!game || !game->playing()) return fail("the catching game did not open");
  std::printf("catching game, basket swept across the lanes: %d frames of 1/60 s\n", frames);
  measure(engine, list, frames, [&](int i) {
    double a = double(i) * 0.05;
    in.pointerMove({float(1080 + 360 * std::sin(a)), 860});
  });
  std::printf("  after the run: count %d, speed %.0f\n", game->Count, game->Speed);

  // A room: through its first four lines to the rubbish, then a piece held and carried
  // round the room, never into the bin.
  Level* level = first<Level>(engine);
  if (!level) return fail("the house scene has no level screen");
  game->ButtonClick_Leave(nullptr);
  run(engine, 2.2);
  level->object()->SetActive(true);
  level->ButtonClick_SelectLevel(1);
  run(engine, 3.2);
  Room* room = engine.FindObjectOfType<Room>();
  if (!room) return fail("the bedroom did not open");
  for (int i = 0; i < 4; ++i) room->ButtonClick_DialogueOk();
  run(engine, 0.2);
  pf::Object* piece = room->GarbageObjects.empty() ? nullptr : room->GarbageObjects[0].get();
  if (room->activeTask() != Room::kGarbage || !piece) return fail("the rubbish task did not start");
  pf::Vec2 at = piece->worldRect().center();
  in.pointerDown(at);
  engine.Frame(kFrame);
  std::printf("bedroom, a piece of rubbish carried about: %d frames of 1/60 s\n", frames);
  measure(engine, list, frames, [&](int i) {
    double a = double(i) * 0.04;
    in.pointerMove({float(1100 + 420 * std::cos(a)), float(620 + 200 * std::sin(a * 1.3))});
  });
  in.pointerMove(at);
  engine.Frame(kFrame);
  in.pointerUp(at);
  engine.Frame(kFrame);

  // Left alone: the idle hint pulses at 8, 14 and 20 s, then settles. The run covers
  // the three pulses (from 7.5 s), then the settled room for the rest.
  auto* hint = room->object()->GetInChildren<IdleHint>();
  if (!hint) return fail("the bedroom has no idle hint");
  run(engine, 7.5);
  const int idle = std::max(frames, int(15 * 60));
  std::printf("bedroom left alone, the idle hint pulsing then settled: %d frames of 1/60 s\n", idle);
  measure(engine, list, idle, [](int) {});
  std::printf("  pulses %d, settled: %s\n", hint->pulses(), hint->settled() ? "yes" : "no");
  return 0;
}
