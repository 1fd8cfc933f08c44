// The home and level screens: the music switch, the store links, the pop-ups, and the
// level choice that makes a fresh copy of a room each time.
#include <gtest/gtest.h>

#include "house/home.h"
#include "house/level.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "platform/services/share.h"
#include "shell/constants.h"
#include "tests/house/house_fixture.h"

namespace {

// Drives the home and level screens through their button handlers and checks what becomes visible,
// audible or recorded. Each test calls open() first, which builds both screens and points them at
// each other: Home's NextScreen is the level screen, and Level's BackScreen is the home screen.
// Both share one loading overlay, so a single visibility check serves either direction. Timed
// changes happen only while run() or frames() advances the engine, so checks placed before such a
// call cover the immediate effects of a press.
class Screens : public HouseTest {
 protected:
  void open() {
    rig([&] {
      pf::Object& h = *homeScreen;
      home = &h.Add<Home>();
      home->NextScreen = backScreen;
      home->BtnSoundOn = node(&h, "BtnSoundOn", {1800, 100}, {150, 150}).Add<pf::Button>().ref<pf::Button>();
      home->BtnSoundOff = node(&h, "BtnSoundOff", {1800, 100}, {150, 150}).Add<pf::Button>().ref<pf::Button>();
      // The two faces lie on the same spot, so just one may be active. The "On" face starts out
      // showing while the music is off.
      home->BtnSoundOff->object()->SetActive(false);
      for (const char* p : {"PanelCongrats", "PanelNotAvailable", "PanelSettings"}) {
        // The nested conditional yields the Home field itself, so the assignment after it fills
        // the field matching p; a name other than the first two would land in PanelSettings.
        pf::Object& panel = node(&h, p, {960, 540}, {900, 600});
        panel.SetActive(false);
        (std::string(p) == "PanelCongrats" ? home->PanelCongrats
         : std::string(p) == "PanelNotAvailable" ? home->PanelNotAvailable
                                                 : home->PanelSettings) = panel.ref();
      }
      // Follows the wiring above, so nothing this activation triggers can meet one of those fields
      // unset.
      homeScreen->SetActive(true);
      pf::Object& l = *backScreen;
      level = &l.Add<Level>();
      level->BackScreen = homeScreen;
      for (int i = 0; i < 2; ++i) {
        pf::Object& tmpl = node(nullptr, "LevelScreens" + std::to_string(i), {960, 540}, {1920, 1080});
        tmpl.SetActive(false);
        // The builder runs after the loop has ended, hence i is captured by value. Each copy
        // starts inactive, with DialogueIndex 1 for the first room and 2 for the second.
        engine->SetPrefab(tmpl, [this, i](pf::Object* parent) -> pf::Object& {
          pf::Object& copy = node(parent, "LevelScreens" + std::to_string(i), {960, 540}, {1920, 1080});
          copy.SetActive(false);
          Room& r = copy.Add<Room>();
          r.DialogueIndex = 1 + i;
          r.Master = node(&copy, "Master", {360, 520}, {600, 300}).ref();
          r.Sweeper = node(&copy, "Sweeper", {1560, 520}, {600, 300}).ref();
          return copy;
        });
        level->LevelScreens.push_back(tmpl.ref());
      }
    });
    home->Loading = loading;
    level->Loading = loading;
  }
  pf::AudioSource* music() { return gv->object()->Get<pf::AudioSource>(); }
  bool faceOn() { return home->BtnSoundOn->object()->activeSelf(); }
  bool faceOff() { return home->BtnSoundOff->object()->activeSelf(); }

  Home* home = nullptr;
  Level* level = nullptr;
};

TEST_F(Screens, TheMusicSwitchTurnsTheMusicOnAndOffAndTwoPressesRestoreBoth) {
  open();
  EXPECT_EQ(spoken().back(), "house_home");
  EXPECT_TRUE(faceOn());
  EXPECT_FALSE(faceOff());
  EXPECT_FALSE(music()->enabled());
  // The same handler serves both directions: this press starts the music, and the next one stops
  // it.
  home->ButtonClick_SoundOff();
  EXPECT_TRUE(faceOff());
  EXPECT_FALSE(faceOn());
  EXPECT_TRUE(music()->enabled());
  EXPECT_TRUE(music()->isPlaying());
  auto fx = effects();
  EXPECT_TRUE(has(fx, "music"));
  home->ButtonClick_SoundOff();
  EXPECT_TRUE(faceOn());
  EXPECT_FALSE(faceOff());
  EXPECT_FALSE(music()->enabled());
  EXPECT_FALSE(music()->isPlaying());
  // The sound effects go on either way.
  home->ButtonClick_Play();
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOBUTTON)));
}

