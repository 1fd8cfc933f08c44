/*
 * Walks step_ forward through the steps on a repeating timer that runs only while the component is
 * enabled. A step without a test stops the walk.
 */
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
    // Copied, and step_ advanced, before the call, so a nested Check cannot run this step's action
    // twice.
    auto then = steps[size_t(step_)].then;
    ++step_;
    moved = true;
    if (then) then();
  }
  if (moved) repeatPrompt();
}

pf::Object* GarageGuide::hintTarget() const {
  if (finished()) return nullptr;
  const Step& s = steps[size_t(step_)];
  return s.pointAt ? s.pointAt() : s.hint.get();
}

void GarageGuide::repeatPrompt() const {
  if (!finished() && !steps[size_t(step_)].prompt.empty()) pf::Engine::get().audio().say(steps[size_t(step_)].prompt);
}
