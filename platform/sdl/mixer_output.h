// MixerOutput: the window's sound card, through SDL2_mixer. Sounds are decoded once
// per file (kept until a scene is left and nothing plays them) and mixed on many
// channels; voice ids are never reused, so stopping a sound that already ended cannot
// cut whatever plays on its channel now. A long file (music) is decoded as background
// work (platform/services/background.h), so a scene's first frame does not wait tens
// of milliseconds for it: its voice starts once decoded, a frame or two late, and a
// stop, pause or new volume meanwhile holds.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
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

  // Files at least this long are decoded beside the frames.
  static constexpr uintmax_t kDecodeBesideBytes = 1u << 20;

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
  // A sound asked for while the device was opening, or while its file is decoded.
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
  Mix_Chunk* chunkOf(std::vector<uint8_t> bytes);  // nullptr: no samples
  // A long file not decoded yet: its voices wait while it is decoded beside the frames.
  bool decodesBeside(const std::string& file) const;
  void decodeBeside(const std::string& file);  // once per file
  void decodedBeside(const std::string& file);  // on the engine thread
  void startWaited(const Waiting& w);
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
  // Files being decoded beside the frames: the samples in the device's format, written
  // by the background work and taken up when it is done.
  struct Decoding {
    std::vector<uint8_t> bytes;
  };
  std::unordered_map<std::string, std::shared_ptr<Decoding>> decoding_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // a result arriving after us is dropped
};

}  // namespace pf
