// The garage's three scenes: the title screen "GarageMenu" (opened by the main menu),
// the loader "VehicleSelection" and the play scene "GamePlay", whose screen switcher
// shows the vehicle choice, the car wash and the tyre change in turn.
#include "garage/car_wash_manager.h"
#include "garage/loading.h"
#include "garage/main_menu_handler.h"
#include "garage/selected_vehicle.h"
#include "platform/audio/audio.h"
#include "scenes/garage/garage_setup.h"
#include "scenes/screen_kit.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace scenes::garage {

void buildTitle(pf::Scene&) {
  soundManager({"BGSound", "ButtonSound"});
  pf::Object& root = kit::screen(nullptr, "GarageTitle", "garage/title_bg");
  auto& h = root.Add<MainMenuHandler>();
  h.Logo = kit::picture(&root, "Logo", "garage/logo", {960, 210}, {860, 363}).object()->ref();
  h.Logo->Get<pf::Image>()->raycastTarget = false;
  h.PlayButton = roundButton(&root, "PlayButton", {960, 640}, "ui/icon_play",
                             kit::call(h, &MainMenuHandler::playButton), 300)
                     .object()
                     ->ref();
  // The title has no way back of its own: the home arrow, to the main menu.
  kit::homeArrow(&root, kit::call(h, &MainMenuHandler::LoadScene, SceneNames::MainMenu));
  kit::screenGuide(&root, "GarageGuide", {{"garage_title", h.PlayButton, {}, {}, {}, {}}});
  h.Loading = kit::loadingPanel(nullptr, "Loading", "vehicles/suv").ref();
}

void buildLoader(pf::Scene&) {
  pf::Object& root = kit::screen(nullptr, "VehicleLoading", "garage/showroom");
  kit::picture(&root, "LoadBar", "garage/load_bar", {960, 600}, {1000, 140}).raycastTarget = false;
  // The bar's track runs from x 150 to 960 and y 35 to 105 of its 1000 x 140 frame.
  auto& fill = kit::card(&root, "fillImage", {460 + 555, 600}, {810, 70}, style::kGreen, 35);
  fill.raycastTarget = false;
  fill.fillMethod = pf::FillMethod::Horizontal;
  fill.fillAmount = 0;
  root.Add<Loading>().fillImage = fill.ref<pf::Image>();
}

void buildPlay(pf::Scene&) {
  soundManager({"BGSound", "ButtonSound", "Beep", "AutoWash", "AutoDrying", "Sticker", "TyreCenter", "Soap", "Brush"});
  kit::node(nullptr, "SelectedVehicle", {0, 0}, {0, 0}).Add<SelectedVehicle>();
  pf::Object& owner = kit::node(nullptr, "Car_Wash_Manager", {0, 0}, {0, 0});
  // The switcher wakes when the scene goes live, after everything below is built.
  auto& m = owner.Add<Car_Wash_Manager>();
  pf::Object& selection = kit::screen(nullptr, "vehicleSelCanvas", "garage/showroom");
  pf::Object& wash = kit::screen(nullptr, "gamePlayCanvas", "garage/wash_bay");
  pf::Object& tyres = kit::screen(nullptr, "tireChangeCanvas", "garage/workshop");
  m.vehicleSelCanvas = selection.ref();
  m.gamePlayCanvas = wash.ref();
  m.tireChangeCanvas = tyres.ref();
  // The one loading panel of the scene, above every screen; it swallows taps.
  m.loading = kit::loadingPanel(nullptr, "loading", "vehicles/suv").ref();
  buildVehicleSelection(m, selection);
  buildCarWash(m, wash);
  buildTyreChange(m, tyres);
}

void registerGame() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::GarageMenu, buildTitle);
  e.RegisterScene(SceneNames::VehicleSelection, buildLoader);
  e.RegisterScene(SceneNames::GarageGamePlay, buildPlay);
  addMenuGame({SceneNames::GarageMenu, "games/garage", "Garage"});
}

}  // namespace scenes::garage
