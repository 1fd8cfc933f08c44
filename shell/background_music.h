// BackgroundMusic: quiet music under a game's screens (the mall's GameMusic), on an
// audio source of its own, never through a scene's AudioManager, and kept out of the
// sound log the automation script checks. It plays while the main menu's music switch
// is on: the switch is held in memory for the rest of the run and never stored (the
// menu sets it as the child presses it, and back on when the menu starts its music).
// --mute silences it with every other sound.
#pragma once
#include "platform/core/component.h"

class BackgroundMusic : public pf::Component {
  PF_COMPONENT(BackgroundMusic)
 public:
  static constexpr float kVolume = 0.3f;  // under the effects and the voice
  static inline bool switchedOn = true;

  void Start() override;
  // Follows the switch now (the menu calls this on its own music).
  void follow();

 private:
  bool playing_ = false;  // a looping source that never played still reads as playing
};
