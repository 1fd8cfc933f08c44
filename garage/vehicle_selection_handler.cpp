/*
 * Turns button presses into a target and lets the frame loop close the gap. A press changes
 * checkInt, retarget converts it into an x for the first vehicle, and Update moves the row step by
 * step until the gap is zero, then clears both flags. Tapping a vehicle takes a separate path that
 * stores its name and swaps canvases.
 */
#include "garage/vehicle_selection_handler.h"

#include <algorithm>
#include <cmath>

#include "garage/car_wash_manager.h"
#include "garage/garage_support.h"
#include "garage/selected_vehicle.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

void vehicleSelectionHandler::Start() {
  garage::play("Beep");
  if (carArray.size() < 3) pf::log::error("There has to be at least three objects in the Array");
  measureSlots();
}

// Measures once, before the row has moved, because firstSlotX_ is the origin of every target;
// retarget tries again if a vehicle was missing at Start. With the first two at 0 and -600, slot_
// is 600 and position 3 aims the first at 1200.
void vehicleSelectionHandler::measureSlots() {
  if (measured_ || !canSlide()) return;
  measured_ = true;
  firstSlotX_ = car(0)->position().x;
  slot_ = firstSlotX_ - car(1)->position().x;
}

int vehicleSelectionHandler::lastPosition() const {
  if (carArray.size() < 2) return 1;
  return std::min(kMaxPositions, int(carArray.size()));
}

void vehicleSelectionHandler::retarget() {
  measureSlots();
  if (!measured_) return;
  tempPostion = car(0)->position();
  tempPostion.x = firstSlotX_ + float(checkInt - 1) * slot_;
}

void vehicleSelectionHandler::nextBtn() {
  if (!canSlide() || checkInt >= lastPosition()) return;
  checkInt += 1;
  garage::play("ButtonSound");
  retarget();
  nextCheck = true;
  previousCheck = false;
  pf::log::info("Next Check");
}

void vehicleSelectionHandler::previousBtn() {
  if (!canSlide() || checkInt <= 1) return;
  checkInt -= 1;
  garage::play("ButtonSound");
  retarget();
  previousCheck = true;
  nextCheck = false;
  pf::log::info("istrue");
}

// Must test the same conditions as refreshButtons, or a button would stay stale and hasUpdate
// would keep asking for frames.
bool vehicleSelectionHandler::buttonsStale() const {
  bool prevOn = canSlide() && checkInt > 1;
  bool nextOn = canSlide() && checkInt < lastPosition();
  auto* p = Previous.get();
  auto* n = Next.get();
  return (p && p->interactable != prevOn) || (n && n->interactable != nextOn);
}

bool vehicleSelectionHandler::hasUpdate() const { return nextCheck || previousCheck || buttonsStale(); }

namespace {
// A button that cannot be pressed looks faded, so the child sees the row's end.
void setPressable(pf::Button* b, bool on) {
  if (!b) return;
  b->interactable = on;
  if (auto* img = b->object()->Get<pf::Image>()) img->color.a = on ? 1.f : 0.35f;
  pf::Engine::get().markDirty();
}
}  // namespace

void vehicleSelectionHandler::refreshButtons() {
  setPressable(Previous.get(), canSlide() && checkInt > 1);
  setPressable(Next.get(), canSlide() && checkInt < lastPosition());
}

// The angle is shared and grows once per vehicle present, so three vehicles at spin 6 add 18 a
// frame and each is turned 6 degrees further than the one before.
void vehicleSelectionHandler::slideRow(float dx, int spin) {
  for (auto& r : carArray) {
    pf::Object* v = r.get();
    if (!v) continue;
    garage::play("Beep");
    pf::Vec3 at = v->position();
    at.x += dx;
    v->setPosition(at);
    tireRotation += spin;
    for (const char* tyre : {"front_tire", "back_tire"})
      if (pf::Object* t = v->FindChild(tyre)) garage::setWorldZ(*t, float(tireRotation));
  }
  pf::Engine::get().markDirty();
}

void vehicleSelectionHandler::Update() {
  refreshButtons();
  if (!canSlide()) {
    previousCheck = nextCheck = false;
    return;
  }
  // The press decides the target; the row heads for it from whichever side it is on
  // (a previous pressed mid-slide can leave the target to the right of the row).
  if (!previousCheck && !nextCheck) return;
  // At least 1, so a zero movingSpeed still makes progress. The min calls below cap the last step:
  // a gap of 50 at speed 20 closes as 20, 20, 10.
  const float step = float(std::max(1, movingSpeed));
  float gap = tempPostion.x - car(0)->position().x;
  if (gap == 0) {
    previousCheck = nextCheck = false;
    return;
  }
  if (gap < 0)
    slideRow(-std::min(step, -gap), rotationSpeed);
  else
    slideRow(std::min(step, gap), -rotationSpeed);
}

void vehicleSelectionHandler::SelectedCar(const std::string& Car) {
  SelectedVehicle* chosen = SelectedVehicle::instance.get();
  Car_Wash_Manager* switcher = Car_Wash_Manager::instance.get();
  // Both are checked before anything changes, so a missing one leaves the stored choice and the
  // canvases as they were.
  if (!chosen || !switcher) {
    pf::log::warn(std::string("vehicle choice '") + Car + "' ignored: no " +
                  (chosen ? "screen switcher" : "SelectedVehicle") + " in the scene");
    return;
  }
  chosen->selectedVehicle = Car;
  garage::play("Beep");
  garage::show(switcher->loading, true);
  switcher->ShowNextCanvas(switcher->gamePlayCanvas.get());
  switcher->HideCurrentCanvas(switcher->vehicleSelCanvas.get());
}

void vehicleSelectionHandler::loadGame() { pf::Engine::get().LoadScene(SceneNames::GarageGamePlay); }
