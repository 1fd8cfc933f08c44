/*
 * Runs the car wash. The tool buttons show one of soap, brush and spray at a time, and the spray
 * also starts a chain of timed coroutines: water fills halfway through its clip, the dryer takes
 * over at the end, and the water drains halfway through the dryer's clip. The water and soap
 * layers and the SoapIsApplied flag belong to GamePlayTriggerHandler, which each step looks up
 * after its wait. Leaving goes through Car_Wash_Manager or a scene load.
 */
#include "garage/game_play_handler.h"

#include "garage/car_wash_manager.h"
#include "garage/game_play_trigger_handler.h"
#include "garage/garage_support.h"
#include "garage/selected_vehicle.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"

void GamePlayHandler::Start() {
  garage::show(Brush, false);
  garage::show(Spray, false);
  garage::show(Soap, false);
  garage::play("BGSound");
  SelectedVehicle* chosen = SelectedVehicle::instance.get();
  if (!chosen) {
    pf::log::warn("car wash: no SelectedVehicle; no vehicle shown");
    return;
  }
  for (auto& car : CarsArray)
    if (car && car->name == chosen->selectedVehicle) garage::show(car, true);
}

void GamePlayHandler::SoapButtonPressed() {
  garage::show(Brush, false);
  garage::show(Spray, false);
  garage::show(Soap, true);
  garage::play("ButtonSound");
}

void GamePlayHandler::BrushButtonPressed() {
  garage::show(Spray, false);
  garage::show(Soap, false);
  garage::show(Brush, true);
  garage::play("ButtonSound");
}

void GamePlayHandler::SprayButtonPressed() {
  garage::show(Soap, false);
  garage::show(Brush, false);
  garage::show(Spray, true);
  garage::play("ButtonSound");
  SprayFunctions();
}

float GamePlayHandler::AnimationLengthFinder(pf::Object* o, const std::string& AnimationName) {
  return garage::animationLength(o, AnimationName);
}

void GamePlayHandler::SprayFunctions() {
  // A press during a running spray must not start a second pair of coroutines, which would rinse
  // and bring out the dryer twice.
  if (isSpraysActive) return;
  isSpraysActive = true;
  float length = AnimationLengthFinder(Spray.get(), kSprayClip);
  // Both waits start now and run side by side: with a clip of 4 s the water begins at 2 s and the
  // spray goes at 4 s.
  StartCoroutine(FillWaterImage(length * 0.5f));
  StartCoroutine(SetSprayActiveFalse(length));
}

pf::Task GamePlayHandler::FillWaterImage(float wait) {
  co_await pf::WaitSeconds(wait);
  garage::play("AutoWash");
  GamePlayTriggerHandler* layers = GamePlayTriggerHandler::instance.get();
  if (!layers) {
    pf::log::warn("car wash: no trigger handler; nothing to rinse");
    co_return;
  }
  if (pf::Image* w = layers->water()) {
    w->fillMethod = pf::FillMethod::Vertical;
    w->fillOrigin = 1;  // from the top
    pf::tween::Fill(*w, 1, kWaterSeconds)->SetEase(pf::Ease::Linear);
  }
  // Counted even when there is no water image, but not when the trigger handler is absent.
  ++rinses_;
  if (layers->SoapIsApplied) {
    // Cleared as the fade begins, so a later rinse starts no new fade unless the flag has been set
    // again.
    layers->SoapIsApplied = false;
    if (pf::Image* s = layers->soap()) pf::tween::Fade(*s, 0, kWaterSeconds)->SetEase(pf::Ease::Linear);
  }
}

pf::Task GamePlayHandler::SetSprayActiveFalse(float wait) {
  co_await pf::WaitSeconds(wait);
  garage::show(Spray, false);
  DryerFunctions();
  // DryerFunctions only starts its coroutines and returns, so the flag falls as the dryer appears,
  // and the spray can be used again while the dryer runs.
  isSpraysActive = false;
}

void GamePlayHandler::DryerFunctions() {
  garage::show(Dryer, true);
  float length = AnimationLengthFinder(Dryer.get(), kDryerClip);
  StartCoroutine(ReFillWaterImage(length * 0.5f));
  StartCoroutine(SetDryerActiveFalse(length));
}

pf::Task GamePlayHandler::ReFillWaterImage(float wait) {
  co_await pf::WaitSeconds(wait);
  garage::play("AutoDrying");
  GamePlayTriggerHandler* layers = GamePlayTriggerHandler::instance.get();
  // Unlike the rinse, a missing trigger handler does not end this step; the drain is still
  // counted.
  if (pf::Image* w = layers ? layers->water() : nullptr) {
    w->fillMethod = pf::FillMethod::Vertical;
    w->fillOrigin = 0;  // the water recedes downwards
    pf::tween::Fill(*w, 0, kWaterSeconds)->SetEase(pf::Ease::Linear);
  }
  ++drains_;
}

pf::Task GamePlayHandler::SetDryerActiveFalse(float wait) {
  co_await pf::WaitSeconds(wait);
  garage::show(Dryer, false);
}

void GamePlayHandler::ForwardButtonPressed() {
  StartCoroutine(LoadAd());
  garage::play("ButtonSound");
}

pf::Task GamePlayHandler::LoadAd() {
  Car_Wash_Manager* switcher = Car_Wash_Manager::instance.get();
  if (!switcher) {
    pf::log::warn("car wash: no screen switcher; forward ignored");
    co_return;
  }
  garage::show(switcher->loading, true);
  co_await pf::WaitSeconds(kChangeOverWait);
  // Fetched again because the switcher may have been destroyed during the wait.
  if (!(switcher = Car_Wash_Manager::instance.get())) co_return;
  // Both calls add the switcher's own delay of 2 s to the wait above, and its Show then hides the
  // loading panel.
  switcher->ShowNextCanvas(switcher->tireChangeCanvas.get());
  switcher->HideCurrentCanvas(switcher->gamePlayCanvas.get());
}

void GamePlayHandler::GarageButtonPressed() {
  garage::play("ButtonSound");
  StartCoroutine(LoadGarage());
}

// Back to the vehicle choice by a full reload: the screens show their vehicle only
// when they first start, so a second choice in the same scene would keep the first.
pf::Task GamePlayHandler::LoadGarage() {
  // Without a switcher only the loading panel is left out; the reload still goes ahead, whereas
  // LoadAd gives up.
  if (Car_Wash_Manager* switcher = Car_Wash_Manager::instance.get()) garage::show(switcher->loading, true);
  co_await pf::WaitSeconds(kChangeOverWait);
  pf::Engine::get().LoadScene(SceneNames::VehicleSelection);
}
