// MixerOutput: the window's sound card, through SDL2_mixer. Sounds are decoded once
// per file and mixed on many channels; voice ids are never reused, so stopping a sound
// that already ended cannot cut whatever plays on its channel now.
#pragma once
#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

namespace pf {

class MixerOutput : public AudioOutput {
 public:
  // The device being opened on a worker thread, so that start-up does not wait for
  // it (probing sound servers can take a tenth of a second). Start it after SDL_Init
  // and finish it on the main thread before the first sound is wanted.
  class Opening {
   public:
    ~Opening();

   private:
    friend class MixerOutput;
    std::thread worker;
    bool ok = false;
    std::string error;
  };
  static std::unique_ptr<Opening> openAsync();
  // Joins the worker. When the machine has no usable device it retries with SDL's silent
  // dummy driver; nullptr (one log line) if that fails too.
  static std::unique_ptr<MixerOutput> finish(std::unique_ptr<Opening> opening);
  // Opens the audio device (44.1 kHz stereo) at once.
  static std::unique_ptr<MixerOutput> open() { return finish(openAsync()); }
  ~MixerOutput() override;

  int play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  int channels() const { return int(voiceOnChannel_.size()); }
  const char* driver() const { return driver_.c_str(); }

 private:
  MixerOutput() = default;
  Mix_Chunk* chunk(const std::string& file);
  // nullopt when the device's format is not one we convert to (the sound library then
  // reads the file), nullptr when the file is refused.
  std::optional<Mix_Chunk*> decodeOwn(const std::string& file);
  int channelOf(int voice) const;  // -1 when that voice is no longer playing

  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load
  std::vector<std::vector<uint8_t>> pcm_;                // samples of our own chunks
  std::vector<int> voiceOnChannel_;
  int nextVoice_ = 1;
};

}  // namespace pf
