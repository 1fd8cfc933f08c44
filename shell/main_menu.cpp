#include "shell/main_menu.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "shell/audio_manager.h"
#include "shell/background_music.h"
#include "shell/constants.h"

void MainMenu::show(const pf::Ref<pf::Object>& o, bool on, const char* field) {
  if (auto* obj = o.get())
    obj->SetActive(on);
  else
    pf::log::warn(std::string("MainMenu: no ") + field + " object");
}

void MainMenu::Start() {
  // A mall mode panel stops game time; every game reached from here waits on game
  // time, so the hub puts it back.
  pf::Engine::get().timeScale = 1;
  pf::Object* tagged = pf::FindWithTag("SoundManager");
  SoundManager* sm = tagged ? tagged->Get<SoundManager>() : nullptr;
  if (sm && sm->standingDown()) sm = nullptr;
  if (!sm) {
    // The tagged object may be a duplicate that stood down; the live manager plays.
    for (auto* m : pf::Engine::get().FindObjectsOfType<SoundManager>())
      if (!m->standingDown()) {
        sm = m;
        break;
      }
  }
  mSoundManager = sm ? sm->ref<SoundManager>() : pf::Ref<SoundManager>();
  if (auto* m = mSoundManager.get()) {
    m->setMenuClip();
    m->playAudio();
  } else {
    pf::log::warn("MainMenu: no SoundManager in the scene; no music");
  }
  show(loadingPanel, false, "loadingPanel");
  show(soundOff, false, "soundOff");
  BackgroundMusic::switchedOn = true;  // the menu's music plays again
  pf::Engine::get().audio().say("menu");
}

bool MainMenu::beginLoad(const std::string& scene) {
  if (!pf::Engine::get().hasScene(scene)) {
    pf::log::warn("MainMenu: scene '" + scene + "' is not in the build; staying on the menu");
    show(loadingPanel, false, "loadingPanel");
    return false;
  }
  show(loadingPanel, true, "loadingPanel");
  return true;
}

void MainMenu::PlayBtn() {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  if (!beginLoad(Constants::GAME_PLAY)) return;
  pf::Ads::HideBanner();
  StartCoroutine(loadAfterWait(Constants::GAME_PLAY));
}

void MainMenu::LoadScene(const std::string& scene) {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  if (!beginLoad(scene)) return;
  pf::Ads::HideBanner();
  pf::Ads::ShowInterstitial(pf::Ads::Interstitial::BeforeGameplay);
  StartCoroutine(loadAfterWait(scene));
}

pf::Task MainMenu::loadAfterWait(std::string scene) {
  // A second press during the wait starts a second wait; the first load to come due
  // wins because the menu and its sequences end with the scene.
  co_await pf::WaitRealtime(kLoadWait);
  if (!pf::Engine::get().LoadScene(scene)) show(loadingPanel, false, "loadingPanel");
}

void MainMenu::ShowPanel(pf::Object* panel) {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  if (panel)
    panel->SetActive(true);
  else
    pf::log::warn("MainMenu: ShowPanel without a panel");
}

void MainMenu::HidePanel(pf::Object* panel) {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  if (panel)
    panel->SetActive(false);
  else
    pf::log::warn("MainMenu: HidePanel without a panel");
}

void MainMenu::RateUs() {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  pf::openLink(kRateUsLink);
}

void MainMenu::MoreApps() {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  pf::openLink(kMoreAppsLink);
}

void MainMenu::SoundOn() {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  show(soundOn, false, "soundOn");
  show(soundOff, true, "soundOff");
  BackgroundMusic::switchedOn = false;
  if (auto* m = mSoundManager.get()) m->stopAudio();
}

void MainMenu::SoundOff() {
  AudioManager::playIn(Constants::BUTTON_SOUND);
  show(soundOn, true, "soundOn");
  show(soundOff, false, "soundOff");
  BackgroundMusic::switchedOn = true;
  if (auto* m = mSoundManager.get()) m->playAudio();
}
