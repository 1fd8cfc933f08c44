/*
 * Stands in for a sound device by keeping records: starting a sound appends one, and later calls
 * find it by id and change only its flags or volume, ignoring unknown ids.
 */
#include "platform/headless/recording_audio.h"

namespace pf {

int RecordingAudioOutput::play(const AudioClip& clip, float volume, float, bool loop) {
  // The id is the index, which holds because voices are never erased.
  int id = int(voices_.size());
  voices_.push_back({id, clip.name, volume, loop});
  return id;
}

RecordingAudioOutput::Voice* RecordingAudioOutput::find(int id) {
  return id >= 0 && id < int(voices_.size()) ? &voices_[size_t(id)] : nullptr;
}

void RecordingAudioOutput::stop(int voice) {
  if (auto* v = find(voice)) v->stopped = true;
}
void RecordingAudioOutput::pause(int voice) {
  if (auto* v = find(voice)) v->paused = true;
}
void RecordingAudioOutput::resume(int voice) {
  if (auto* v = find(voice)) v->paused = false;
}
void RecordingAudioOutput::setVolume(int voice, float volume) {
  if (auto* v = find(voice)) v->volume = volume;
}

}  // namespace pf
