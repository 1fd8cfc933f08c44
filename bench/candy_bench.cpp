// Frame cost of the candy shop while a child holds a candy and moves it about (see
// mall_bench.h). Prints figures only; it never fails on a time.
//
//   candy_bench [frames]      (default 3000; MARKET_DAY_RES points at the baked res/)
#include <cstdio>

#include "bench/mall_bench.h"

int main(int argc, char** argv) {
  const int frames = bench::framesArg(argc, argv);
  pf::Engine engine;
  MallController* ctrl = bench::openMall(engine, "candy_bench");
  if (!ctrl) return 1;
  ctrl->LoadCandyShop();
  bench::frames(engine, 260);  // through the 4 s entry
  pf::Object* good = engine.Find("candyShopItems0");
  if (!good || !engine.Find("candyShoppingPanel")) {
    std::fprintf(stderr, "candy_bench: the candy shelf did not open\n");
    return 1;
  }

  // The lollipop held over shelf and cart: the other candies stay hidden.
  bench::HeldFigures f = bench::holdAndMove(engine, *good, frames, [&] { return !engine.Find("candyShopItems1"); });
  std::printf("candy shop, one candy held and moving: %d frames of 1/60 s, %zu drawn items, others hidden: %s\n",
              frames, f.drawnItems, f.stillHeld ? "yes" : "no");
  bench::printHeld(f);
  return 0;
}
