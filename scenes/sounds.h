// The AudioManager a scene's logic plays its named sounds through (AudioManager::playIn
// finds the one in the loaded scene).
#pragma once
#include <string>
#include <vector>

#include "shell/audio_manager.h"

namespace kit {

// An object "AudioManager" with one audio source and the named sounds, each with its
// baked clip (res/sounds/<name>.wav); the sounds named in `looping` repeat until stopped.
AudioManager& audioManager(const std::vector<std::string>& names, const std::vector<std::string>& looping = {});

}  // namespace kit
