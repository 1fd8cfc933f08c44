// BackgroundScrollingScript: drifts its object left at scrollSpeed units per game
// second from where it started, jumping back every 1300 units (a seamless sky strip).
#pragma once
#include "platform/core/component.h"
#include "platform/core/types.h"

class BackgroundScrollingScript : public pf::Component {
  PF_COMPONENT(BackgroundScrollingScript)
 public:
  float scrollSpeed = 100;
  pf::Vec2 StartPos;

  static constexpr float kPeriod = 1300;

  void Start() override;
  void Update() override;
};
