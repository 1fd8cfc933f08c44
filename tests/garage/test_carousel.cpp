// The vehicle carousel and the screen switcher: button gates, slides that always end
// on a slot however the buttons are pressed, turning tyres, and the vehicle choice.
#include <gtest/gtest.h>

#include "garage/vehicle_selection_handler.h"
#include "platform/services/log.h"
#include "tests/garage/garage_lab.h"

namespace {

constexpr float kX0 = 960, kSlot = 600;

class Carousel : public GarageLab {
 protected:
  // n vehicles in a row, the k-th at x0 - k slots, each with its two tyres.
  void build(int n, bool withSwitcher = true, const char* chosen = "") {
    lab([=, this] {
      soundManager();
      if (withSwitcher) switcher(chosen);
      auto& h = node("vehicleSelectionHandler").Add<vehicleSelectionHandler>();
      for (int k = 0; k < n; ++k) {
        auto& car = node("carArray" + std::to_string(k), nullptr, {kX0 - kSlot * float(k), 660});
        node("front_tire", &car, {kX0 - kSlot * float(k) - 150, 760});
        node("back_tire", &car, {kX0 - kSlot * float(k) + 150, 760});
        h.carArray.push_back(car.ref());
      }
      h.Next = node("Next").Add<pf::Button>().ref<pf::Button>();
      h.Previous = node("Previous").Add<pf::Button>().ref<pf::Button>();
      h.movingSpeed = 20;
      h.rotationSpeed = 6;
      handler = &h;
    });
  }
  float firstX() { return handler->carArray[0]->position().x; }
  bool sliding() { return handler->nextCheck || handler->previousCheck; }
  void settle() {
    for (int i = 0; i < 600 && sliding(); ++i) frames(1);
    frames(1);
  }
  bool nextOn() { return handler->Next->interactable; }
  bool prevOn() { return handler->Previous->interactable; }

