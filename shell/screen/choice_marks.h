// ChoiceMarks: a set of choice buttons that one pick locks (the fuel grades). Once the
// buttons are locked the pick shows its mark and the others fade, so the child sees
// what was chosen and that the rest cannot be pressed now; when they are unlocked
// again (the next visit's reset) the marks go and the colours come back. It reads only
// the buttons' own state, so the logic that locks them stays as it is.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

class ChoiceMarks : public pf::Component {
  PF_COMPONENT(ChoiceMarks)
 public:
  static constexpr float kFaded = 0.4f;  // opacity of a locked choice that was not picked
  // Per button: the button and the mark shown on it once it is the pick.
  void add(pf::Button& button, pf::Object& mark);
  int picked() const { return picked_; }
  // Shows the buttons' state: marks and fading.
  void refresh();
  void OnEnable() override { refresh(); }

 private:
  struct Choice {
    pf::Ref<pf::Button> button;
    pf::Ref<pf::Object> mark;
    std::vector<std::pair<pf::Ref<pf::Graphic>, float>> graphics;  // and their own opacity
  };
  std::vector<Choice> choices_;
  int picked_ = -1;
};
