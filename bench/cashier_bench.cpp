// Frame cost of cashier mode while a child holds a good and moves it about (see
// mall_bench.h): at the weighing machine (the belt, the machine, the tag printer and
// the tray on screen) and at the till (the counter, the till's eleven keys, the bag).
// Prints figures only; it never fails on a time.
//
//   cashier_bench [frames]    (default 3000 a phase; MARKET_DAY_RES points at the baked res/)
#include <cstdio>

#include "bench/mall_bench.h"
#include "mall/pieces/drag_piece.h"

namespace {

// Holds the shown good with `tag` and prints the phase's figures; false when none shows.
bool phase(pf::Engine& engine, const char* what, const char* tag, int frames) {
  pf::Object* good = engine.FindWithTag(tag);
  if (!good) {
    std::fprintf(stderr, "cashier_bench: no good tagged %s shows\n", tag);
    return false;
  }
  auto* piece = good->Get<DragPiece>();
  bench::HeldFigures f = bench::holdAndMove(engine, *good, frames, [&] { return piece && piece->held(); });
  std::printf("cashier mode, %s: %d frames of 1/60 s, %zu drawn items, still held: %s\n", what, frames,
              f.drawnItems, f.stillHeld ? "yes" : "no");
  bench::printHeld(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = bench::framesArg(argc, argv);
  pf::Engine engine;
  MallController* ctrl = bench::openMall(engine, "cashier_bench");
  if (!ctrl) return 1;
  ctrl->LoadSuperStore(2);
  bench::frames(engine, 320);  // through the 4 s entry and the good's arrival
  if (!phase(engine, "a good held at the weighing machine", "Arriving", frames)) return 1;

  // The five goods through the machine by the controller's own steps (the held one may
  // have been let go over the machine already), then the till.
  bench::frames(engine, 60);
  for (int n = 0; n < ctrl->super_items; ++n) {
    if (pf::Object* good = engine.FindWithTag("Arriving")) ctrl->MachineIems(good->Get<DragPiece>()->index);
    const int kind = ctrl->statics().currentItem;
    ctrl->Icon(kind);
    ctrl->ActivateTagged(kind);
    ctrl->ModeTwo(kind);
    bench::frames(engine, 2);
  }
  bench::frames(engine, 320);  // the 4 s loading panel and the first good's arrival
  return phase(engine, "a good held at the till", "Waiting", frames) ? 0 : 1;
}
