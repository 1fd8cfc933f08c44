#include "shell/sound_manager.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/stand_down.h"

bool SoundManager::live() const {
  return awake_ && !standingDown_ && object() && !object()->pendingDestroy();
}

void SoundManager::Awake() {
  for (auto* other : pf::Engine::get().FindObjectsOfType<SoundManager>()) {
    if (other == this || !other->live()) continue;
    // Only a manager that woke after a live one goes: the first keeps the music.
    standingDown_ = true;
    standDown(*this, *other, "SoundManager: another one is already playing; this one stands down");
    return;
  }
  awake_ = true;
}

void SoundManager::Start() { audioSource(); }

pf::AudioSource* SoundManager::audioSource() {
  if (standingDown_) return nullptr;
  // Taken on first need rather than only at Start, so a caller whose Start runs first
  // (the main menu) still reaches the music.
  if (!mAudioSource && object()) {
    auto* src = object()->Get<pf::AudioSource>();
    if (!src) {
      pf::log::warn("SoundManager: its object has no audio source; adding one");
      src = &object()->Add<pf::AudioSource>();
    }
    mAudioSource = src->ref<pf::AudioSource>();
  }
  return mAudioSource.get();
}

void SoundManager::setMenuClip() {
  if (auto* s = audioSource()) s->clip = Menu;
}

void SoundManager::setGameClip() {
  if (auto* s = audioSource()) s->clip = GamePlay;
}

void SoundManager::playAudio() {
  if (auto* s = audioSource()) s->Play();
}

void SoundManager::pauseAudio() {
  if (auto* s = audioSource()) s->Pause();
}

void SoundManager::stopAudio() {
  if (auto* s = audioSource()) s->Stop();
}

bool SoundManager::isPlaying() const {
  auto* s = mAudioSource.get();
  return s && s->isPlaying();
}
