// Frame cost of the house game's screens that move: the catching game with the items
// falling and the basket following a pointer swept across three lanes, a room with a
// piece of rubbish held and carried about (the hands bobbing), and a room left alone
// while its idle hint pulses and its hand travels to the bin. The engine's whole frame
// plus the draw list a front end builds from it, and the headless software draw of
// that list. Prints figures only; it never fails on a time.
//
//   house_bench [frames]      (default 1800; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scene_frames.h"
#include "house/collect_items.h"
#include "house/home.h"
#include "house/level.h"
#include "house/room.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "scenes/registry.h"
#include "shell/constants.h"
#include "shell/screen/idle_hint.h"

using bench::kFrame;
using bench::measureFrames;
using bench::runFor;

namespace {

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
  const int frames = bench::framesArg(argc, argv, 1800);
  bench::quietStart();

  pf::Engine engine;
  scenes::registerAll();
  engine.LoadSceneNow(SceneNames::HouseGame);
  runFor(engine, 0.1);
  Home* home = first<Home>(engine);
  if (!home) return fail("the house scene has no home screen");
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };
  auto& in = engine.input();

  // The catching game: the pointer swept across the last three lanes, so the basket
  // catches now one item, now another, and the items respawn and speed up; the wanted
  // item's lane is left out, so the game runs for the whole measure.
  home->ButtonClick_Play();
  runFor(engine, 3.2);
  auto* game = first<CollectItems>(engine);
  if (!game || !game->playing()) return fail("the catching game did not open");
  std::printf("catching game, basket swept across the lanes: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [&](int i) {
    double a = double(i) * 0.05;
    in.pointerMove({float(1080 + 360 * std::sin(a)), 860});
  });
  std::printf("  after the run: count %d, speed %.0f\n", game->Count, game->Speed);

  // A room: through its first four lines to the rubbish, then a piece held and carried
  // round the room, never into the bin.
  Level* level = first<Level>(engine);
  if (!level) return fail("the house scene has no level screen");
  game->ButtonClick_Leave(nullptr);
  runFor(engine, 2.2);
  level->object()->SetActive(true);
  level->ButtonClick_SelectLevel(1);
  runFor(engine, 3.2);
  Room* room = engine.FindObjectOfType<Room>();
  if (!room) return fail("the bedroom did not open");
  for (int i = 0; i < 4; ++i) room->ButtonClick_DialogueOk();
  runFor(engine, 0.2);
  pf::Object* piece = room->GarbageObjects.empty() ? nullptr : room->GarbageObjects[0].get();
  if (room->activeTask() != Room::kGarbage || !piece) return fail("the rubbish task did not start");
  pf::Vec2 at = piece->worldRect().center();
  in.pointerDown(at);
  engine.Frame(kFrame);
  std::printf("bedroom, a piece of rubbish carried about: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [&](int i) {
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
  runFor(engine, 7.5);
  const int idle = std::max(frames, int(15 * 60));
  std::printf("bedroom left alone, the idle hint pulsing then settled: %d frames of 1/60 s\n", idle);
  measureFrames(engine, list, idle, [](int) {});
  std::printf("  pulses %d, settled: %s\n", hint->pulses(), hint->settled() ? "yes" : "no");
  return 0;
}
