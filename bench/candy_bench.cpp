// Frame cost of the candy shop while a child holds a candy and moves it about: the
// engine's whole frame (input, physics steps, updates, sequences, tweens) plus the
// draw list a front end builds from it, and the headless software draw of that list.
// Prints figures only; it never fails on a time.
//
//   candy_bench [frames]      (default 3000; MARKET_DAY_RES points at the baked res/)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_figures.h"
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

namespace {

using Clock = std::chrono::steady_clock;
using bench::kFrame;
using bench::print;
using bench::summarise;

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;
  const char* res = std::getenv("MARKET_DAY_RES");
  pf::Resources::setRoot(res ? res : "res");
  pf::log::setSink([](pf::log::Level, std::string_view) {});  // the shop logs every drop
  pf::Prefs::instance().close();
  pf::Random::Seed(1);

  pf::Engine engine;
  scenes::registerAll();
  engine.LoadSceneNow(SceneNames::Gameplay);
  for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
  MallController* ctrl = findMallController();
  if (!ctrl) {
    std::fprintf(stderr, "candy_bench: no mall controller in scene Gameplay\n");
    return 1;
  }
  ctrl->LoadCandyShop();
  for (int i = 0; i < 260; ++i) engine.Frame(kFrame);  // through the 4 s entry
  pf::Object* good = engine.Find("candyShopItems0");
  if (!good || !engine.Find("candyShoppingPanel")) {
    std::fprintf(stderr, "candy_bench: the candy shelf did not open\n");
    return 1;
  }

  pf::DrawList list;
  engine.onDraw = [&] { pf::BuildDrawList(engine, list); };

  // Pick the lollipop up and keep it moving in a wide loop over shelf and cart, so the
  // other candies stay hidden and the trigger areas keep meeting and parting.
  auto& in = engine.input();
  pf::Vec3 start = good->position();
  in.pointerDown({start.x, start.y});
  engine.Frame(kFrame);
  std::vector<double> frameMs, drawMs;
  frameMs.reserve(size_t(frames));
  size_t items = 0;
  for (int i = 0; i < frames; ++i) {
    double a = double(i) * 0.05;
    in.pointerMove({float(960 + 620 * std::cos(a)), float(560 + 260 * std::sin(a * 1.3))});
    auto t0 = Clock::now();
    engine.Frame(kFrame);
    auto t1 = Clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    items = list.items.size();
  }
  const bool held = !engine.Find("candyShopItems1");  // the others hide while one is held

  // The headless software draw of the same scene (a window draws on the GPU instead).
  const int drawFrames = std::min(frames, 120);
  for (int i = 0; i < drawFrames; ++i) {
    engine.Frame(kFrame);
    auto t0 = Clock::now();
    pf::ImageRGBA img = pf::headless::renderFrame(engine);
    auto t1 = Clock::now();
    drawMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (img.w == 0) break;
  }
  in.pointerUp({960, 560});
  engine.Frame(kFrame);

  std::printf("candy shop, one candy held and moving: %d frames of 1/60 s, %zu drawn items, others hidden: %s\n",
              frames, items, held ? "yes" : "no");
  print("engine frame + draw list", summarise(frameMs));
  if (!drawMs.empty()) print("headless software draw (1920x1080)", summarise(drawMs));
  return 0;
}
