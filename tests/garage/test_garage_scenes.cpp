// The garage's real scenes driven through the pointer: the chosen vehicle reaches both
// screens, a tapped tool rubs the car like a dragged one, every screen speaks, and
// the ways back lead to the vehicle choice and the main menu.
#include <gtest/gtest.h>

#include "garage/game_play_trigger_handler.h"
#include "garage/selected_vehicle.h"
#include "garage/tyre_change_handler.h"
#include "shell/constants.h"
#include "shell/screen/idle_hint.h"
#include "tests/garage/garage_lab.h"

namespace {

class GarageScenes : public GarageLab {
 protected:
  // The play scene, on the car wash with the given vehicle chosen.
  void toWash(int vehicle) {
    load(SceneNames::GarageGamePlay);
    frames(2);
    script("tap carArray0\nwait 2.1");  // the first vehicle stands in the middle
    if (vehicle == 0) return;
    // Back and choose another: a full reload keeps the record, a new choice replaces it.
    script("tap GarageButtonPressed\nwait 1.3\nexpect scene GamePlay");
    for (int i = 0; i < vehicle; ++i) script("tap Next\nwait 0.6");
    script("tap carArray" + std::to_string(vehicle) + "\nwait 2.1");
  }
  const std::vector<std::string>& said() { return engine->audio().spoken(); }
};

TEST_F(GarageScenes, TheChosenVehicleIsWashedAndFitted) {
  toWash(2);
  EXPECT_EQ(SelectedVehicle::instance->selectedVehicle, "Jeep");
  EXPECT_TRUE(visible("Jeep"));
  EXPECT_FALSE(visible("Sedan"));
  script("tap ForwardButtonPressed\nwait 3.1\nexpect visible TyreButtonPressed");
  auto* tyres = pf::FindObjectOfType<TyreChangeHandler>();
  ASSERT_NE(tyres, nullptr);
  ASSERT_TRUE(tyres->ActiveCar);
  EXPECT_EQ(tyres->ActiveCar->name, "Jeep");
  EXPECT_TRUE(tyres->frontTyreImage && tyres->backTyreCenterImage);
}

// Every drag has a tap: a tapped tool glides over the car, rubs once and comes home.
TEST_F(GarageScenes, ATappedToolRubsTheCarOnce) {
  toWash(0);
  auto* t = GamePlayTriggerHandler::instance.get();
  ASSERT_NE(t, nullptr);
  script("tap BrushButtonPressed");
  const pf::Vec3 home = find("Brush")->localPosition;
  for (int i = 0; i < 3; ++i) script("tap Brush\nwait 2");
  EXPECT_EQ(t->dirtTenths(), 7);
  EXPECT_EQ(find("Brush")->localPosition, home);
  script("tap SoapButtonPressed\ntap Soap\nwait 1.5");
  EXPECT_EQ(t->soapTenths(), 1);
}

TEST_F(GarageScenes, EveryScreenSpeaksAndTheWashGuideFollowsTheWork) {
  load(SceneNames::GarageMenu);
  frames(2);
  EXPECT_EQ(said().back(), "garage_title");
  toWash(0);
  EXPECT_NE(std::find(said().begin(), said().end(), "pick_car"), said().end());
  run(0.3);
  EXPECT_EQ(said().back(), "scrub");
  script("tap BrushButtonPressed");
  for (int i = 0; i < 5; ++i) script("drag Brush to CarArea\nwait 1");
  run(0.3);
  EXPECT_EQ(said().back(), "soap");
  script("tap SoapButtonPressed");
  for (int i = 0; i < 5; ++i) script("drag Soap to CarArea\nwait 1");
  run(0.3);
  EXPECT_EQ(said().back(), "rinse");
  script("tap SprayButtonPressed\nwait 2.3");
  EXPECT_EQ(said().back(), "clean");
  script("tap ForwardButtonPressed\nwait 3.3");
  EXPECT_EQ(said().back(), "pick_tyres");
  script("tap TyreButtonPressed\ntap TyreChangeTyre1\nwait 0.3");
  EXPECT_EQ(said().back(), "stickers");
  script("tap StickerButtonPressed\ntap ApplyStickerFlames\nwait 0.3");
  EXPECT_EQ(said().back(), "fill_up");
  script("tap FuelButtonPressed\nwait 3.3");
  EXPECT_EQ(said().back(), "drive_away");
  script("tap nextScene\nwait 2.3");
  EXPECT_EQ(said().back(), "well_done");
}

// The idle hint points at the button that brings the step's tool out, then at the
// tool dragged onto the car.
TEST_F(GarageScenes, TheWashHintShowsTheDragOnceTheToolIsOut) {
  toWash(0);
  auto* hint = find("gamePlayGuide")->Get<IdleHint>();
  ASSERT_TRUE(hint && hint->next);
  IdleHint::Target before = hint->next();
  EXPECT_EQ(before.touch, find("BrushButtonPressed"));
  EXPECT_EQ(before.goal, nullptr);
  EXPECT_EQ(before.prompt, "scrub");
  script("tap BrushButtonPressed");
  IdleHint::Target after = hint->next();
  EXPECT_EQ(after.touch, find("Brush"));
  EXPECT_EQ(after.goal, find("CarArea"));
}

TEST_F(GarageScenes, TheWaysOutLeadHome) {
  load(SceneNames::GarageMenu);
  frames(2);
  script("tap LeaveStore\nexpect visible Loading\nwait 2.1\nexpect scene MainMenu");
  load(SceneNames::GarageGamePlay);
  frames(2);
  script("tap LoadSceneMainMenu\nwait 0.1\nexpect scene MainMenu");
}

}  // namespace
