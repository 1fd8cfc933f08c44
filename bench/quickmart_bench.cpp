// Frame cost of the quick mart and the ground floor (see mall_bench.h): a spoilt good
// held and moving (the other goods hidden), the spoilt goods left alone (wobbling,
// their flies buzzing), a fresh good held and moving over the outlines, and the ground
// floor left alone on its pulsing fill button. Prints figures only; it never fails on a
// time.
//
//   quickmart_bench [frames]   (default 3000 a phase; MARKET_DAY_RES points at the baked res/)
#include <cstdio>

#include "bench/mall_bench.h"
#include "mall/pieces/drag_piece.h"

namespace {

void report(const char* what, int frames, const bench::HeldFigures& f, const char* held = nullptr) {
  std::printf("%s: %d frames of 1/60 s, %zu drawn items", what, frames, f.drawnItems);
  if (held) std::printf(", %s: %s", held, f.stillHeld ? "yes" : "no");
  std::printf("\n");
  bench::printHeld(f);
}

pf::Object* shown(pf::Engine& engine, const char* name) {
  pf::Object* o = engine.Find(name);
  if (!o) std::fprintf(stderr, "quickmart_bench: %s does not show\n", name);
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = bench::framesArg(argc, argv);
  pf::Engine engine;
  MallController* ctrl = bench::openMall(engine, "quickmart_bench");
  if (!ctrl) return 1;
  ctrl->LoadQuickMart();
  bench::frames(engine, 260);  // through the 4 s entry
  pf::Object* spoilt = shown(engine, "quickMartItems0");
  if (!spoilt) return 1;
  report("quick mart, a spoilt good held and moving", frames,
         bench::holdAndMove(engine, *spoilt, frames, [&] { return !engine.Find("quickMartItems1"); }),
         "others hidden");
  report("quick mart, the spoilt goods left alone", frames, bench::leftAlone(engine, frames));

  // Every spoilt good into the bin by the controller's own step, on to the fresh goods.
  for (int k = 0; k < int(ctrl->quickMartItems.size()); ++k) ctrl->Dump(k);
  bench::frames(engine, 400);  // the 2.4 s and the 4 s loading panel
  pf::Object* fresh = shown(engine, "panelItems0");
  if (!fresh) return 1;
  auto* piece = fresh->Get<DragPiece>();
  report("quick mart, a fresh good held and moving", frames,
         bench::holdAndMove(engine, *fresh, frames, [&] { return piece && piece->held(); }), "still held");

  ctrl->LeaveStore();
  bench::frames(engine, 260);  // the home arrow's 4 s
  ctrl->Mode(0);
  bench::frames(engine, 600);  // the 4 s entry and the 5 s to the first fill button
  if (!shown(engine, "Fill_Items_Shelffalse")) return 1;
  report("ground floor, left alone on its first fill button", frames, bench::leftAlone(engine, frames));
  return 0;
}
