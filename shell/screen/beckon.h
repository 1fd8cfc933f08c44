// Beckon: a few gentle swells of its object each time it shows (a hand on a drop
// area), then it rests at its own scale. Real time, finite, so the screen settles.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

class Beckon : public pf::Component {
  PF_COMPONENT(Beckon)
 public:
  int swells = 3;
  float seconds = 0.55f;  // one swell out (and as long back)
  float grow = 0.18f;     // added to the scale at the top of a swell
  void OnEnable() override;
  void OnDisable() override;
  bool moving() const { return tween_ && tween_->active(); }

 private:
  void settle();
  pf::Vec3 rest_{1, 1, 1};
  bool resting_ = false;
  pf::TweenRef tween_;
};
