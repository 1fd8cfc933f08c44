/*
 * Matches the music to the shared switch, at start and on each later call.
 */
#include "shell/background_music.h"

#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/services/log.h"

void BackgroundMusic::Start() { follow(); }

void BackgroundMusic::follow() {
  auto* src = object()->Get<pf::AudioSource>();
  if (!src) {
    pf::log::warn("BackgroundMusic: no audio source on '" + object()->name + "'");
    return;
  }
  if (!switchedOn) {
    src->Stop();
    playing_ = false;
  } else if (!playing_) {
    // Guarded by playing_, so repeated calls while on do not restart the track.
    src->Play();
    playing_ = true;
  }
}
