// Shake: a short side-to-side shake of its object (a display that refused an answer),
// back at its place on the last frame. Real time, finite; a new shake starts from the
// resting place, never from a shaken one.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

class Shake : public pf::Component {
  PF_COMPONENT(Shake)
 public:
  static constexpr float kSeconds = 0.4f;
  static constexpr float kAmplitude = 16;  // design pixels, at the first swing
  void play();
  bool playing() const { return tween_ && tween_->active(); }
  void OnDisable() override;

 private:
  void settle();
  pf::Vec3 rest_;
  pf::TweenRef tween_;
};
