// Home: the house game's first screen. Play leads to the screen wired as next; the
// store links, the music switch and two small pop-ups (not available, settings) sit
// around it.
#pragma once
#include "house/house_support.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class Home : public pf::Component {
  PF_COMPONENT(Home)
 public:
  float LoadingTime = 2;
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> PreviousScreen;  // not read
  pf::Ref<pf::Object> NextScreen;
  pf::Ref<pf::Object> PanelCongrats, PanelNotAvailable, PanelSettings;
  pf::Ref<pf::Text> TotalCoins;  // not read
  pf::Ref<pf::Button> BtnSoundOn, BtnSoundOff;  // the two faces of the music switch

  void OnEnable() override;

  void Initialize() {}
  void ButtonClick_Play();
  void ButtonClick_RateUs();
  void ButtonClick_MoreGames();
  void ButtonClick_EarnCoins();
  void ButtonClick_SoundOff();
  void ButtonClick_Settings();
  void ButtonClick_ClosePopups();

 private:
  int ButtonIndex = 3;  // not read
  house::ScreenSwitch switch_;
};
