// The vehicle choice: a showroom with a drifting sky, the row of eight vehicles one
// slot (600) apart with the first in the middle, the two carousel buttons and home.
#include "garage/background_scrolling_script.h"
#include "garage/car_wash_manager.h"
#include "garage/vehicle_selection_handler.h"
#include "scenes/garage/garage_setup.h"
#include "scenes/screen_kit.h"
#include "shell/constants.h"

namespace scenes::garage {

namespace {
constexpr float kSlot = 600, kRowY = 770, kScale = 0.6f;  // on the stage
}

void buildVehicleSelection(Car_Wash_Manager& m, pf::Object& screen) {
  // The sky strip repeats every 1300 units and drifts left over the windows.
  auto& sky = kit::picture(&screen, "SkyStrip", "garage/sky_strip", {1610, 230}, {3220, 300});
  sky.preserveAspect = false;
  sky.raycastTarget = false;
  sky.object()->Add<BackgroundScrollingScript>().scrollSpeed = 100;

  auto& h = kit::node(&screen, "vehicleSelectionHandler", {0, 0}, {0, 0}).Add<vehicleSelectionHandler>();
  h.movingSpeed = 20;
  h.rotationSpeed = 6;
  for (int k = 0; k < 8; ++k) {
    const VehicleSpec& v = kVehicles[k];
    pf::Object& car = vehicle(&screen, "carArray" + std::to_string(k), v.picture,
                              {960 - kSlot * float(k), kRowY}, kScale, "front_tire", "back_tire");
    auto& b = car.Add<pf::Button>();
    std::string name = v.name;
    b.AddListener(kit::call(h, &vehicleSelectionHandler::SelectedCar, name));
    h.carArray.push_back(car.ref());
  }
  h.Next = roundButton(&screen, "Next", {1790, kRowY}, "ui/icon_next",
                       kit::call(h, &vehicleSelectionHandler::nextBtn), 170)
               .ref<pf::Button>();
  h.Previous = roundButton(&screen, "Previous", {130, kRowY}, "ui/icon_back",
                           kit::call(h, &vehicleSelectionHandler::previousBtn), 170)
                   .ref<pf::Button>();
  roundButton(&screen, "LoadSceneMainMenu", {130, 110}, "ui/icon_home",
              kit::call(m, &Car_Wash_Manager::LoadScene, SceneNames::MainMenu));

  // "Pick a car", pointing at the vehicle in the middle.
  kit::screenGuide(&screen, "vehicleSelGuide",
                   {{"pick_car", {}, {}, {},
                     [r = h.ref<vehicleSelectionHandler>()]() -> pf::Object* {
                       auto* s = r.get();
                       size_t at = s ? size_t(s->checkInt - 1) : 0;
                       return s && at < s->carArray.size() ? s->carArray[at].get() : nullptr;
                     },
                     {}}});
}

}  // namespace scenes::garage