  vehicleSelectionHandler* handler = nullptr;
};

TEST_F(Carousel, ButtonsAreGatedAtBothEnds) {
  build(8);
  EXPECT_FALSE(prevOn()) << "position 1 from the first frame";
  EXPECT_TRUE(nextOn());
  for (int i = 0; i < 7; ++i) {
    handler->nextBtn();
    settle();
  }
  EXPECT_EQ(handler->checkInt, 8);
  EXPECT_FALSE(nextOn());
  EXPECT_TRUE(prevOn());
  handler->nextBtn();  // refused at the end: nothing moves
  EXPECT_EQ(handler->checkInt, 8);
  EXPECT_FALSE(sliding());
  handler->previousBtn();
  frames(1);
  EXPECT_TRUE(nextOn() && prevOn());
  EXPECT_EQ(handler->checkInt, 7);
}

// However quickly the child presses, the row ends with a vehicle on the slot of the
// position the presses add up to (the literal rule froze the row or left it off-grid).
TEST_F(Carousel, QuickPressesAlwaysLandOnASlot) {
  struct Case {
    const char* what;
    std::vector<std::pair<char, int>> presses;  // button and frames before the next press
    int slots;                                   // where the first vehicle ends, in slots
  };
  const Case cases[] = {
      {"one next", {{'n', 0}}, 1},
      {"double tap next", {{'n', 10}, {'n', 0}}, 2},
      {"next then previous mid-slide", {{'n', 10}, {'p', 0}}, 0},
      {"three quick nexts", {{'n', 3}, {'n', 3}, {'n', 0}}, 3},
      {"next, next, previous", {{'n', 5}, {'n', 5}, {'p', 0}}, 1},
      {"previous at the first position", {{'p', 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(8);
    for (auto [button, gap] : c.presses) {
      button == 'n' ? handler->nextBtn() : handler->previousBtn();
      frames(gap);
    }
    settle();
    EXPECT_FALSE(sliding());
    EXPECT_FLOAT_EQ(firstX(), kX0 + kSlot * float(c.slots));
    EXPECT_EQ(handler->checkInt, 1 + c.slots);
    for (int k = 0; k < 8; ++k)
      EXPECT_FLOAT_EQ(handler->carArray[size_t(k)]->position().x, kX0 + kSlot * float(c.slots - k)) << k;
  }
}

TEST_F(Carousel, ASlideTurnsEveryVehiclesTyresAndBeepsPerVehicle) {
  build(8);
  handler->nextBtn();
  EXPECT_EQ(sounds(), std::vector<std::string>{"ButtonSound"});
  frames(1);
  EXPECT_EQ(count("Beep"), 8);
  EXPECT_EQ(handler->tireRotation, -8 * 6);
  // Each vehicle's tyres took the angle after its own turn: all different.
  float first = handler->carArray[0]->FindChild("front_tire")->worldRotation();
  float last = handler->carArray[7]->FindChild("back_tire")->worldRotation();
  EXPECT_FLOAT_EQ(first, 6);   // counter-clockwise -6 degrees is clockwise on the canvas
  EXPECT_FLOAT_EQ(last, 48);
  settle();
  EXPECT_EQ(handler->tireRotation, -30 * 8 * 6) << "a 600 slot takes 30 frames of 20";
}

TEST_F(Carousel, TheGateFollowsTheNumberOfVehicles) {
  build(3);
  for (int i = 0; i < 5; ++i) {
    handler->nextBtn();
    settle();
  }
  EXPECT_EQ(handler->checkInt, 3);
  EXPECT_FALSE(nextOn());
  EXPECT_FLOAT_EQ(firstX(), kX0 + 2 * kSlot) << "the last vehicle stands on the first slot";

  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    pf::log::Capture log;
    build(n);
    EXPECT_TRUE(log.contains("There has to be at least three objects in the Array"));
    handler->nextBtn();
    handler->previousBtn();
    frames(2);
    EXPECT_FALSE(nextOn());
    EXPECT_FALSE(prevOn());
    EXPECT_EQ(handler->checkInt, 1);
  }
}

TEST_F(Carousel, ChoosingAVehicleSwitchesToTheCarWashAfterTwoSeconds) {
  build(8);
  auto* m = Car_Wash_Manager::instance.get();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(shown(m->vehicleSelCanvas));
  EXPECT_FALSE(shown(m->gamePlayCanvas) || shown(m->tireChangeCanvas) || shown(m->loading));
  handler->SelectedCar("Taxi");
  EXPECT_EQ(SelectedVehicle::instance->selectedVehicle, "Taxi");
  EXPECT_EQ(sounds(), std::vector<std::string>{"Beep"});
  EXPECT_TRUE(shown(m->loading));
  run(1.9);
  EXPECT_TRUE(shown(m->vehicleSelCanvas) && shown(m->loading));
  EXPECT_FALSE(shown(m->gamePlayCanvas));
  run(0.15);
  EXPECT_TRUE(shown(m->gamePlayCanvas));
  EXPECT_FALSE(shown(m->vehicleSelCanvas) || shown(m->loading));
}

// Without the chosen-vehicle record or the switcher the choice is refused quietly.
TEST_F(Carousel, ChoosingWithoutRecordOrSwitcherIsRefused) {
  build(8, false);
  pf::log::Capture log;
  handler->SelectedCar("Taxi");
  run(2.5);
  EXPECT_TRUE(log.contains("ignored"));
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Carousel, SwitchesRequestedCloseTogetherActOnTheLaterPanels) {
  build(8);
  auto* m = Car_Wash_Manager::instance.get();
  m->ShowNextCanvas(m->gamePlayCanvas.get());
  m->HideCurrentCanvas(m->vehicleSelCanvas.get());
  run(1);
  m->ShowNextCanvas(m->tireChangeCanvas.get());
  m->HideCurrentCanvas(m->gamePlayCanvas.get());
  run(1.05);  // the first pair fires, with the later panels
  EXPECT_TRUE(shown(m->tireChangeCanvas));
  EXPECT_TRUE(shown(m->vehicleSelCanvas)) << "the first hide acted on the later panel";
  EXPECT_FALSE(shown(m->gamePlayCanvas));
}

TEST_F(Carousel, TheChoiceSurvivesSceneLoadsAndALaterRecordStandsDown) {
  build(8);
  handler->SelectedCar("Bus");
  SelectedVehicle* first = SelectedVehicle::instance.get();
  build(8);  // a new scene with its own record
  EXPECT_EQ(SelectedVehicle::instance.get(), first);
  EXPECT_EQ(first->selectedVehicle, "Bus");
  EXPECT_EQ(engine->FindObjectsOfType<SelectedVehicle>(true).size(), 1u);
}

}  // namespace
