/*
 * Walks a list of steps by polling: a repeating Check() moves step_ past finished steps and speaks
 * the next prompt. The idle hint asks for the current step through the callback that drive()
 * installs.
 */
#include "shell/screen/screen_guide.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

void ScreenGuide::OnEnable() {
  RegisterMethod("Check", [this] { Check(); });
  // step_ is not reset, so a screen shown again resumes at the step it had reached.
  repeatPrompt();
  InvokeRepeating("Check", checkEvery, checkEvery);
}

void ScreenGuide::OnDisable() { CancelInvoke("Check"); }

void ScreenGuide::Check() {
  bool moved = false;
  while (!finished() && steps[size_t(step_)].done && steps[size_t(step_)].done()) {
    // Copied, and step_ moved on, before the call, so `then` already sees the next step as
    // current.
    auto then = steps[size_t(step_)].then;
    ++step_;
    moved = true;
    if (then) then();
  }
  // Several steps passed in one check speak one prompt, the last reached.
  if (moved) repeatPrompt();
}

pf::Object* ScreenGuide::hintTarget() const {
  if (finished()) return nullptr;
  const Step& s = steps[size_t(step_)];
  return s.pointAt ? s.pointAt() : s.hint.get();
}

void ScreenGuide::repeatPrompt() const {
  if (!finished() && !steps[size_t(step_)].prompt.empty()) pf::Engine::get().audio().say(steps[size_t(step_)].prompt);
}

void ScreenGuide::drive(IdleHint& hint) {
  hint.next = [self = ref<ScreenGuide>()]() -> IdleHint::Target {
    const ScreenGuide* g = self.get();
    if (!g || g->finished()) return {};
    const Step& s = g->steps[size_t(g->step_)];
    return {g->hintTarget(), s.goal.get(), s.prompt};
  };
}
