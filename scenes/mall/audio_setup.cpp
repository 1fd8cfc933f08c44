// The mall's AudioManager: every mall sound by its name.
#include "scenes/mall/mall_setup.h"
#include "scenes/sounds.h"
#include "platform/audio/audio.h"
#include "scenes/screen_kit.h"
#include "shell/constants.h"

namespace mallsetup {

void buildAudio(MallBuild&) {
  // The pump hums for as long as the car is fuelled; the sequence stops it.
  kit::audioManager({Constants::BUTTON_SOUND, Constants::CAR_SOUND, Constants::WARNING_SOUND, Constants::FUEL_SOUND,
                     Constants::DONE_SOUND, Constants::COLLECT_SOUND, Constants::CART_SOUND, Constants::BIN_SOUND,
                     Constants::SUCCESS_SOUND, Constants::EXPIRED_SOUND, Constants::RESTOCK_SOUND,
                     Constants::MACHINE_SOUND, Constants::PRICE_TAG_SOUND, Constants::CAL_SOUND},
                    {Constants::FUEL_SOUND});

  // Quiet music under every store, on a source of its own; it follows the menu's switch.
  kit::backgroundMusic("MallMusic");
}

}  // namespace mallsetup
