/*
 * Plays sounds through an exchangeable output, but tells from clip lengths and the clock, not from
 * the output, what is still sounding. A source therefore keeps its timing and its log entries when
 * it is muted or has no output. Voice prompts take a second path: say() and sayNext() only fill a
 * waiting slot or a queue, update() fixes the start time once a frame, and startPrompt() hands the
 * clip over on a voice of its own.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/wav.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/sprite.h"

namespace pf {

std::optional<double> wavLength(const std::string& file) {
  auto info = readWavInfo(file);
  if (!info) return std::nullopt;
  return info->seconds();
}

// ---- AudioSource ------------------------------------------------------------------

AudioSource::~AudioSource() {
  if (voice_ >= 0 && Engine::exists())
    if (auto* out = Engine::get().audio().output()) out->stop(voice_);
}

void AudioSource::Play() {
  AudioSystem& sys = Engine::get().audio();
  if (voice_ >= 0 && sys.output()) sys.output()->stop(voice_);
  voice_ = -1;
  if (!clip) return;
  startedAt_ = Time::realtimeSinceStartup();
  pausedAt_ = -1;
  if (logged) sys.record(label.empty() ? clip->name : label, clip->name);
  // Without a voice the source still counts as playing for the clip's length, so code waiting on
  // isPlaying() behaves the same when muted.
  if (!sys.muted() && sys.output() && !clip->missing && !clip->file.empty())
    voice_ = sys.output()->play(*clip, volume, pitch, loop);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  pausedAt_ = Time::realtimeSinceStartup();
  if (voice_ >= 0)
    if (auto* out = Engine::get().audio().output()) out->pause(voice_);
}

void AudioSource::UnPause() {
  if (pausedAt_ < 0) return;
  // Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed at
  // 15 gives 13, so the 2 seconds already heard still count.
  startedAt_ += Time::realtimeSinceStartup() - pausedAt_;
  pausedAt_ = -1;
  if (voice_ >= 0)
    if (auto* out = Engine::get().audio().output()) out->resume(voice_);
}

void AudioSource::Stop() {
  if (voice_ >= 0)
    if (auto* out = Engine::get().audio().output()) out->stop(voice_);
  voice_ = -1;
  startedAt_ = -1e18;
  pausedAt_ = -1;
}

bool AudioSource::isPlaying() const {
  // The start time is tested before the loop flag; otherwise a looping source would count as
  // playing before its first Play() and after Stop().
  if (!clip || pausedAt_ >= 0 || startedAt_ < -1e17) return false;
  if (loop) return true;
  // Pitch changes the duration: a 2 second clip at pitch 2 lasts 1 second. The floor of 0.01 keeps
  // a zero pitch from dividing by zero.
  double len = clip->length / std::max(0.01f, pitch);
  return Time::realtimeSinceStartup() - startedAt_ < len;
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// ---- AudioSystem ------------------------------------------------------------------

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> out) { out_ = std::move(out); }

ClipRef AudioSystem::clip(const std::string& name) {
  for (auto& [n, c] : cache_)
    if (n == name) return c;
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  // Joining a path that starts with '/' would discard the sounds folder, and ".." could climb out
  // of it. Such names are handled as missing, and missing clips are cached too, so each name warns
  // once.
  bool safe = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
  std::string file = (Resources::root() / "sounds" / (name + ".wav")).string();
  auto len = safe ? wavLength(file) : std::nullopt;
  if (len) {
    c->file = file;
    c->length = *len;
  } else {
    log::warn("sound '" + name + "' is missing (" + file + "); it stays silent");
    c->missing = true;
    c->length = 0.5;
  }
  cache_.emplace_back(name, c);
  return c;
}

std::optional<AudioClip> AudioSystem::promptClip(const std::string& id) {
  std::string file = (Resources::root() / "voice" / (id + ".wav")).string();
  auto len = wavLength(file);
  if (!len) {
    log::warn("voice prompt '" + id + "' is missing (" + file + ")");
    return std::nullopt;
  }
  return AudioClip{id, file, *len, false};
}

void AudioSystem::say(const std::string& id) {
  spoken_.push_back(id);
  if (muted_ || !out_) return;
  auto clip = promptClip(id);
  // A prompt that cannot be loaded leaves the waiting one and the queue as they were.
  if (!clip) return;
  following_.clear();
  pending_.id = id;
  pending_.clip = *clip;
  pending_.askedAt = Engine::exists() ? Engine::get().unscaledTime() : 0;
  pending_.at = -1;
}

void AudioSystem::sayNext(const std::string& id) {
  const double now = Engine::exists() ? Engine::get().unscaledTime() : 0;
  if (pending_.id.empty() && following_.empty() && now >= speakingUntil_) {
    say(id);
    return;
  }
  spoken_.push_back(id);
  if (muted_ || !out_) return;
  if (auto clip = promptClip(id)) following_.push_back(*clip);
}

void AudioSystem::update(double) {
  const double now = Engine::exists() ? Engine::get().unscaledTime() : 0;
  if (pending_.id.empty() && !following_.empty() && now + 1e-9 >= speakingUntil_) {
    // A queued prompt gets its start time at once, so it skips the effect delay and starts in this
    // same update.
    pending_.id = following_.front().name;
    pending_.clip = following_.front();
    pending_.askedAt = now;
    pending_.at = now;
    following_.erase(following_.begin());
  }
  if (pending_.id.empty()) return;
  if (pending_.at < 0) {
    // Decided once the frame's work is done, so an effect started after the prompt in
    // the same frame counts too.
    bool withEffect = false;
    // Walks back from the newest entry and stops at the first one too old. For a prompt asked for
    // at 5.0, an effect at 4.95 counts, and the prompt starts 0.6 seconds after this update.
    for (auto it = log_.rbegin(); it != log_.rend() && it->at >= pending_.askedAt - kTogether; ++it)
      withEffect = true;
    pending_.at = withEffect ? now + kAfterEffect : now;
  }
  if (now + 1e-9 >= pending_.at) startPrompt();
}

std::optional<double> AudioSystem::secondsUntilChange() const {
  if (pending_.id.empty() && !following_.empty())
    return std::max(0.0, speakingUntil_ - (Engine::exists() ? Engine::get().unscaledTime() : 0));
  if (pending_.id.empty()) return std::nullopt;
  if (pending_.at < 0) return 0.0;
  return std::max(0.0, pending_.at - (Engine::exists() ? Engine::get().unscaledTime() : 0));
}

void AudioSystem::startPrompt() {
  Pending p = std::move(pending_);
  // The slot is emptied before the mute check, so a prompt that falls due while muted is dropped,
  // not kept for later.
  pending_ = Pending{};
  if (muted_ || !out_) return;
  if (voiceChannel_ >= 0) out_->stop(voiceChannel_);
  voiceChannel_ = out_->play(p.clip, 1.f, 1.f, false);
  speakingUntil_ = (Engine::exists() ? Engine::get().unscaledTime() : 0) + p.clip.length;
}

void AudioSystem::record(const std::string& name, const std::string& clipName) {
  log_.push_back({name, clipName, Engine::exists() ? Engine::get().unscaledTime() : 0});
}

}  // namespace pf
