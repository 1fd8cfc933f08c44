// SoundManager1: plays the garage's named sounds, each through an audio source of its
// own so that they overlap. The first live manager claims the static instance; one
// that wakes while it is live stands down.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"

struct Sound1 {
  std::string audioName;
  pf::ClipRef bGsound;
  float volume = 1;
  bool loop = false;
  bool PlayOnAwake = false;
  pf::Ref<pf::AudioSource> sourceAudio;  // made for this entry when the manager wakes
};

class SoundManager1 : public pf::Component {
  PF_COMPONENT(SoundManager1)
 public:
  std::vector<Sound1> soundsArray;
  // The live manager of the current scene; reads as empty once its object is gone.
  static inline pf::Ref<SoundManager1> instance;

  void PlaySound(const std::string& soundName);
  void StopSound(const std::string& soundName);
  bool isPlaying(const std::string& soundName);

  // Through the instance, with a log line when the scene has none.
  static void playIn(const std::string& soundName);
  static void stopIn(const std::string& soundName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sound1* lookup(const std::string& name);
  bool standingDown_ = false;
};
