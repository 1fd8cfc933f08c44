/*
 * Plays sounds by name from a table whose entries each get an audio source in Awake(). Callers
 * without a manager at hand use playIn() and stopIn(), which go through the static instance. Only
 * the manager that claimed the instance makes sources; in one that stood down, the entries'
 * sources are not filled in by Awake().
 */
#include "shell/sound_manager1.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/stand_down.h"

// Returns a pointer into soundsArray, good only until the array changes; of entries with the same
// name the first wins.
Sound1* SoundManager1::lookup(const std::string& name) {
  for (auto& s : soundsArray)
    if (s.audioName == name) return &s;
  return nullptr;
}

void SoundManager1::Awake() {
  SoundManager1* current = instance.get();
  // An instance whose object is already due for destruction does not count as live, so the
  // newcomer takes over from it.
  if (current && current != this && current->object() && !current->object()->pendingDestroy()) {
    standingDown_ = true;
    standDown(*this, *current, "SoundManager1: an instance is already live; this one stands down");
    return;
  }
  instance = ref<SoundManager1>();
  for (auto& s : soundsArray) {
    auto& src = object()->Add<pf::AudioSource>();
    src.clip = s.bGsound;
    src.volume = s.volume;
    src.loop = s.loop;
    src.playOnAwake = s.PlayOnAwake;
    src.label = s.audioName;
    s.sourceAudio = src.ref<pf::AudioSource>();
  }
}

void SoundManager1::Start() {
  if (standingDown_) return;
  PlaySound("BGSound");
  pf::log::info("running");
}

void SoundManager1::OnDestroy() {
  // A manager that stood down is destroyed too, and must not clear the live one's claim.
  if (instance.get() == this) instance.reset();
}

void SoundManager1::PlaySound(const std::string& soundName) {
  Sound1* s = lookup(soundName);
  if (!s) {
    pf::log::warn("Sound1: " + soundName + " not found.");
    return;
  }
  // A manager that stood down made no sources: it never plays through another's.
  if (auto* src = s->sourceAudio.get()) src->Play();
}

void SoundManager1::StopSound(const std::string& soundName) {
  Sound1* s = lookup(soundName);
  if (!s) {
    pf::log::warn("Sound1: " + soundName + " not found.");
    return;
  }
  if (auto* src = s->sourceAudio.get()) src->Stop();
}

bool SoundManager1::isPlaying(const std::string& soundName) {
  Sound1* s = lookup(soundName);
  // An unknown name or an entry without a source reads as not playing, with no log line.
  return s && s->sourceAudio && s->sourceAudio->isPlaying();
}

void SoundManager1::playIn(const std::string& soundName) {
  if (auto* m = instance.get())
    m->PlaySound(soundName);
  else
    pf::log::warn("no SoundManager1 in the scene; '" + soundName + "' skipped");
}

void SoundManager1::stopIn(const std::string& soundName) {
  if (auto* m = instance.get())
    m->StopSound(soundName);
  else
    pf::log::warn("no SoundManager1 in the scene; '" + soundName + "' not stopped");
}
