// MainMenu: the hub between the games. It starts the menu music, runs the music
// switch, opens the store links and moves to a game after the 4 s loading wait.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "shell/sound_manager.h"

class MainMenu : public pf::Component {
  PF_COMPONENT(MainMenu)
 public:
  pf::Ref<SoundManager> mSoundManager;
  pf::Ref<pf::Object> soundOn;   // shown while the music plays; pressing it turns it off
  pf::Ref<pf::Object> soundOff;  // shown while the music is off; pressing it turns it on
  pf::Ref<pf::Object> loadingPanel;

  static inline const std::string kRateUsLink = "market://details?id=com.pbm.marketday.shop";
  static inline const std::string kMoreAppsLink = "https://play.google.com/store/apps/developer?id=PebbleMoon";
  static constexpr double kLoadWait = 4;  // real seconds

  void Start() override;

  void PlayBtn();
  void LoadScene(const std::string& scene);
  void ShowPanel(pf::Object* panel);
  void HidePanel(pf::Object* panel);
  void RateUs();
  void MoreApps();
  void SoundOn();
  void SoundOff();

 private:
  // Shows the loading panel and loads `scene` after the wait; false (with a log line,
  // the menu left as it was) for a scene that is not in the build.
  bool beginLoad(const std::string& scene);
  pf::Task loadAfterWait(std::string scene);
  void show(const pf::Ref<pf::Object>& o, bool on, const char* field);
};
