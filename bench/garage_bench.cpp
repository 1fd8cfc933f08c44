// Frame cost of the garage's two busiest moments: the car wash while the brush is
// rubbed over the car and the spray arch runs, and the drive-off with the road
// scrolling and the tyres turning. The engine's whole frame plus the draw list a
// front end builds from it, and the headless software draw of that list. Prints
// figures only; it never fails on a time.
//
//   garage_bench [frames]      (default 1800; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scene_frames.h"
#include "garage/car_wash_manager.h"
#include "garage/drive_off.h"
#include "garage/game_play_handler.h"
#include "garage/game_play_trigger_handler.h"
#include "garage/selected_vehicle.h"
#include "garage/tyre_change_handler.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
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
  engine.LoadSceneNow(SceneNames::GarageGamePlay);
  runFor(engine, 0.1);
  Car_Wash_Manager* m = Car_Wash_Manager::instance.get();
  auto* wash = pf::FindObjectOfType<GamePlayHandler>();
  if (!m || !SelectedVehicle::instance) {
    std::fprintf(stderr, "garage_bench: the garage scene has no screen switcher\n");
    return 1;
  }
  SelectedVehicle::instance->selectedVehicle = "Taxi";
  m->ShowNextCanvas(m->gamePlayCanvas.get());
  m->HideCurrentCanvas(m->vehicleSelCanvas.get());
  runFor(engine, 2.2);
  wash = pf::FindObjectOfType<GamePlayHandler>();
  pf::Object* brush = nullptr;
  if (wash) {
    wash->BrushButtonPressed();
    brush = wash->Brush.get();
  }
  if (!wash || !brush) {
    std::fprintf(stderr, "garage_bench: the car wash did not open\n");
    return 1;
  }
  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };

  // Hold the brush and rub it back and forth over the car; press spray every 7 s so
  // the rinse and the dryer keep running. The spray button hides the tools and the
  // brush button the arch, so the arch is shown again by hand: the worst case, both
  // on screen at once.
  auto& in = engine.input();
  wash->SprayButtonPressed();
  wash->BrushButtonPressed();
  wash->Spray->SetActive(true);
  pf::Vec3 b = brush->position();
  in.pointerDown({b.x, b.y});
  engine.Frame(kFrame);
  std::printf("car wash, brush rubbed while the spray runs: %d frames of 1/60 s\n", frames);
  measureFrames(engine, list, frames, [&](int i) {
    if (i % 420 == 419) {
      wash->SprayButtonPressed();
      wash->BrushButtonPressed();
      wash->Spray->SetActive(true);
    }
    double a = double(i) * 0.08;
    in.pointerMove({float(760 + 700 * std::cos(a)), float(640 + 120 * std::sin(a * 1.7))});  // in and out of the car
  });
  in.pointerUp({1600, 600});
  engine.Frame(kFrame);
  if (auto* t = GamePlayTriggerHandler::instance.get())
    std::printf("  after the run: dirt %d/10, soap %d/10, %d rinses\n", t->dirtTenths(), t->soapTenths(), wash->rinses());

  // The drive-off: to the tyre change, fit a tyre, drive off and let the road scroll.
  wash->ForwardButtonPressed();
  runFor(engine, 3.2);
  auto* tyres = pf::FindObjectOfType<TyreChangeHandler>();
  if (!tyres) {
    std::fprintf(stderr, "garage_bench: the tyre change did not open\n");
    return 1;
  }
  tyres->TyreChange("Tyre2");
  tyres->nextScene();
  runFor(engine, 7);
  std::printf("drive-off, road scrolling and tyres turning (scrolling: %s): %d frames of 1/60 s\n",
              ScrollingBackground::instance && ScrollingBackground::instance->BackGroundMovement ? "yes" : "no",
              frames);
  measureFrames(engine, list, frames, [](int) {});
  return 0;
}
