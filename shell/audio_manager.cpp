/*
 * Looks a sound up by name, copies its settings onto the object's single audio source and starts
 * it. The static calls first find the scene's manager and do nothing without one.
 */
#include "shell/audio_manager.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

// The first match wins when names repeat. The pointer is into `sounds`, so it holds only until
// that list changes.
Sound* AudioManager::lookup(const std::string& name) {
  for (auto& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  Sound* s = lookup(name);
  if (!s) {
    pf::log::info(name);
    return;
  }
  auto* src = object()->Get<pf::AudioSource>();
  if (!src) src = &object()->Add<pf::AudioSource>();
  s->source = src->ref<pf::AudioSource>();
  src->clip = s->clip;
  src->volume = s->volume;
  src->pitch = s->pitch;
  src->playOnAwake = s->playOnAwake;
  src->loop = s->loop;
  src->label = s->name;
  src->Play();
}

void AudioManager::Stop(const std::string& name) {
  Sound* s = lookup(name);
  // A sound that has not been played has no source yet, so nothing is stopped.
  if (!s) return;
  if (auto* src = s->source.get()) src->Stop();
}

AudioManager* AudioManager::find() {
  auto* m = pf::FindObjectOfType<AudioManager>();
  if (!m) pf::log::warn("no AudioManager in the scene; sound skipped");
  return m;
}

void AudioManager::playIn(const std::string& name) {
  if (auto* m = find()) m->Play(name);
}

void AudioManager::stopIn(const std::string& name) {
  if (auto* m = find()) m->Stop(name);
}
