// PulseInTurn: points out several things to touch one after another, a glowing ring
// pulsing once on each (the keys of a bill to press, in order), then settles. It is a
// demonstration the child follows, so input does not stop it; hiding its object or a
// new play() does. Real time, finite tweens only. Made by kit::pulseInTurn
// (scenes/screen_kit.h), which adds the ring picture.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

class PulseInTurn : public pf::Component {
  PF_COMPONENT(PulseInTurn)
 public:
  static constexpr float kPulseSeconds = 0.8f;  // one ring
  static constexpr double kGap = 0.15;          // between two rings

  pf::Ref<pf::Object> ring;  // the overlay picture (a child of this object)

  // Pulses each of `targets` in turn, the first after `startAfter` real seconds. A
  // target that is hidden or covered by then is passed over.
  void play(const std::vector<pf::Object*>& targets, double startAfter = 0);
  void stop();
  bool playing() const { return playing_; }
  // Names of what has pulsed since the last play(), in order.
  const std::vector<std::string>& pulsed() const { return pulsed_; }

  void OnDisable() override;

 private:
  pf::Task run(int run, std::vector<pf::Ref<pf::Object>> targets, double startAfter);
  void pulse(pf::Object& target);
  void endPulse();
  int run_ = 0;
  bool playing_ = false;
  pf::TweenRef tween_;
  std::vector<std::string> pulsed_;
};
