// GarageGuide: the spoken coach of a garage screen. It holds the screen's steps in
// order, each a prompt, the thing to touch next and a test of when the step is done.
// When the screen shows it speaks the first step's prompt; when a step's test passes
// runs the step's `then` (a reward, say) and speaks the next prompt. The idle hint
// reads hintTarget() to know what to point at.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class GarageGuide : public pf::Component {
  PF_COMPONENT(GarageGuide)
 public:
  struct Step {
    std::string prompt;              // voice prompt id
    pf::Ref<pf::Object> hint;        // what to touch next (may be empty)
    std::function<bool()> done;      // none: the step never ends on its own
    std::function<void()> then;      // once, when the step is done
    std::function<pf::Object*()> pointAt;  // overrides `hint` when set (a moving target)
  };
  std::vector<Step> steps;
  float checkEvery = 0.2f;           // game seconds between checks

  void OnEnable() override;
  void OnDisable() override;
  // Moves on past every step that is done (also called by the timer).
  void Check();

  int step() const { return step_; }
  bool finished() const { return step_ >= int(steps.size()); }
  pf::Object* hintTarget() const;
  // Speaks the current step's prompt again (for the idle hint's repeat).
  void repeatPrompt() const;

 private:
  int step_ = 0;
};
