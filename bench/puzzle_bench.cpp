// Frame cost of the picture puzzle's screens: the choice screen while the loading
// indicator turns, and the biggest board (20 pieces, 20 slots) while a piece is held
// and moved over the slots and pieces are being placed. The engine's whole frame plus
// the draw list a front end builds from it, and the headless software draw of that
// list. Prints figures only; it never fails on a time.
//
//   puzzle_bench [frames]      (default 1800; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scene_frames.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "puzzle/level_selection_manager.h"
#include "puzzle/puzzle_sizes.h"
#include "puzzle/test_script.h"
#include "scenes/puzzle/puzzle_setup.h"
#include "scenes/registry.h"
#include "shell/constants.h"

using bench::kFrame;
using bench::measureFrames;
using bench::runFor;

int main(int argc, char** argv) {
  const int frames = bench::framesArg(argc, argv, 1800);
  bench::quietStart();

  pf::Engine engine;
  scenes::registerAll();
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };

  // The choice screen still, then with the overlay's indicator turning (held there: the
  // sequence that would open the board is stopped).
  engine.LoadSceneNow(SceneNames::PuzzleSelection);
  runFor(engine, 0.2);
  auto* choice = pf::FindObjectOfType<LevelSelectionManager>();
  if (!choice || choice->AllPuzzles.empty()) {
    std::fprintf(stderr, "puzzle_bench: the choice screen has no puzzles\n");
    return 1;
  }
  std::printf("puzzle choice, nothing touched: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [](int) {});
  choice->ButtonClicked(choice->AllPuzzles.front().get());
  choice->StopAllCoroutines();
  std::printf("puzzle choice, loading indicator turning: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [](int) {});

  // The 20-piece board: a piece held and swept over the board, another placed now and
  // then, so slots glide and sparkle while the drag goes on.
  puzzle::storeChoice({"5by5", "7"});
  engine.LoadSceneNow(scenes::puzzle::kBoardScene);
  runFor(engine, 0.2);
  TestScript* board = TestScript::instance.get();
  if (!board || board->shuffleCount() != 20) {
    std::fprintf(stderr, "puzzle_bench: the 20-piece board did not open\n");
    return 1;
  }
  auto& in = engine.input();
  auto pick = [&]() -> pf::Object* {
    pf::Object* p = board->pieceToPlace();
    if (p) {
      pf::Vec2 at = p->worldRect().center();
      in.pointerDown(at);
      engine.Frame(kFrame);
    }
    return p;
  };
  pf::Object* held = pick();
  std::printf("puzzle board (20 pieces), a piece dragged over the slots, pieces placed: %d frames of 1/60 s\n",
              frames);
  int placed = 0;
  measureFrames(engine, list, frames, [&](int i) {
    const double a = double(i) * 0.045;
    // Every 4 s the held piece is let go over its own slot and the next one is picked up.
    if (i % 240 == 239 && held) {
      if (pf::Object* s = board->slotFor(held)) {
        pf::Vec2 at = s->worldRect().center();
        in.pointerMove(at);
        engine.Frame(kFrame);
        in.pointerUp(at);
        ++placed;
      }
      held = nullptr;
      return;
    }
    if (!held) {
      held = pick();
      return;
    }
    in.pointerMove({float(520 + 330 * std::cos(a)), float(540 + 400 * std::sin(a * 1.3))});
  });
  in.pointerUp({1470, 540});
  runFor(engine, 1.2);
  std::printf("  after the run: %d of 20 pieces still to place\n", board->shuffleCount());
  return 0;
}
