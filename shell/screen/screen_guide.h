// ScreenGuide: the spoken coach of a screen whose task has steps. It holds the steps in
// order, each a prompt, the thing to touch next (a tap, or a drag onto a goal) and a
// test of when the step is done. When the screen shows it speaks the current step's
// prompt; when a step's test passes it runs the step's `then` (a reward, say) and
// speaks the next prompt. It tells its IdleHint (when wired) what to point at and what
// to say again, so one call in the scene setup (kit::screenGuide) gives a screen its
// prompts and its idle hint.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shell/screen/idle_hint.h"

class ScreenGuide : public pf::Component {
  PF_COMPONENT(ScreenGuide)
 public:
  struct Step {
    std::string prompt;                     // voice prompt id
    pf::Ref<pf::Object> hint;               // what to touch next (may be empty)
    std::function<bool()> done;             // none: the step never ends on its own
    std::function<void()> then;             // once, when the step is done
    std::function<pf::Object*()> pointAt;   // overrides `hint` when set (a moving target)
    pf::Ref<pf::Object> goal;               // where `hint` is dragged to; empty: a tap
  };
  std::vector<Step> steps;
  float checkEvery = 0.2f;  // game seconds between checks

  void OnEnable() override;
  void OnDisable() override;
  // Moves on past every step that is done (also called by the timer).
  void Check();

  int step() const { return step_; }
  bool finished() const { return step_ >= int(steps.size()); }
  pf::Object* hintTarget() const;
  // Speaks the current step's prompt again.
  void repeatPrompt() const;
  // Feeds `hint` with the current step: what to touch, where to drag it, what to say.
  void drive(IdleHint& hint);

 private:
  int step_ = 0;
};
