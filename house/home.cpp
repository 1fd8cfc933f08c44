/*
 * Answers the buttons of the first screen: Play starts a timed screen switch, the store buttons
 * open links, and the others show or hide panels or toggle the music. Showing the screen speaks
 * its prompt and resets the switch, so Play is not blocked by one cut short earlier.
 */
#include "house/home.h"

#include "house/game_variables.h"
#include "platform/services/links.h"
#include "shell/constants.h"

namespace {
pf::Object* faceOf(const pf::Ref<pf::Button>& b) { return b ? b->object() : nullptr; }
}  // namespace

void Home::OnEnable() {
  switch_.reset();
  house::say("house_home");
}

void Home::ButtonClick_Play() {
  house::playEffect(Constants1::AUDIOBUTTON);
  switch_.start(*this, LoadingTime, Loading, object()->ref(), NextScreen);
}

void Home::ButtonClick_RateUs() {
  house::playEffect(Constants1::AUDIOBUTTON);
  pf::openLink(house::kDetailsLink);
}

void Home::ButtonClick_MoreGames() {
  house::playEffect(Constants1::AUDIOBUTTON);
  pf::openLink(house::kDeveloperLink);
}

void Home::ButtonClick_EarnCoins() { house::setShown(PanelNotAvailable, true); }

void Home::ButtonClick_Settings() { house::setShown(PanelSettings, true); }

void Home::ButtonClick_ClosePopups() {
  house::setShown(PanelCongrats, false);
  house::setShown(PanelNotAvailable, false);
  house::setShown(PanelSettings, false);
}

void Home::ButtonClick_SoundOff() {
  pf::Object* onFace = faceOf(BtnSoundOn);
  pf::Object* offFace = faceOf(BtnSoundOff);
  // True while the BtnSoundOff face is shown: the press then stops the music and swaps the faces.
  // Without that face it is false, and the music is switched on.
  bool on = offFace && offFace->activeSelf();
  if (auto* gv = GameVariables::find()) gv->AudioOff(on);
  if (offFace) offFace->SetActive(!on);
  if (onFace) onFace->SetActive(on);
}
