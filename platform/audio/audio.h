// Audio: clips, sources and the mixer. A source plays one clip at a time (a new Play
// restarts it); the mixer hands the sound to the front end's output and keeps a log of
// every sound that started, which the automation script checks. Voice prompts use a
// channel of their own and are not in that log.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pf {

struct AudioClip {
  std::string name;
  std::string file;    // empty when the clip has no file (tests)
  double length = 0;   // seconds
  bool missing = false;
};
using ClipRef = std::shared_ptr<const AudioClip>;

// What the front end implements: the window mixes through its sound card, headless
// plays into nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;  // voice id, <0 none
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
};

struct PlayedSound {
  std::string name;  // the name the game asked for (e.g. a sound table entry)
  std::string clip;
  double at;         // real time
};

class AudioSource : public Component {
  PF_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o)
      : Component(o),
        clip(o.clip),
        volume(o.volume),
        pitch(o.pitch),
        loop(o.loop),
        playOnAwake(o.playOnAwake),
        logged(o.logged) {}
  ~AudioSource() override;
  ClipRef clip;
  float volume = 1, pitch = 1;
  bool loop = false, playOnAwake = false;
  std::string label;  // name recorded in the sound log (defaults to the clip's name)
  bool logged = true;  // false: kept out of the sound log (music of our own under a scene)

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;

  void Start() override;
  void OnDisable() override;

 private:
  int voice_ = -1;
  double startedAt_ = -1e18, pausedAt_ = -1;  // never played: not playing, looping or not
};

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  void setOutput(std::unique_ptr<AudioOutput> out);
  AudioOutput* output() { return out_.get(); }
  void setMuted(bool m) { muted_ = m; }
  bool muted() const { return muted_; }

  // Clips by name from res/sounds/<name>.wav; cached. A missing file gives a silent clip
  // and one log line.
  ClipRef clip(const std::string& name);
  // Voice prompts from res/voice/<id>.wav on their own channel: a new prompt replaces
  // the one speaking (or waiting), and nothing else is cut. A prompt starts at the end
  // of the frame that asked for it, or kAfterEffect later when a sound effect started
  // with it (that frame, or up to kTogether before), so the two are not heard on top of
  // each other.
  static constexpr double kAfterEffect = 0.6;
  static constexpr double kTogether = 0.1;
  void say(const std::string& id);
  // A prompt that follows the one speaking or waiting (when it has ended) instead of
  // replacing it; with nothing speaking, the same as say(). A later say() drops it.
  void sayNext(const std::string& id);
  // Every prompt asked for, in order (whether it has started yet or not).
  const std::vector<std::string>& spoken() const { return spoken_; }
  // The prompt waiting to start, if any, and the real time it starts at.
  const std::string& waitingPrompt() const { return pending_.id; }
  double waitingPromptAt() const { return pending_.at; }

  const std::vector<PlayedSound>& log() const { return log_; }
  void record(const std::string& name, const std::string& clip);
  void clearLog() { log_.clear(); }

  // Called by the engine once a frame: starts the waiting prompt when it is due.
  void update(double);
  bool needsFrames() const { return false; }
  std::optional<double> secondsUntilChange() const;

 private:
  std::unique_ptr<AudioOutput> out_;
  bool muted_ = false;
  std::vector<PlayedSound> log_;
  std::vector<std::string> spoken_;
  int voiceChannel_ = -1;
  struct Pending {
    std::string id;  // empty: none
    AudioClip clip;
    double askedAt = 0;
    double at = -1;  // start time, decided in the first update after the request
  } pending_;
  std::vector<AudioClip> following_;  // sayNext(), in order
  double speakingUntil_ = 0;          // real time the prompt last started ends
  std::optional<AudioClip> promptClip(const std::string& id);
  void startPrompt();
  std::vector<std::pair<std::string, ClipRef>> cache_;
};

// Reads the length of a WAV file the game can play (see wav.h); nullopt otherwise.
std::optional<double> wavLength(const std::string& file);

}  // namespace pf