TEST_F(Screens, StoreLinksAreOnlyLoggedAndPopUpsOpenAndCloseTogether) {
  open();
  // The exact comparison below needs a record holding only this test's links.
  pf::clearRecordedLinks();
  home->ButtonClick_RateUs();
  home->ButtonClick_MoreGames();
  EXPECT_EQ(pf::recordedLinks(),
            (std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Pebblemoon"}));
  EXPECT_EQ(effects(), (std::vector<std::string>{clip(2), clip(2)}));
  home->ButtonClick_EarnCoins();
  EXPECT_TRUE(shown(home->PanelNotAvailable));
  home->ButtonClick_Settings();
  EXPECT_TRUE(shown(home->PanelSettings));
  home->ButtonClick_ClosePopups();
  EXPECT_FALSE(shown(home->PanelNotAvailable));
  EXPECT_FALSE(shown(home->PanelSettings));
  EXPECT_FALSE(shown(home->PanelCongrats));
}

TEST_F(Screens, PlayLeadsToTheNextScreenAfterTheWaitAndTheOverlay) {
  open();
  home->ButtonClick_Play();
  // The overlay is up just after 2 s and the screens have swapped 1 s later, which is why other
  // tests run 3.05 s in one go.
  run(2.05);
  EXPECT_TRUE(shown(loading));
  run(1);
  EXPECT_FALSE(shown(homeScreen));
  EXPECT_TRUE(shown(backScreen));
  EXPECT_EQ(spoken().back(), "house_pick_room");
}

TEST_F(Screens, ChoosingALevelStartsAFreshCopyOfItsRoomAtOnce) {
  open();
  backScreen->SetActive(true);
  frames(1);
  level->ButtonClick_SelectLevel(1);
  pf::Object* first = level->levelClone();
  ASSERT_NE(first, nullptr);
  // The Ref turns false once the object is destroyed, so it can be tested later, when the raw
  // pointer would dangle.
  pf::Ref<pf::Object> firstRef = first->ref();
  EXPECT_TRUE(first->activeInHierarchy());  // its room is enabled before the overlay
  EXPECT_FALSE(shown(loading));
  EXPECT_EQ(first->Get<Room>()->Dialogues.size(), 12u);
  EXPECT_EQ(first->parent(), nullptr);
  first->Get<Room>()->ButtonClick_DialogueOk();
  EXPECT_EQ(first->Get<Room>()->DialogueIndex, 2);
  run(3.05);
  EXPECT_FALSE(shown(backScreen));
  // Again: the first copy goes, the new one starts from its first line.
  backScreen->SetActive(true);
  level->ButtonClick_SelectLevel(1);
  pf::Object* second = level->levelClone();
  frames(1);
  EXPECT_FALSE(firstRef);  // gone at the end of the frame
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(second->Get<Room>()->DialogueIndex, 1);
  // The template is inactive and shares its copies' name, so the expected 2 includes it; a
  // leftover first copy would make 3.
  EXPECT_EQ(engine->FindAllNamed("LevelScreens0", true).size(), 2u);  // the template and one copy
}

TEST_F(Screens, ALevelNumberWithoutARoomIsIgnored) {
  open();
  // Levels count from 1 and the list from 0: with two rooms, 0 falls just before the list and 3
  // just past it.
  for (int n : {0, 3, -1}) {
    pf::log::Capture logs;
    level->ButtonClick_SelectLevel(n);
    EXPECT_EQ(level->levelClone(), nullptr) << n;
    EXPECT_TRUE(logs.contains("no room screen")) << n;
  }
}

TEST_F(Screens, SharingFromTheLevelScreenBeforeAnyRoomSharesNothing) {
  open();
  // With no room chosen there is no copy to share, yet the button sound still plays.
  level->ButtonClick_Share();
  EXPECT_TRUE(has(effects(), clip(3)));
  EXPECT_TRUE(pf::recordedShares().empty());
}

TEST_F(Screens, BackGoesHomeWithoutASoundAndLoadSceneLeavesAtOnce) {
  open();
  homeScreen->SetActive(false);
  backScreen->SetActive(true);
  frames(1);
  // Drops the effects heard so far, so the emptiness check covers only the way back.
  effects();
  level->ButtonClick_Back();
  run(3.05);
  EXPECT_TRUE(shown(homeScreen));
  EXPECT_TRUE(effects().empty());
  engine->RegisterScene("Elsewhere", [](pf::Scene&) {});
  level->LoadScene("Elsewhere");
  // The overlay shows within the call itself, while the scene changes on the next frame.
  EXPECT_TRUE(shown(loading));
  frames(1);
  EXPECT_EQ(engine->activeScene().name(), "Elsewhere");
}

}  // namespace
