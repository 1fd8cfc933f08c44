/*
 * Switches panels by storing a target in a field and calling a method by name after a delay.
 * Showing and hiding are separate requests, so a full switch needs both. Show also takes the
 * loading panel away, while raising it is left to the caller.
 */
#include "garage/car_wash_manager.h"

#include "garage/garage_support.h"
#include "platform/core/engine.h"

void Car_Wash_Manager::Awake() {
  // These names must match the strings given to Invoke below.
  RegisterMethod("Show", [this] { Show(); });
  RegisterMethod("Hide", [this] { Hide(); });
  instance = ref<Car_Wash_Manager>();
  garage::show(vehicleSelCanvas, true);
  garage::show(gamePlayCanvas, false);
  garage::show(tireChangeCanvas, false);
  garage::show(loading, false);
}

void Car_Wash_Manager::LoadScene(const std::string& scene) {
  garage::show(loading, true);
  pf::Engine::get().LoadScene(scene);
}

void Car_Wash_Manager::ShowNextCanvas(pf::Object* panel) {
  // A null panel empties the field, so Show does not bring back the panel of an earlier switch.
  nextCanvas = panel ? panel->ref() : pf::Ref<pf::Object>();
  Invoke("Show", kSwitchDelay);
}

void Car_Wash_Manager::HideCurrentCanvas(pf::Object* panel) {
  currentCanvas = panel ? panel->ref() : pf::Ref<pf::Object>();
  Invoke("Hide", kSwitchDelay);
}

void Car_Wash_Manager::Show() {
  garage::show(nextCanvas, true);
  garage::show(loading, false);
}

void Car_Wash_Manager::Hide() { garage::show(currentCanvas, false); }

void Car_Wash_Manager::ShowGameObject(pf::Object* o) { garage::show(o, true); }
void Car_Wash_Manager::HideGameObject(pf::Object* o) { garage::show(o, false); }
