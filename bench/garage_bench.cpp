// Frame cost of the garage's two busiest moments: the car wash while the brush is
// rubbed over the car and the spray arch runs, and the drive-off with the road
// scrolling and the tyres turning. The engine's whole frame plus the draw list a
// front end builds from it, and the headless software draw of that list. Prints
// figures only; it never fails on a time.
//
//   garage_bench [frames]      (default 1800; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_figures.h"
#include "garage/car_wash_manager.h"
#include "garage/drive_off.h"
#include "garage/game_play_handler.h"
#include "garage/game_play_trigger_handler.h"
#include "garage/selected_vehicle.h"
#include "garage/tyre_change_handler.h"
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
  engine.LoadSceneNow(SceneNames::GarageGamePlay);
  run(engine, 0.1);
  Car_Wash_Manager* m = Car_Wash_Manager::instance.get();
  auto* wash = pf::FindObjectOfType<GamePlayHandler>();
  if (!m || !SelectedVehicle::instance) {
    std::fprintf(stderr, "garage_bench: the garage scene has no screen switcher\n");
    return 1;
  }
  SelectedVehicle::instance->selectedVehicle = "Taxi";
  m->ShowNextCanvas(m->gamePlayCanvas.get());
  m->HideCurrentCanvas(m->vehicleSelCanvas.get());
  run(engine, 2.2);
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
  measure(engine, list, frames, [&](int i) {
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
  run(engine, 3.2);
  auto* tyres = pf::FindObjectOfType<TyreChangeHandler>();
  if (!tyres) {
    std::fprintf(stderr, "garage_bench: the tyre change did not open\n");
    return 1;
  }
  tyres->TyreChange("Tyre2");
  tyres->nextScene();
  run(engine, 7);
  std::printf("drive-off, road scrolling and tyres turning (scrolling: %s): %d frames of 1/60 s\n",
              ScrollingBackground::instance && ScrollingBackground::instance->BackGroundMovement ? "yes" : "no",
              frames);
  measure(engine, list, frames, [](int) {});
  return 0;
}
