// The car wash: the dirt and soap layers in tenths, the spray and dryer timeline with
// the water layer, the change-over to the tyre change and the way back.
#include <gtest/gtest.h>

#include "garage/game_play_handler.h"
#include "garage/game_play_trigger_handler.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "tests/garage/garage_lab.h"

namespace {

std::shared_ptr<pf::AnimatorController> controllerWith(const std::string& clip, float length) {
  auto c = std::make_shared<pf::AnimatorController>();
  c->clips.push_back({clip, length, false, {}});
  c->defaultState = clip;
  return c;
}

class CarWash : public GarageLab {
 protected:
  // The wash screen with the chosen "Taxi"; `layersShown` false hides the layers'
  // parent when the handler starts. Clip lengths 0 leave the animation out.
  void build(bool layersShown = true, float sprayLength = 4, float dryerLength = 3) {
    lab([=, this] {
      soundManager();
      Car_Wash_Manager& m = switcher("Taxi");
      pf::Object* canvas = m.gamePlayCanvas.get();
      auto& h = node("GamePlayHandler", canvas).Add<GamePlayHandler>();
      for (const char* name : {"Sedan", "Taxi"}) {
        auto& car = node(name, canvas);
        car.SetActive(false);
        h.CarsArray.push_back(car.ref());
      }
      auto& area = node("CarArea", canvas);
      area.Add<pf::Collider2D>();
      trigger = &area.Add<GamePlayTriggerHandler>();
      auto& layers = node("layers", canvas);
      picture(GamePlayTriggerHandler::kDirtName, &layers, {}, 1);
      picture(GamePlayTriggerHandler::kSoapName, &layers, {}, 0);
      picture(GamePlayTriggerHandler::kWaterName, &layers).fillAmount = 0;
      layers.SetActive(layersShown);
      // Away from the car, so that only the test's own contacts count.
      brush = &node("Brush", canvas, {1600, 500});
      soap = &node("Soap", canvas, {1600, 800});
      brushArea = &brush->Add<pf::Collider2D>();
      soapArea = &soap->Add<pf::Collider2D>();
      h.Brush = brush->ref();
      h.Soap = soap->ref();
      auto& spray = node("Spray", canvas);
      if (sprayLength > 0) spray.Add<pf::Animator>().runtimeAnimatorController = controllerWith("WateraPipes", sprayLength);
      auto& dryer = node("Dryer", canvas);
      if (dryerLength > 0) dryer.Add<pf::Animator>().runtimeAnimatorController = controllerWith("Dryer", dryerLength);
      h.Spray = spray.ref();
      h.Dryer = dryer.ref();
      handler = &h;
    });
    // As the switcher shows the screen: the handlers start on its first frame.
    Car_Wash_Manager::instance->gamePlayCanvas->SetActive(true);
    frames(1);
    sounds();
  }
  // One new contact of a tool with the car.
  void rub(char tool, int times = 1) {
    for (int i = 0; i < times; ++i) trigger->OnTriggerEnter2D(tool == 'b' ? *brushArea : *soapArea);
  }
  pf::Image& layer(const std::string& name) { return *find(name)->Get<pf::Image>(); }

  GamePlayHandler* handler = nullptr;
  GamePlayTriggerHandler* trigger = nullptr;
  pf::Object *brush = nullptr, *soap = nullptr;
  pf::Collider2D *brushArea = nullptr, *soapArea = nullptr;
};

TEST_F(CarWash, StartShowsTheChosenVehicleOnlyAndNoTool) {
  build();
  EXPECT_TRUE(visible("Taxi"));
  EXPECT_FALSE(visible("Sedan"));
  EXPECT_FALSE(brush->activeSelf() || soap->activeSelf() || handler->Spray->activeSelf());
}

// The layers move in whole tenths: five brushes from 1 reach 0.5 exactly and stop
// there; soap cleans only below 0.6 (in floats, four brushes already gave 0.5999999).
TEST_F(CarWash, ToolContactsStepTheLayersInTenths) {
  struct Step {
    const char* what;
    char tool;
    int times;
    int dirt, soap;
    bool applied;
  };
  const Step steps[] = {
      {"four brushes", 'b', 4, 6, 0, false},
      {"soap at 0.6 builds soap only", 's', 1, 6, 1, false},
      {"fifth brush", 'b', 1, 5, 1, false},
      {"brush at exactly 0.5 changes nothing", 'b', 3, 5, 1, false},
      {"soap below 0.6 washes and builds twice", 's', 1, 4, 3, false},
      {"three more soaps", 's', 3, 1, 9, false},
      {"the soap layer is full", 's', 1, 0, 10, true},
      {"rubbing on saturates", 's', 5, 0, 10, true},
  };
  build();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    rub(s.tool, s.times);
    EXPECT_EQ(trigger->dirtTenths(), s.dirt);
    EXPECT_EQ(trigger->soapTenths(), s.soap);
    EXPECT_EQ(trigger->SoapIsApplied, s.applied);
    EXPECT_FLOAT_EQ(layer("dirtCar").color.a, float(s.dirt) / 10);
    EXPECT_FLOAT_EQ(layer("soapCar").color.a, float(s.soap) / 10);
  }
}

// Layers hidden when the handler starts are found when the first contact needs them.
TEST_F(CarWash, LayersHiddenAtStartAreFoundLater) {
  build(false);
  rub('b');  // nothing to show it on: no crash
  find("gamePlayCanvas")->FindChild("layers")->SetActive(true);
  rub('b');
  EXPECT_FLOAT_EQ(layer("dirtCar").color.a, 0.9f);
}

