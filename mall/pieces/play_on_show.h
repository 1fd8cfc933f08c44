// PlayOnShow: plays one state of its object's animator from the start each time the
// object is shown, so that a good that comes back (the same kind again) makes its
// journey again instead of standing where the last one ended.
#pragma once
#include <string>

#include "platform/core/component.h"

class PlayOnShow : public pf::Component {
  PF_COMPONENT(PlayOnShow)
 public:
  std::string state;

  void OnEnable() override;
};
