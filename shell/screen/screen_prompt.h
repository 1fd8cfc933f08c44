// ScreenPrompt: says a screen's prompt each time the screen shows (its object, or a
// parent, becomes shown). For a screen with one thing to say and no steps; a screen
// with steps uses ScreenGuide. Made by kit::screenPrompt (scenes/screen_kit.h).
#pragma once
#include <string>

#include "platform/core/component.h"

class ScreenPrompt : public pf::Component {
  PF_COMPONENT(ScreenPrompt)
 public:
  std::string prompt;  // voice prompt id
  void OnEnable() override;
};
