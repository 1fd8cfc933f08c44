// The mall's AudioManager: one audio source and every mall sound by its name.
#include "platform/audio/audio.h"
#include "scenes/kit.h"
#include "scenes/mall/mall_setup.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"

namespace mallsetup {

void buildAudio(MallBuild&) {
  auto& audio = pf::Engine::get().audio();
  pf::Object& am = kit::node(nullptr, "AudioManager", {0, 0}, {0, 0});
  am.Add<pf::AudioSource>();
  auto& mgr = am.Add<AudioManager>();
  const std::string names[] = {
      Constants::BUTTON_SOUND,  Constants::CAR_SOUND,     Constants::WARNING_SOUND, Constants::FUEL_SOUND,
      Constants::DONE_SOUND,    Constants::COLLECT_SOUND, Constants::CART_SOUND,    Constants::BIN_SOUND,
      Constants::SUCCESS_SOUND, Constants::EXPIRED_SOUND, Constants::RESTOCK_SOUND, Constants::MACHINE_SOUND,
      Constants::PRICE_TAG_SOUND, Constants::CAL_SOUND,
  };
  for (const auto& n : names) {
    Sound s;
    s.name = n;
    s.clip = audio.clip(n);
    // The pump hums for as long as the car is fuelled; the sequence stops it.
    s.loop = n == Constants::FUEL_SOUND;
    mgr.sounds.push_back(std::move(s));
  }
}

}  // namespace mallsetup