TEST_F(CarWash, SprayRinsesThenTheDryerDrains) {
  build();
  rub('b', 5);
  rub('s', 5);
  ASSERT_TRUE(trigger->SoapIsApplied);
  sounds();
  pf::Image& water = layer("Water");
  handler->SprayButtonPressed();
  EXPECT_TRUE(handler->isSpraysActive);
  EXPECT_TRUE(handler->Spray->activeSelf());
  EXPECT_EQ(sounds(), std::vector<std::string>{"ButtonSound"});
  run(1.95);
  EXPECT_TRUE(sounds().empty());
  run(0.1);  // 2.05 s: the rinse
  EXPECT_EQ(sounds(), std::vector<std::string>{"AutoWash"});
  EXPECT_EQ(water.fillMethod, pf::FillMethod::Vertical);
  EXPECT_EQ(water.fillOrigin, 1) << "filled from the top";
  EXPECT_FALSE(trigger->SoapIsApplied);
  run(1.0);  // 3.05 s
  EXPECT_FLOAT_EQ(water.fillAmount, 1);
  EXPECT_FLOAT_EQ(layer("soapCar").color.a, 0);
  EXPECT_EQ(trigger->soapTenths(), 10) << "the rinse leaves the working copy as it was";
  EXPECT_TRUE(handler->Spray->activeSelf());
  run(1.0);  // 4.05 s: spray ends, the dryer starts
  EXPECT_FALSE(handler->Spray->activeSelf());
  EXPECT_TRUE(handler->Dryer->activeSelf());
  EXPECT_FALSE(handler->isSpraysActive);
  run(1.5);  // 5.55 s: the drain
  EXPECT_EQ(sounds(), std::vector<std::string>{"AutoDrying"});
  EXPECT_EQ(water.fillOrigin, 0) << "the water recedes downwards";
  run(1.0);  // 6.55 s
  EXPECT_FLOAT_EQ(water.fillAmount, 0);
  EXPECT_TRUE(handler->Dryer->activeSelf());
  run(0.5);  // 7.05 s
  EXPECT_FALSE(handler->Dryer->activeSelf());

  // A later soap contact brings the layer back at its stored opacity.
  rub('s');
  EXPECT_FLOAT_EQ(layer("soapCar").color.a, 1.0f);
  EXPECT_TRUE(trigger->SoapIsApplied);
}

TEST_F(CarWash, SprayDuringASprayStartsNothingNew) {
  build();
  handler->SprayButtonPressed();
  run(1);
  handler->SoapButtonPressed();  // hides the arch; the spray runs on
  handler->SprayButtonPressed();
  EXPECT_TRUE(handler->Spray->activeSelf());
  run(1.05);
  EXPECT_EQ(count("AutoWash"), 1);
  run(5);
  EXPECT_EQ(count("AutoWash"), 0) << "no second rinse";
}

TEST_F(CarWash, MissingClipsRunTheStepsAtOnce) {
  build(true, 0, 0);
  pf::log::Capture log;
  handler->SprayButtonPressed();
  frames(3);
  EXPECT_TRUE(log.contains("Animation time is: 0"));
  EXPECT_FALSE(handler->Spray->activeSelf());
  EXPECT_FALSE(handler->Dryer->activeSelf());
  EXPECT_FALSE(handler->isSpraysActive);
  auto s = sounds();
  EXPECT_NE(std::find(s.begin(), s.end(), "AutoDrying"), s.end());
}

TEST_F(CarWash, ToolButtonsShowOneToolAndLeaveTheDryer) {
  build();
  handler->SprayButtonPressed();
  run(4.1);
  ASSERT_TRUE(handler->Dryer->activeSelf());
  handler->BrushButtonPressed();
  EXPECT_TRUE(brush->activeSelf());
  EXPECT_FALSE(soap->activeSelf() || handler->Spray->activeSelf());
  handler->SoapButtonPressed();
  EXPECT_TRUE(soap->activeSelf());
  EXPECT_FALSE(brush->activeSelf());
  EXPECT_TRUE(handler->Dryer->activeSelf());
}

TEST_F(CarWash, ForwardShowsTheTyreChangeAfterThreeSeconds) {
  build();
  auto* m = Car_Wash_Manager::instance.get();
  handler->ForwardButtonPressed();
  EXPECT_EQ(sounds(), std::vector<std::string>{"ButtonSound"});
  EXPECT_TRUE(shown(m->loading));
  run(2.95);
  EXPECT_FALSE(shown(m->tireChangeCanvas));
  run(0.1);
  EXPECT_TRUE(shown(m->tireChangeCanvas));
  EXPECT_FALSE(shown(m->gamePlayCanvas) || shown(m->loading));
}

TEST_F(CarWash, GarageButtonReloadsTheVehicleChoice) {
  engine->RegisterScene("VehicleSelection", [](pf::Scene&) {});
  build();
  handler->GarageButtonPressed();
  EXPECT_EQ(sounds(), std::vector<std::string>{"ButtonSound"});
  EXPECT_TRUE(shown(Car_Wash_Manager::instance->loading));
  run(0.95);
  EXPECT_NE(engine->activeScene().name(), "VehicleSelection");
  run(0.1);
  EXPECT_EQ(engine->activeScene().name(), "VehicleSelection");
}

}  // namespace
