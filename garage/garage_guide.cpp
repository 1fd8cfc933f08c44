#include "garage/garage_guide.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

void GarageGuide::OnEnable() {
  RegisterMethod("Check", [this] { Check(); });
  repeatPrompt();
  InvokeRepeating("Check", checkEvery, checkEvery);
}

void GarageGuide::OnDisable() { CancelInvoke("Check"); }

void GarageGuide::Check() {
  bool moved = false;
  while (!finished() && steps[size_t(step_)].done && steps[size_t(step_)].done()) {
    ++step_;
    moved = true;
  }
  if (!moved) return;
  if (!finished()) {
    repeatPrompt();
  } else if (!rewarded_) {
    rewarded_ = true;
    if (reward) reward();
  }
}

pf::Object* GarageGuide::hintTarget() const {
  return finished() ? nullptr : steps[size_t(step_)].hint.get();
}

void GarageGuide::repeatPrompt() const {
  if (!finished() && !steps[size_t(step_)].prompt.empty()) pf::Engine::get().audio().say(steps[size_t(step_)].prompt);
}
