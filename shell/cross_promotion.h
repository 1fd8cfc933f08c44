// CrossPromotion: opens a link that its button passes (through the link opener, which
// refuses anything but web links and pages shipped with the game).
#pragma once
#include <string>

#include "platform/core/component.h"

class CrossPromotion : public pf::Component {
  PF_COMPONENT(CrossPromotion)
 public:
  void OpenUrl(const std::string& gameLink);
};
