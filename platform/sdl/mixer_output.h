// MixerOutput: the window's sound card, through SDL2_mixer. Sounds are decoded once
// per file (kept until a scene is left and nothing plays them) and mixed on many
// channels; voice ids are never reused, so stopping a sound that already ended cannot
// cut whatever plays on its channel now.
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
  // Starts opening the device (44.1 kHz stereo) on a worker thread and returns at once,
  // so that start-up does not wait for it (probing sound servers can take a tenth of a
  // second). Call after SDL_Init. Sounds asked for before finishOpening() wait and start
  // then, late by that much; stopping, pausing or a new volume act on them meanwhile.
  static std::unique_ptr<MixerOutput> openInBackground();
  // Waits for the device and starts the sounds that waited. When the machine has no
  // usable device it retries with SDL's silent dummy driver; if that fails too, the
  // output stays silent (one log line). Does nothing once done.
  void finishOpening();
  // Opens the device at once; nullptr (one log line) when there is none at all.
  static std::unique_ptr<MixerOutput> open();
  ~MixerOutput() override;

  int play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  // Frees the decoded sounds no channel plays now (a scene left: its sounds are not
  // kept for the rest of the run); one asked for again is decoded again.
  void releaseIdle();
  // The decoded sounds held, in bytes.
  size_t decodedBytes() const;

  int channels() const { return int(voiceOnChannel_.size()); }
  const char* driver() const { return driver_.c_str(); }
  bool opening() const { return opening_ != nullptr; }

 private:
  struct Opening {
    ~Opening();
    std::thread worker;
    bool ok = false;
    std::string error;
  };
  // A sound asked for while the device was opening.
  struct Waiting {
    AudioClip clip;
    float volume;
    bool loop, paused;
    int voice;
  };
  MixerOutput() = default;
  int nextVoice();
  int startChannel(const AudioClip& clip, float volume, bool loop);  // the channel, or -1
  Mix_Chunk* chunk(const std::string& file);
  // nullopt when the device's format is not one we convert to (the sound library then
  // reads the file), nullptr when the file is refused.
  std::optional<Mix_Chunk*> decodeOwn(const std::string& file);
  int channelOf(int voice) const;  // -1 when that voice is no longer playing
  Waiting* waiting(int voice);

  std::unique_ptr<Opening> opening_;
  bool open_ = false;
  std::vector<Waiting> waiting_;
  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load
  std::unordered_map<Mix_Chunk*, std::vector<uint8_t>> pcm_;  // samples of our own chunks
  std::vector<int> voiceOnChannel_;
  int nextVoice_ = 1;
};

}  // namespace pf
