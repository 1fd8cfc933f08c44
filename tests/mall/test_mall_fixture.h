// Shared set-up for the mall controller and gas-station tests: the real mall scenes on
// the virtual clock, the controller of the loaded scene, and short ways to look at and
// press what the child sees.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"
#include "tests/support/game_fixture.h"

class MallTest : public GameFixture {
 protected:
  // Loads a mall scene and runs its first frame (the controller's scene start).
  MallController& open(const std::string& scene) {
    load(scene);
    frames(1);
    MallController* c = findMallController();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  MallController& openSecond(const std::string& levelStatus) {
    pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, levelStatus);
    return open(SceneNames::GamePlayP2);
  }
  MallController& ctrl() { return *findMallController(); }

  void tap(const std::string& name) { script("tap " + name); }
  std::string sceneName() { return engine->activeScene().name(); }
  float timeScale() const { return engine->timeScale; }

  template <class T>
  static bool shown(const pf::Ref<T>& r) {
    if constexpr (std::is_same_v<T, pf::Object>)
      return r && r->activeInHierarchy();
    else
      return r && r->object()->activeInHierarchy();
  }
  template <class List>
  static int countShown(const List& list) {
    int n = 0;
    for (auto& r : list) n += shown(r) ? 1 : 0;
    return n;
  }

  std::vector<std::string> adCalls() const { return pf::Ads::calls(); }
  int adCount(const std::string& call) const {
    auto& c = pf::Ads::calls();
    return int(std::count(c.begin(), c.end(), call));
  }
  // Every sound name started since the last call, in order.
  std::vector<std::string> heard() { return sounds(); }
  static int count(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
  }
  const std::vector<std::string>& spoken() { return engine->audio().spoken(); }

  // The mall's one audio source, to see whether a sound still plays.
  pf::AudioSource* source() {
    auto* am = engine->FindObjectOfType<AudioManager>();
    return am ? am->object()->Get<pf::AudioSource>() : nullptr;
  }
  // Gives the named sound a long silent clip, so that only a Stop can end it early.
  void lengthen(const std::string& sound, double seconds) {
    auto* am = engine->FindObjectOfType<AudioManager>();
    ASSERT_NE(am, nullptr);
    for (auto& s : am->sounds)
      if (s.name == sound) {
        auto clip = std::make_shared<pf::AudioClip>();
        clip->name = sound;
        clip->length = seconds;
        s.clip = clip;
      }
  }
};
