// RecordingAudioOutput: the headless sound card. It plays into nothing but keeps
// track of what was started, stopped and how loud, so tests can look at it.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace pf {

class RecordingAudioOutput : public AudioOutput {
 public:
  struct Voice {
    int id;
    std::string clip;
    float volume;
    bool loop;
    bool stopped = false;
    bool paused = false;
  };

  int play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  // Every voice started, oldest first.
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  Voice* find(int id);
  std::vector<Voice> voices_;
};

}  // namespace pf
