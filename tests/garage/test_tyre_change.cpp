// The tyre change: overlays found on the chosen vehicle, tyres and rims fading in,
// one sticker set at a time, the fuel pipe, and the drive-off from the lift to the
// endless road; missing objects are skipped, never dereferenced.
#include <gtest/gtest.h>

#include "garage/game_play_trigger_handler.h"
#include "garage/tyre_change_handler.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "tests/garage/garage_lab.h"

namespace {

// Builds a garage with two vehicles, their wheel overlays and sticker images, then drives
// TyreChangeHandler through its button methods. build() wires the handler inside lab(), turns the
// tyre canvas on, runs a frame and drains the sounds, so what a test does next starts from an
// empty sound list. Options picks the chosen vehicle and can leave out the sticker sets or the
// ScrollingBackground, which is how the cases with missing objects are made. RotateTire and
// OneLastCheck are steered by static flags, which the drive-off switches on at its end.
struct Options {
  const char* chosen = "Jeep";
  bool stickers = true;
  bool scroller = true;
};

// Only the key is filled in; the tests compare keys to see which sprite an overlay was given.
pf::SpriteRef sprite(const std::string& key) {
  auto s = std::make_shared<pf::Sprite>();
  s->key = key;
  return s;
}

class TyreChange : public GarageLab {
 protected:
  void build(Options opt = Options()) {
    // opt is captured by copy, so the builder does not depend on build()'s parameter staying
    // alive; this is needed to set handler.
    lab([=, this] {
      soundManager();
      Car_Wash_Manager& m = switcher(opt.chosen);
      pf::Object* canvas = m.tireChangeCanvas.get();
      auto& h = node("TyreChangeHandler", canvas).Add<TyreChangeHandler>();
      // The names given here, Tyre1, Tyre2, Rim1 and Rim2, are the strings the tests pass to
      // TyreChange() and TyreCenterChange().
      for (int i = 1; i <= 2; ++i) {
        h.Tyres.push_back({"Tyre" + std::to_string(i), sprite("test/tyre" + std::to_string(i))});
        h.TyresCenter.push_back({"Rim" + std::to_string(i), sprite("test/rim" + std::to_string(i))});
      }
      auto& bg = node("ScrollingBG", canvas, {960, 540});
      for (int k = 0; k < 3; ++k) {
        // Tiles sit 2567 apart around the middle of the screen, at x -1607, 960 and 3527.
        auto& tile = picture("BGTile" + std::to_string(k), &bg, {960 + 2567 * float(k - 1), 540}, 0);
        tile.object()->Add<OneLastCheck>();
      }
      h.ScrollingBG = bg.ref();
      for (const char* name : {"Sedan", "Jeep"}) {
        // Each car is a child of its own lift, so the drive-off test can read the descent from the
        // car's local y.
        auto& lift = node(std::string(name) + "Lift", canvas, {0, 600});
        auto& car = node(name, &lift, {760, 420});
        car.SetActive(false);
        for (const char* wheel : {"FrontWheel", "BackWheel"}) {
          auto& w = picture(wheel, &car);
          w.object()->Add<RotateTire>();
          // The first letter picks the overlay names: FrontWheel gets front_tire and
          // Front_Tyre_Center, BackWheel gets the back pair.
          bool front = wheel[0] == 'F';
          picture(front ? "front_tire" : "back_tire", w.object());
          picture(front ? "Front_Tyre_Center" : "Back_Tyre_Center", w.object());
        }
        if (opt.stickers) {
          auto& sets = node("Stickers", &car);
          for (const char* set : {"Stars", "Hearts", "Flames"}) {
            auto& group = node(set, &sets);
            for (int i = 0; i < 3; ++i) picture(std::string(set) + std::to_string(i), &group, {}, 0);
          }
        }
        h.Cars.push_back(car.ref());
      }
      auto& pipe = node("FuelPipe", canvas);
      auto ctrl = std::make_shared<pf::AnimatorController>();
      // The fuel pipe test depends on the 3 here: a press at 2 s must find the pipe still running,
      // and by 3.05 s it must be off.
      ctrl->clips.push_back({"FuelPipe", 3, false, {}});
      pipe.Add<pf::Animator>().runtimeAnimatorController = ctrl;
      h.FuelPipe = pipe.ref();
      h.TyreScrollView = node("TyreScrollView", canvas).ref();
      h.TyreCenterScrollView = node("TyreCenterScrollView", canvas).ref();
      h.StickerScrollView = node("StickerScrollView", canvas).ref();
      h.PoleBar = node("PoleBar", canvas).ref();
      h.Pole = node("Pole", canvas).ref();
      h.Loading = m.loading;
      // The scroller moves the parent, and the tiles travel with it as its children.
      if (opt.scroller) node("ScrollingBackground", canvas).Add<ScrollingBackground>().Parent = bg.ref();
      handler = &h;
    });
    // The canvas is shown once the wiring is complete. The frame lets the handler start, and the
    // sounds() call throws away whatever has played so far.
    Car_Wash_Manager::instance->tireChangeCanvas->SetActive(true);
    frames(1);
    sounds();
  }
  // A missing image gives -1, which no expected alpha equals, so the check fails instead of
  // dereferencing an empty ref.
  float alpha(const pf::Ref<pf::Image>& img) { return img ? img->color.a : -1; }
  // Alphas come back in child order. The set must exist in the rig, because find() gives nullptr
  // for an unknown name.
  std::vector<float> setAlphas(const std::string& set) {
    std::vector<float> out;
    for (auto& c : find(set)->children()) out.push_back(c->Get<pf::Image>()->color.a);
    return out;
  }
  TyreChangeHandler* handler = nullptr;
};

TEST_F(TyreChange, StartShowsTheChosenVehicleWithClearOverlays) {
  build();
  EXPECT_TRUE(visible("Jeep"));
  EXPECT_FALSE(visible("Sedan"));
  EXPECT_EQ(handler->ActiveCar->name, "Jeep");
  for (auto* o : {&handler->frontTyreImage, &handler->backTyreImage, &handler->frontTyreCenterImage,
                  &handler->backTyreCenterImage}) {
    ASSERT_TRUE(*o);
    // The overlay's parent is the wheel and the wheel's parent is the car, so this proves the
    // overlays came from the chosen vehicle and not from the other one, which has objects of the
    // same names.
    EXPECT_EQ((*o)->object()->parent()->parent(), handler->ActiveCar.get());
    EXPECT_FLOAT_EQ(alpha(*o), 0);
  }
  EXPECT_FALSE(handler->TyreScrollView->activeSelf() || handler->StickerScrollView->activeSelf());
  EXPECT_TRUE(handler->TyreCenterScrollView->activeSelf()) << "left as the scene has it";
  EXPECT_FALSE(handler->ScrollingBG->activeSelf() || handler->FuelPipe->activeSelf());
}

TEST_F(TyreChange, TyresFadeInOverTwoSecondsAndUnlockTheDriveOff) {
  build();
  handler->TyreCenterChange("Rim2");
  EXPECT_EQ(sounds(), std::vector<std::string>{"TyreCenter"});
  EXPECT_FALSE(handler->ifTyreAdded) << "rims do not unlock the drive-off";
  // With no tyre chosen yet the button only sounds. The 3 s run is longer than the 2 s loading
  // delay of a real drive-off, so a late start would show up too.
  handler->nextScene();
  run(3);
  EXPECT_EQ(pf::Ads::calls().size(), 0u);
  EXPECT_EQ(sounds(), std::vector<std::string>{"ButtonSound"});

  handler->TyreChange("Nope");
  EXPECT_TRUE(sounds().empty()) << "an unknown name changes nothing";
  handler->TyreChange("Tyre1");
  EXPECT_TRUE(handler->ifTyreAdded);
  EXPECT_EQ(handler->frontTyreImage->sprite->key, "test/tyre1");
  EXPECT_EQ(handler->backTyreImage->sprite->key, "test/tyre1");
  run(1);
  // Halfway through the 2 s fade alpha is about 0.5; the next run takes it to 2.05 s, past the
  // end.
  EXPECT_NEAR(alpha(handler->frontTyreImage), 0.5f, 0.02f);
  run(1.05);
  EXPECT_FLOAT_EQ(alpha(handler->backTyreImage), 1);
  // The overlay is already opaque, so a second tyre only replaces the sprite. An alpha still at 1
  // shows that the fade did not start over.
  handler->TyreChange("Tyre2");
  EXPECT_EQ(handler->frontTyreImage->sprite->key, "test/tyre2") << "swapped at once";
  EXPECT_FLOAT_EQ(alpha(handler->frontTyreImage), 1);
}

TEST_F(TyreChange, ExactlyOneStickerSetShows) {
  build();
  handler->ApplySticker("Hearts");
  EXPECT_EQ(count("Sticker"), 3) << "once per image of the set";
  run(1.05);
  EXPECT_EQ(setAlphas("Hearts"), (std::vector<float>{1, 1, 1}));
  handler->ApplySticker("Flames");
  run(1.05);
  EXPECT_EQ(setAlphas("Hearts"), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(setAlphas("Flames"), (std::vector<float>{1, 1, 1}));
  sounds();
  // An unknown set name still fades out the set that was showing, but it makes no sound because no
  // image is faded in.
  handler->ApplySticker("Nothing");
  run(1.05);
  for (const char* s : {"Stars", "Hearts", "Flames"}) EXPECT_EQ(setAlphas(s), (std::vector<float>{0, 0, 0})) << s;
  EXPECT_TRUE(sounds().empty());
}

TEST_F(TyreChange, TheFuelPipeRunsOnceAtATime) {
  build();
  handler->StickerButtonPressed();
  EXPECT_TRUE(handler->StickerScrollView->activeSelf());
  handler->FuelButtonPressed();
  EXPECT_FALSE(handler->StickerScrollView->activeSelf() || handler->TyreCenterScrollView->activeSelf());
  EXPECT_TRUE(handler->FuelPipe->activeSelf());
  run(2);
  // The second press comes at 2 s of the 3 s run. The pipe ending by 3.05 s and a single fill show
  // that the press neither restarted nor extended it. The three button sounds are the sticker
  // press and both fuel presses.
  handler->FuelButtonPressed();  // sounds and hides the lists only
  run(1.05);
  EXPECT_FALSE(handler->FuelPipe->activeSelf());
  EXPECT_FALSE(handler->isFuelActive);
  EXPECT_EQ(handler->fuelFills(), 1);
  EXPECT_EQ(count("ButtonSound"), 3);
}

// Follows the sequence by elapsed time since nextScene(): loading until 2 s, the car down by 4 s,
// the bar down by 4.5 s, and the pole away with the road moving by 6.5 s. Most checks sit 0.05 s
// after a stage ends, so changing one duration shifts the later checks as well.
TEST_F(TyreChange, TheDriveOffRunsFromTheLiftToTheEndlessRoad) {
  build();
  handler->TyreButtonPressed();
  handler->TyreChange("Tyre1");
  run(2.1);
  handler->nextScene();
  EXPECT_TRUE(handler->Loading->activeSelf());
  EXPECT_EQ(pf::Ads::calls(), std::vector<std::string>{"interstitial:complete"});
  run(1.95);
  EXPECT_TRUE(handler->Loading->activeSelf());
  run(0.1);  // 2.05 s: the car comes down
  EXPECT_FALSE(handler->Loading->activeSelf() || handler->TyreScrollView->activeSelf());
  run(2);  // 4.05 s
  EXPECT_FLOAT_EQ(handler->ActiveCar->localPosition.y, -100);
  EXPECT_FALSE(handler->ScrollingBG->activeSelf());
  run(0.5);  // 4.55 s: the bar is down, the pole moves, the road fades in
  EXPECT_FLOAT_EQ(handler->PoleBar->localPosition.y, -325);
  EXPECT_TRUE(handler->ScrollingBG->activeSelf());
  // The road is already visible here but the wheels must stay still until the pole has moved away.
  EXPECT_FALSE(RotateTire::Rotate);
  run(2);  // 6.55 s
  EXPECT_FLOAT_EQ(handler->Pole->localPosition.x, -1000);
  EXPECT_TRUE(RotateTire::Rotate && OneLastCheck::poolBGImages);
  ASSERT_TRUE(ScrollingBackground::instance);
  EXPECT_TRUE(ScrollingBackground::instance->BackGroundMovement);
  float x = handler->ScrollingBG->localPosition.x;
  float angle = handler->ActiveCar->FindChild("FrontWheel")->Get<RotateTire>()->x;
  frames(10);
  // Ten frames move the road 50, or 5 a frame, and turn the wheel 20, or 2 a frame. Both steps are
  // per frame, so the numbers depend on the frame count.
  EXPECT_FLOAT_EQ(handler->ScrollingBG->localPosition.x, x + 50);
  EXPECT_FLOAT_EQ(handler->ActiveCar->FindChild("FrontWheel")->Get<RotateTire>()->x, angle + 20);
  // Scrolled for a long while, every tile stays in the band and the screen stays covered.
  frames(20000);
  for (auto& t : handler->ScrollingBG->children()) {
    float tx = t->position().x;
    EXPECT_GE(tx, -2700);
    // A tile wraps only once it is past 5000, so one standing at exactly 5000 may take one more
    // step of 5 before it is sent back.
    EXPECT_LE(tx, 5005);
  }
  // At 5 a frame the parent would have travelled 100000 by now; staying under one band shows that
  // it is set back as it goes.
  EXPECT_LT(handler->ScrollingBG->localPosition.x, 960 + ScrollingBackground::kBand) << "the parent steps back";
}

TEST_F(TyreChange, ATileWrapsOnlyPastTheRightEdge) {
  build();
  // The flag is set by hand because no drive-off runs here. The road itself stays still, so each
  // tile position is exactly the one the test sets.
  OneLastCheck::poolBGImages = true;
  handler->ScrollingBG->SetActive(true);
  pf::Object* tile = handler->ScrollingBG->child(0);
  ASSERT_NE(tile, nullptr);
  struct Case {
    float x, expect;
  };
  // The comparison is strict: 5000 stays, while 5000.5 goes to -2700.
  for (Case c : {Case{5000, 5000}, Case{5000.5f, -2700}, Case{4000, 4000}}) {
    tile->setPosition({c.x, 540, 0});
    frames(1);
    EXPECT_FLOAT_EQ(tile->position().x, c.expect) << c.x;
  }
}

// With nothing to act on, every button still sounds and nothing breaks.
TEST_F(TyreChange, MissingVehicleStickersOrRoadAreSkipped) {
  pf::log::Capture log;
  // Spaceship matches neither Sedan nor Jeep, so there is no active car; the two false values
  // leave out the sticker sets and the scroller.
  build({"Spaceship", false, false});
  EXPECT_FALSE(handler->ActiveCar);
  handler->TyreChange("Tyre1");
  handler->TyreCenterChange("Rim1");
  handler->ApplySticker("Stars");
  // The tyre and the rim each make the same sound even without a car, and the sticker call adds
  // none.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"TyreCenter", "TyreCenter"}));
  EXPECT_TRUE(handler->ifTyreAdded);
  handler->nextScene();
  // 7 s is longer than the whole 6.5 s drive-off, so its late stages also run without a car and
  // without a road.
  run(7);
  EXPECT_TRUE(log.contains("no vehicle matches"));
  EXPECT_TRUE(log.contains("no sticker sets"));
  EXPECT_TRUE(log.contains("no ScrollingBackground"));
  EXPECT_TRUE(log.contains("no active vehicle"));
}

// Unlike nextScene(), this way out needs no tyre and shows no ad. The scene name comes from the
// button's argument, so that scene is registered first.
TEST_F(TyreChange, TheGarageButtonLeavesAfterTwoSeconds) {
  engine->RegisterScene("VehicleSelection", [](pf::Scene&) {});
  build();
  handler->GarageButtonpressed("VehicleSelection");
  EXPECT_EQ(sounds(), std::vector<std::string>{"ButtonSound"});
  EXPECT_TRUE(handler->Loading->activeSelf());
  run(1.95);
  EXPECT_NE(engine->activeScene().name(), "VehicleSelection");
  run(0.1);
  EXPECT_EQ(engine->activeScene().name(), "VehicleSelection");
  EXPECT_TRUE(pf::Ads::calls().empty());
}

}  // namespace

namespace {

// The shared single-instance pieces: a second one in the scene stands down and the
// first keeps the instance.
TEST_F(TyreChange, ASecondScrollingBackgroundOrTriggerHandlerStandsDown) {
  ScrollingBackground *first = nullptr, *second = nullptr;
  GamePlayTriggerHandler *t1 = nullptr, *t2 = nullptr;
  lab([&] {
    // Creation order decides the winner: bg1 and area1 come first and are expected to keep the
    // instances.
    first = &node("bg1").Add<ScrollingBackground>();
    second = &node("bg2").Add<ScrollingBackground>();
    t1 = &node("area1").Add<GamePlayTriggerHandler>();
    t2 = &node("area2").Add<GamePlayTriggerHandler>();
  });
  // The lookups below wait for a frame, after which the losing objects can no longer be found.
  // second and t2 may dangle by then and are not used.
  frames(1);
  EXPECT_EQ(ScrollingBackground::instance.get(), first);
  EXPECT_EQ(GamePlayTriggerHandler::instance.get(), t1);
  EXPECT_EQ(find("bg2"), nullptr);
  EXPECT_EQ(find("area2"), nullptr);
  (void)second;
  (void)t2;
}

}  // namespace
