/*
 * Builds the scene's sound object and fills its list before handing the manager back. A name in
 * `looping` takes effect only if it is also in `names`.
 */
#include "scenes/sounds.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "scenes/kit.h"

namespace kit {

AudioManager& audioManager(const std::vector<std::string>& names, const std::vector<std::string>& looping) {
  auto& audio = pf::Engine::get().audio();
  pf::Object& am = node(nullptr, "AudioManager", {0, 0}, {0, 0});
  am.Add<pf::AudioSource>();
  auto& mgr = am.Add<AudioManager>();
  // With names {Button, Car} and looping {Car}, only Car gets loop set.
  for (const auto& n : names) {
    Sound s;
    s.name = n;
    s.clip = audio.clip(n);
    s.loop = std::find(looping.begin(), looping.end(), n) != looping.end();
    mgr.sounds.push_back(std::move(s));
  }
  return mgr;
}

}  // namespace kit
