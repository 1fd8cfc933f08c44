// The garage title screen, the loading screen and the sky strip: the pulsing logo,
// play after 2 s, a loader that needs no sound manager and never shows 0.9 to 1.
#include <gtest/gtest.h>

#include "garage/background_scrolling_script.h"
#include "garage/loading.h"
#include "garage/main_menu_handler.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "tests/garage/garage_lab.h"

namespace {

// Builds each script's scene inside lab(), advances the engine with run() or frames(), and reads
// object state back. The two scene tests register an empty target scene first and then watch the
// active scene's name to see when the change happens.
class TitleAndLoader : public GarageLab {};

TEST_F(TitleAndLoader, PlayOpensTheLoaderAfterTwoSeconds) {
  engine->RegisterScene("VehicleSelection", [](pf::Scene&) {});
  MainMenuHandler* h = nullptr;
  lab([&] {
    soundManager();
    h = &node("MainMenuHandler").Add<MainMenuHandler>();
    h->Loading = node("Loading").ref();
    h->Logo = node("Logo").ref();
    h->PlayButton = node("PlayButton").ref();
  });
  EXPECT_FALSE(h->Loading->activeSelf());
  run(1);
  EXPECT_NEAR(h->Logo->localScale.x, 0.85f, 0.01f);
  EXPECT_NEAR(h->PlayButton->localScale.x, 0.9f, 0.01f);
  run(1);
  EXPECT_NEAR(h->Logo->localScale.x, 1, 0.01f) << "back and forth for ever";
  h->playButton();
  EXPECT_TRUE(h->Loading->activeSelf());
  EXPECT_TRUE(sounds().empty());
  // Two checks bracket the 2 s delay: still the old scene at 1.95 s, the new one by 2.05 s.
  run(1.95);
  EXPECT_NE(engine->activeScene().name(), "VehicleSelection");
  run(0.1);
  EXPECT_EQ(engine->activeScene().name(), "VehicleSelection");
  EXPECT_TRUE(pf::Ads::calls().empty());
}

TEST_F(TitleAndLoader, TheLoaderFillsAndLetsTheGarageSceneIn) {
  engine->RegisterScene("GamePlay", [](pf::Scene&) {});
  pf::log::Capture log;
  pf::Image* fill = nullptr;
  std::vector<float> seen;
  lab([&] {
    fill = &picture("fillImage");
    node("Loading").Add<Loading>().fillImage = fill->ref<pf::Image>();
  });
  EXPECT_TRUE(log.contains("no SoundManager1")) << "the loader's scene has none: skipped";
  // The bar as drawn at the end of each frame, up to the frame the scene changes in.
  engine->onDraw = [&] {
    // fill points into the loader's scene, so it is read only while that scene is still the active
    // one.
    if (engine->activeScene().name() != "GamePlay") seen.push_back(fill->fillAmount);
  };
  for (int i = 0; i < 10 && engine->activeScene().name() != "GamePlay"; ++i) frames(1);
  // The callback captures seen and fill by reference, so it is dropped before those locals go out
  // of scope.
  engine->onDraw = nullptr;
  EXPECT_EQ(engine->activeScene().name(), "GamePlay");
  for (float v : seen) EXPECT_TRUE(v < 0.9f || v == 1) << v;
  EXPECT_EQ(seen.back(), 1);
}

TEST_F(TitleAndLoader, TheSkyDriftsLeftAndJumpsBackEvery1300) {
  BackgroundScrollingScript* sky = nullptr;
  lab([&] { sky = &node("Sky", nullptr, {1600, 200}).Add<BackgroundScrollingScript>(); });
  const double t0 = engine->time();
  for (double t : {2.0, 12.0, 14.5}) {
    // The times count from t0, so this runs only the remainder: 2 s, then 10 s, then 2.5 s.
    run(t - (engine->time() - t0));
    // The drift follows the engine's own clock at 100 units a second: at 14.5 s, 1450 wraps to 150
    // and x is 1450.
    double r = std::fmod(engine->time() * 100, 1300);
    EXPECT_NEAR(sky->object()->position().x, 1600 - r, 0.5) << t;
    EXPECT_FLOAT_EQ(sky->object()->position().y, 200);
  }
}

}  // namespace
