// Frame cost of the dress counter's screens: the wardrobe while the child opens one
// category after another (the pop-up bouncing and refilling, the girl changing), and the
// cashier while a coin is held and moved about over the drawer with the hands swinging.
// The engine's whole frame plus the draw list, and the headless software draw. Prints
// figures only; it never fails on a time.
//
//   dresscounter_bench [frames]      (default 1800; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scene_frames.h"
#include "dresscounter/cash_counter.h"
#include "dresscounter/load_baby_dresses.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/draw.h"
#include "platform/ui/selection.h"
#include "platform/ui/sprite.h"
#include "scenes/registry.h"
#include "shell/constants.h"

using bench::measureFrames;
using bench::runFor;

int main(int argc, char** argv) {
  const int frames = bench::framesArg(argc, argv, 1800);
  bench::quietStart();

  pf::Engine engine;
  scenes::registerAll();
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };

  engine.LoadSceneNow(SceneNames::CounterGirl);
  runFor(engine, 0.2);
  auto* dresses = pf::FindObjectOfType<LoadBabyDresses>();
  if (!dresses) {
    std::fprintf(stderr, "dresscounter_bench: the wardrobe has no clothes chooser\n");
    return 1;
  }
  std::printf("wardrobe, clothes left alone (guide and idle hint waiting): %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [](int) {});

  // A category a second and a bit, each opening bouncing the pop-up in from nothing and
  // refilling its six pictures; every other one puts a picture on the girl.
  const char* categories[] = {"Froks", "Shirts", "Pents", "Shoes"};
  std::printf("wardrobe, a category opened every 1.2 s and a picture worn: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [&](int i) {
    if (i % 72 != 0) return;
    int n = i / 72;
    pf::EventSystem::SetSelectedGameObject(engine.Find(categories[n % 4]));
    dresses->LoadDresses();
    if (n % 2 == 1 && dresses->PopUpImages[size_t(n % 6)]) dresses->SelectedDress(dresses->PopUpImages[size_t(n % 6)]->object());
  });

  engine.LoadSceneNow(SceneNames::DressCounter);
  runFor(engine, 0.2);
  CashCounter* counter = CashCounter::instance.get();
  if (!counter) {
    std::fprintf(stderr, "dresscounter_bench: the cashier has no counter\n");
    return 1;
  }
  for (int d : {1, 2, 5}) counter->ButtonCount(d);
  runFor(engine, 1.2);
  pf::Object* coin = engine.Find("Silver1");
  if (!coin || !counter->drawerOpen()) {
    std::fprintf(stderr, "dresscounter_bench: the drawer did not open\n");
    return 1;
  }
  // Hold a silver coin and circle it over the counter and the drawer's back, clear of
  // the compartments, so it stays in play; the cash hand swings all the while.
  auto& in = engine.input();
  pf::Vec3 at = coin->position();
  in.pointerDown({at.x, at.y});
  engine.Frame(bench::kFrame);
  std::printf("cashier, a coin held and moved about, the drawer open, hands swinging: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [&](int i) {
    double a = double(i) * 0.05;
    in.pointerMove({float(1250 + 450 * std::cos(a)), float(330 + 120 * std::sin(a * 1.3))});
  });
  in.pointerUp({1580, 440});
  engine.Frame(bench::kFrame);
  std::printf("  after the run: %d pieces taken\n", counter->ItemCounter);
  return 0;
}
