// IdleHint: shows a child who has stopped what to touch next. After kSchedule[0]
// real seconds without input the next thing to touch pulses once (a glowing ring around
// it; for a drag, a hand also travels from the piece to its goal), again at the later
// times of the schedule, and at the last one the screen's prompt is spoken again; then
// it settles until the next input, which starts the schedule afresh. It waits on timed
// sequences and plays finite tweens only, so a settled screen costs nothing, and it
// draws nothing while its target is hidden, gone or covered (a loading panel).
//
// What to point at is asked at each pulse, from `next` when it is set (a screen whose
// next step changes as the visit goes on), else from the fixed target set with point()
// or drag(). Made by kit::idleHint (scenes/screen_kit.h), which adds the pictures.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

class IdleHint : public pf::Component {
  PF_COMPONENT(IdleHint)
 public:
  // Real seconds after the last input: a pulse at each, the prompt with the last.
  static constexpr std::array<double, 3> kSchedule{8, 14, 20};
  static constexpr float kPulseSeconds = 0.9f;  // a tap's ring
  static constexpr float kDragSeconds = 1.6f;   // a drag's hand, piece to goal

  // The thing to touch next: a tap on `touch`, or a drag of `touch` onto `goal`.
  struct Target {
    pf::Object* touch = nullptr;
    pf::Object* goal = nullptr;
    std::string prompt;  // voice prompt id spoken with the last pulse; empty: none
  };
  std::function<Target()> next;

  // A fixed target, when `next` is not set.
  void point(pf::Object* touch, std::string prompt = {});
  void drag(pf::Object* piece, pf::Object* goal, std::string prompt = {});
  void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }

  // The overlay pictures (children of this object, drawn above the screen).
  pf::Ref<pf::Object> ring, hand;

  // Starts the schedule again from now, as an input does.
  void restart();
  // Pulses drawn since the last input (or since the screen showed).
  int pulses() const { return pulses_; }
  // The schedule has run out: nothing is waiting or moving until the next input.
  bool settled() const { return settled_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Target current() const;
  pf::Task schedule(int run);
  void pulse(const Target& t);
  void hideOverlay();
  void stopPulse();

  pf::Ref<pf::Object> touch_, goal_;
  std::string prompt_;
  bool pointed_ = false;  // a fixed target was given
  int listener_ = -1;
  int run_ = 0;
  int pulses_ = 0;
  bool settled_ = false;
  pf::TweenRef pulseTween_;
};

// Whether a child can see and touch `o` now: shown, of some size, and the topmost
// thing under its centre that takes taps is `o`, something inside it or something it
// sits on (nothing covers it).
bool touchableNow(const pf::Object* o);
