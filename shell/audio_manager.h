// AudioManager: plays the named sounds of the main menu and the mall through the one
// audio source of its own object, so a new sound cuts off the one playing.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"

struct Sound {
  std::string name;
  pf::ClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool playOnAwake = false;
  bool loop = false;
  pf::Ref<pf::AudioSource> source;  // filled on the first play
};

class AudioManager : public pf::Component {
  PF_COMPONENT(AudioManager)
 public:
  std::vector<Sound> sounds;
  void Play(const std::string& name);
  void Stop(const std::string& name);

  // The manager of the loaded scene, or nullptr with a log line (callers then do nothing).
  static AudioManager* find();
  // Plays through the scene's manager, if there is one.
  static void playIn(const std::string& name);
  static void stopIn(const std::string& name);

 private:
  Sound* lookup(const std::string& name);
};
