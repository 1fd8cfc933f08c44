// The gas station: a PIN typed on the keypad (any PIN of full length goes), a fuel
// grade, and the fuelling sequence that closes the visit back on the store selection.
#include <string>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"

namespace {
constexpr const char* kSelectGrade = "Select a Grade of Gasoline";
constexpr const char* kBeginFueling = "Begin Fueling";
constexpr const char* kDone = "Done!";
constexpr double kBlink = 0.4;
constexpr float kFuelling = 4;
constexpr float kNozzleTravel = 0.5f;
constexpr float kFullClose = 2.4f;  // "Done!" -> the closing sound
}  // namespace

void MallController::blinkLight() {
  show(greenLight, false);
  StartCoroutine(asyncLight());
}

pf::Task MallController::asyncLight() {
  co_await pf::WaitRealtime(kBlink);
  show(greenLight, true);
}

void MallController::resetGasStation() {
  show(G_loadingPanel, false);
  setText(grade, kSelectGrade);
  show(grade, false);
  show(fillingPanel, false);
  show(pinPanel, true);
  show(textPanel, true);
  show(enterPin, true);
  for (auto* b : {&grade1, &grade2, &grade3})
    if (auto* button = b->get()) button->interactable = true;
  fuelling_ = false;
  if (auto* gauge = fuelGauge.get()) {
    pf::Engine::get().tweens().killAll(gauge);
    gauge->fillAmount = 0;
  }
  Cancel();
}

void MallController::SetPin(int num) {
  play(Constants::CAL_SOUND);
  int& index = statics_.pinIndex;
  const int length = int(pin.size());
  if (index > length - 1) return;
  if (index < 0) index = 0;  // never read a slot before the first
  if (size_t(index) < pinSpace.size()) show(pinSpace[size_t(index)], false);
  if (auto* t = pin[size_t(index)].get()) {
    t->setText(std::to_string(num));
    t->object()->SetActive(true);
  }
  index += 1;
}

void MallController::Clear() {
  int& index = statics_.pinIndex;
  if (index >= 1) {
    play(Constants::BUTTON_SOUND);
    index -= 1;
  } else {
    play(Constants::WARNING_SOUND);
    blinkLight();
    index = 0;
  }
  // With nothing entered this re-clears slot 0.
  if (size_t(index) < pin.size()) show(pin[size_t(index)], false);
  if (size_t(index) < pinSpace.size()) show(pinSpace[size_t(index)], true);
}

void MallController::Cancel() {
  int& index = statics_.pinIndex;
  if (index <= 0) {
    index = 0;
    play(Constants::WARNING_SOUND);
    blinkLight();
    return;
  }
  play(Constants::BUTTON_SOUND);
  for (int slot = index - 1; slot >= 0; --slot) {
    if (size_t(slot) < pin.size()) show(pin[size_t(slot)], false);
    if (size_t(slot) < pinSpace.size()) show(pinSpace[size_t(slot)], true);
  }
  index = 0;
}

void MallController::Done() {
  if (statics_.pinIndex == int(pin.size()) && !pin.empty()) {
    play(Constants::BUTTON_SOUND);
    show(pinPanel, false);
    show(textPanel, false);
    show(enterPin, false);
    show(grade, true);
    show(fillingPanel, true);
    say("pick_grade");
  } else {
    play(Constants::WARNING_SOUND);
    blinkLight();
    say("try_again");
  }
}

void MallController::Grade() {
  // The buttons lock at the first press; a second call in the same visit (not through
  // a button) must not start a second fuelling either.
  if (fuelling_) return;
  fuelling_ = true;
  setText(grade, kBeginFueling);
  for (auto* b : {&grade1, &grade2, &grade3})
    if (auto* button = b->get()) button->interactable = false;
  if (fuelHandles.size() >= 2) {
    show(fuelHandles[0], false);
    show(fuelHandles[1], true);
    // The nozzle travels from its rest on the pump into the car's filler.
    auto* rest = fuelHandles[0].get();
    auto* inUse = fuelHandles[1].get();
    if (rest && inUse) {
      pf::Object& o = *inUse->object();
      if (!nozzleInCar_) nozzleInCar_ = o.position();
      pf::tween::Kill(o);
      o.setPosition(rest->object()->position());
      pf::tween::Move(o, *nozzleInCar_, kNozzleTravel)->SetEase(pf::Ease::OutQuad).SetUpdate(true);
    }
  } else {
    pf::log::warn(std::string(traits_.name) + ": the gas station needs two fuel handles");
  }
  StartCoroutine(asyncFuel(visit_));
}

pf::Task MallController::asyncFuel(int visit) {
  play(Constants::FUEL_SOUND);
  if (auto* gauge = fuelGauge.get()) {
    gauge->fillAmount = 0;
    pf::tween::Fill(*gauge, 1, kFuelling)->SetEase(pf::Ease::Linear).SetUpdate(true);
  }
  co_await pf::WaitRealtime(kFuelling);
  if (!current(visit)) co_return;
  stopSound(Constants::FUEL_SOUND);
  setText(grade, kDone);
  if (fuelHandles.size() >= 2) {
    show(fuelHandles[1], false);
    show(fuelHandles[0], true);
  }
  play(Constants::SUCCESS_SOUND);
  say("fuel_done");
  celebrate(fuelCelebration, gasCar.get(), kFullClose);
  co_await pf::WaitRealtime(kFullClose);
  if (!current(visit)) co_return;
  play(Constants::DONE_SOUND);
  co_await pf::WaitRealtime(2);
  if (!current(visit)) co_return;
  show(G_loadingPanel, true);
  levelCompleteAd();
  co_await pf::WaitRealtime(4);
  if (!current(visit)) co_return;
  // Both scenes come back to their own store selection from here.
  show(gasStation, false);
  show(levelSelection, true);
}
