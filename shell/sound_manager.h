// SoundManager: plays the main menu's music through the audio source of its own
// object. A second manager in the scene stands down and leaves the first one alone.
#pragma once
#include "platform/audio/audio.h"
#include "platform/core/component.h"

class SoundManager : public pf::Component {
  PF_COMPONENT(SoundManager)
 public:
  pf::ClipRef GamePlay;
  pf::ClipRef Menu;

  void setMenuClip();
  void setGameClip();
  void playAudio();
  void pauseAudio();
  void stopAudio();

  bool isPlaying() const;
  // The source the music plays through (nullptr for a manager that stood down).
  pf::AudioSource* audioSource();
  // True for a manager that woke while another was live and is going away.
  bool standingDown() const { return standingDown_; }

  void Awake() override;
  void Start() override;

 private:
  bool live() const;
  pf::Ref<pf::AudioSource> mAudioSource;
  bool awake_ = false;
  bool standingDown_ = false;
};
