// The home screen: title, the cottage with the play button on its path, the way back to
// the main menu and the store links on the left, the music switch, settings and coins
// on the right, and the two pop-ups.
#include "house/home.h"
#include "house/house_support.h"
#include "platform/core/engine.h"
#include "scenes/gate.h"
#include "scenes/house/house_setup.h"
#include "shell/constants.h"

namespace housesetup {

void buildHome(HouseBuild& b) {
  pf::Object& s = *b.homeScreen;
  Home& home = s.Add<Home>();
  home.Loading = b.loading;
  home.NextScreen = b.catchScreen;

  art(&s, "HomeTitle", "house/title", {960, 150}, {820, 246});
  pf::Button& play = kit::makeButton(&s, "ButtonClick_Play", {960, 790}, {260, 276}, kit::pictureLook("ui/icon_play"),
                                     kit::call(home, &Home::ButtonClick_Play));

  // The way out of the game: back to the main menu at once.
  kit::homeArrow(&s, [] {
    house::playEffect(Constants1::AUDIOBUTTON);
    pf::Engine::get().LoadScene(SceneNames::MainMenu);
  });
  // The store links wait behind the grown-up gate; its press sounds like the house
  // game's other buttons.
  kit::grownUpGate().pressSound = [] { house::playEffect(Constants1::AUDIOBUTTON); };
  iconButton(&s, "ButtonClick_RateUs", {100, 290}, "ui/icon_rate",
             kit::gated(kit::call(home, &Home::ButtonClick_RateUs)));
  iconButton(&s, "ButtonClick_MoreGames", {100, 480}, "ui/icon_more_apps",
             kit::gated(kit::call(home, &Home::ButtonClick_MoreGames)));

  auto& on = iconButton(&s, "BtnSoundOn", {1800, 100}, "ui/icon_sound_off", kit::call(home, &Home::ButtonClick_SoundOff));
  auto& off = iconButton(&s, "BtnSoundOff", {1800, 100}, "ui/icon_sound_on", kit::call(home, &Home::ButtonClick_SoundOff));
  off.object()->SetActive(false);
  home.BtnSoundOn = on.ref<pf::Button>();
  home.BtnSoundOff = off.ref<pf::Button>();
  iconButton(&s, "ButtonClick_Settings", {1800, 290}, "house/icon_settings", kit::call(home, &Home::ButtonClick_Settings));
  iconButton(&s, "ButtonClick_EarnCoins", {1800, 480}, "house/icon_coins", kit::call(home, &Home::ButtonClick_EarnCoins));

  // Nothing ever shows the congratulations pop-up; it stays an empty panel.
  pf::Object& congrats = kit::node(&s, "PanelCongrats", kit::kCentre, kit::kScreen);
  congrats.SetActive(false);
  home.PanelCongrats = congrats.ref();

  pf::Object& na = popUp(&s, "PanelNotAvailable", "Coming soon!", {1000, 700});
  art(&na, "PanelNotAvailablePicture", "house/coming_soon", {960, 560}, {260, 260});
  auto& naOk = iconButton(&na, "ButtonClick_ClosePopups", {960, 780}, "ui/icon_ok",
                          kit::call(home, &Home::ButtonClick_ClosePopups));
  kit::screenPrompt(&na, "house_coming_soon");
  home.PanelNotAvailable = na.ref();

  pf::Object& settings = popUp(&s, "PanelSettings", "For grown-ups", {1200, 760});
  pf::Text& t = kit::label(&settings, "PanelSettingsText",
                           "Photos of the finished rooms are kept in the game's cache folder. The share "
                           "button copies the last one into the Pictures folder, in \"Market Day\".",
                           {960, 540}, {860, 280}, 38, style::kInk);
  t.outline = 0;
  t.bold = false;
  auto& settingsOk = iconButton(&settings, "ButtonClick_ClosePopups", {960, 800}, "ui/icon_ok",
                                kit::call(home, &Home::ButtonClick_ClosePopups));
  kit::screenPrompt(&settings, "house_grown_ups");
  home.PanelSettings = settings.ref();

  // Play; while a pop-up is open, its OK.
  homeHint(s, *play.object(),
           {{na.ref(), naOk.object()->ref(), "house_coming_soon"},
            {settings.ref(), settingsOk.object()->ref(), "house_grown_ups"}});
}

}  // namespace housesetup
