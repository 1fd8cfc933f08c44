// The main menu: music and its switch, the loads with their adverts and waits, the game
// buttons that follow the build, the store links, the watch-a-video offer and the
// credits panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/links.h"
#include "platform/services/paths.h"
#include "platform/ui/sprite.h"
#include "platform/services/log.h"
#include "platform/ui/particles.h"
#include "platform/ui/text.h"
#include "scenes/registry.h"
#include "scenes/registry.h"
#include "scenes/shell/shell_setup.h"
#include "shell/constants.h"
#include "shell/corvin_script.h"
#include "shell/main_menu.h"
#include "shell/rewarder_ad.h"
#include "shell/sound_manager.h"
#include "tests/support/game_fixture.h"

namespace {

class Menu : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The games may not be in this build yet; an empty stand-in is enough to leave to.
    stub(SceneNames::Gameplay);
  }
  void stub(const std::string& name) {
    if (!engine->hasScene(name)) engine->RegisterScene(name, [](pf::Scene&) {});
  }
  void enter() {
    load(SceneNames::MainMenu);
    frames(1);
    sounds();
  }
  std::string scene() { return engine->activeScene().name(); }
  SoundManager* music() { return engine->FindObjectOfType<SoundManager>(); }
  int calls(const std::string& what) {
    auto& c = pf::Ads::calls();
    return int(std::count(c.begin(), c.end(), what));
  }
};

TEST_F(Menu, ArrivalPlaysTheMusicAndShowsTheSwitchOn) {
  load(SceneNames::MainMenu);
  frames(1);
  EXPECT_TRUE(played("MenuMusic"));
  ASSERT_TRUE(music());
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_TRUE(visible("soundOn"));
  EXPECT_FALSE(visible("soundOff"));
  EXPECT_FALSE(visible("loadingPanel"));
  EXPECT_FALSE(visible("CreditsPanel"));
  auto& said = engine->audio().spoken();
  EXPECT_NE(std::find(said.begin(), said.end(), "menu"), said.end());
  auto* fx = find("particle")->Get<pf::ParticleBurst>();
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(Menu, MusicSwitch) {
  enter();
  script("tap soundOn\nexpect sound Button\nexpect visible soundOff\nexpect hidden soundOn");
  EXPECT_FALSE(music()->isPlaying());
  script("tap soundOff\nexpect sound Button\nexpect visible soundOn\nexpect hidden soundOff");
  EXPECT_TRUE(music()->isPlaying());
}

TEST_F(Menu, MusicIsBackOnAfterAGame) {
  enter();
  script("tap soundOn\ntap PlayBtn\nwait 4.1\nexpect scene Gameplay");
  engine->LoadScene(SceneNames::MainMenu);
  frames(2);
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_TRUE(visible("soundOn"));
  EXPECT_FALSE(visible("soundOff"));
}

// A mall mode panel stops game time; arriving at the hub must not leave it stopped.
TEST_F(Menu, ArrivalRestartsGameTime) {
  engine->timeScale = 0;
  enter();
  EXPECT_EQ(engine->timeScale, 1.f);
}

TEST_F(Menu, PlayHidesTheBannerWithoutAnAdvertAndLoadsTheMallAfterFourSeconds) {
  enter();
  script("tap PlayBtn\nexpect sound Button\nexpect visible loadingPanel");
  EXPECT_EQ(calls("banner:hide"), 1);
  EXPECT_EQ(calls("interstitial:before"), 0);
  // The wait is real time: it runs on with game time stopped.
  engine->timeScale = 0;
  run(3.8);
  EXPECT_EQ(scene(), SceneNames::MainMenu);
  run(0.3);
  EXPECT_EQ(scene(), SceneNames::Gameplay);
}

TEST_F(Menu, GameButtonsFollowTheBuild) {
  // Two games that registered a menu entry: the first with its scene in the build, the
  // second without.
  scenes::addMenuGame({"TestGameOne", "games/garage", "One"});
  scenes::addMenuGame({"TestGameTwo", "games/house", "Two"});
  const auto& games = scenes::menuGames();
  ASSERT_GE(games.size(), 2u);
  stub(games[0].scene);
  bool secondPresent = engine->hasScene(games[1].scene);
  enter();
  EXPECT_TRUE(visible(scenes::gameButtonName(games[0].scene)));
  EXPECT_EQ(visible(scenes::gameButtonName(games[1].scene)), secondPresent);
  EXPECT_EQ(scenes::gameButtonName("LevelSelection 1"), "LoadSceneLevelSelection1");

  script("tap " + scenes::gameButtonName(games[0].scene) + "\nexpect sound Button\nexpect visible loadingPanel");
  EXPECT_EQ(calls("banner:hide"), 1);
  EXPECT_EQ(calls("interstitial:before"), 1);
  run(3.9);
  EXPECT_EQ(scene(), SceneNames::MainMenu);
  run(0.2);
  EXPECT_EQ(scene(), games[0].scene);
}

// However many games register, their buttons and the mall's share one row on the
// screen: big enough to touch, clear of each other, of their captions and of the
// buttons in the corners.
TEST_F(Menu, OneToFiveGamesFitInTheRow) {
  const char* pictures[] = {"games/garage", "games/house", "games/puzzle", "games/dress_counter", "games/mall"};
  const std::vector<std::string> corners = {"RateUs", "MoreApps", "ShowPanelCreditsPanel", "soundOn", "videoPanel"};
  // The games of this build are in the row already; stand-ins fill it up to five.
  std::vector<std::string> tiles = {"PlayBtn"};
  for (const auto& g : scenes::menuGames())
    if (engine->hasScene(g.scene)) tiles.push_back(scenes::gameButtonName(g.scene));
  for (int n = int(tiles.size()); n <= 5; ++n) {
    SCOPED_TRACE(std::to_string(n) + " games");
    const std::string scene = "TestGame" + std::to_string(n);
    stub(scene);
    scenes::addMenuGame({scene, pictures[n - 1], "Game " + std::to_string(n)});
    tiles.push_back(scenes::gameButtonName(scene));
    enter();

    std::vector<pf::Rect> taken;
    for (const auto& name : corners) taken.push_back(find(name)->worldRect());
    for (const auto& name : tiles) {
      ASSERT_TRUE(visible(name)) << name;
      const pf::Rect r = find(name)->worldRect();
      const pf::Rect caption = find(name + "Caption")->worldRect();
      EXPECT_GE(std::min(r.w, r.h), 120) << name;
      EXPECT_GE(r.x, 40) << name;
      EXPECT_LE(r.x + r.w, 1880) << name;
      for (const pf::Rect& other : taken) {
        EXPECT_FALSE(r.overlaps(other)) << name;
        EXPECT_FALSE(caption.overlaps(other)) << name << " caption";
      }
      taken.push_back(r);
      taken.push_back(caption);
    }
    // The row is centred: its ends are as far from the screen's edges.
    float lo = 1920, hi = 0;
    for (const auto& name : tiles) {
      const pf::Rect r = find(name)->worldRect();
      lo = std::min(lo, r.x);
      hi = std::max(hi, r.x + r.w);
    }
    EXPECT_NEAR(lo, 1920 - hi, 1);
  }
  script("tap " + tiles.back() + "\nexpect visible loadingPanel\nwait 4.1\nexpect scene TestGame5");
}

TEST_F(Menu, UnknownSceneLeavesTheMenuAsItWas) {
  enter();
  pf::log::Capture log;
  auto* menu = engine->FindObjectOfType<MainMenu>();
  menu->LoadScene("NoSuchGame");
  EXPECT_TRUE(log.contains("NoSuchGame"));
  EXPECT_FALSE(visible("loadingPanel"));
  EXPECT_EQ(calls("interstitial:before"), 0);
  run(5);
  EXPECT_EQ(scene(), SceneNames::MainMenu);
  EXPECT_TRUE(visible("PlayBtn"));
}

// Two presses during the wait start two waits; the first load wins and the second wait
// ends with the menu.
TEST_F(Menu, FirstOfTwoPendingLoadsWins) {
  stub("Other");
  enter();
  auto* menu = engine->FindObjectOfType<MainMenu>();
  menu->PlayBtn();
  run(1);
  menu->LoadScene("Other");
  run(3.1);
  EXPECT_EQ(scene(), SceneNames::Gameplay);
  run(2);
  EXPECT_EQ(scene(), SceneNames::Gameplay);
}

TEST_F(Menu, LoadingPanelSwallowsTaps) {
  enter();
  script("tap PlayBtn\ntap RateUs\ntap soundOn");
  EXPECT_EQ(pf::recordedLinks().size(), 0u);
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(calls("banner:hide"), 1);
}

TEST_F(Menu, StoreLinks) {
  std::vector<std::string> opened;
  pf::setLinkLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  enter();
  pf::log::Capture log;
  // On the desktop a market link has no handler: logged in full, nothing opened.
  script("tap RateUs\ntap tag:GateRight\nexpect sound Button");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.contains("market://details?id=com.pbm.marketday.shop"));
  script("tap MoreApps\ntap tag:GateRight\nexpect sound Button");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/developer?id=PebbleMoon");
}

TEST_F(Menu, WatchVideoButtonFollowsTheStoredReward) {
  struct Case {
    const char* what;
    std::function<void(pf::Prefs&)> store;
    bool shown;
  };
  const Case cases[] = {
      {"absent", [](pf::Prefs&) {}, true},
      {"rewarded", [](pf::Prefs& p) { p.SetInt("UnlockCity2", 1); }, false},
      {"text \"1\"", [](pf::Prefs& p) { p.SetString("UnlockCity2", "1"); }, true},
      {"another number", [](pf::Prefs& p) { p.SetInt("UnlockCity2", 5); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::Prefs::instance().DeleteAll();
    c.store(pf::Prefs::instance());
    enter();
    EXPECT_EQ(visible("watchVideoBtn"), c.shown);
  }
}

TEST_F(Menu, RewardHidesTheOfferAtOnce) {
  enter();
  pf::log::Capture log;
  script("tap watchVideoBtn\ntap tag:GateRight\nexpect visible CloseAd\ntap CloseAd\nexpect hidden watchVideoBtn\n"
         "expect hidden videoPanel\nexpect pref UnlockCity2 1");
  EXPECT_EQ(calls("rewarded:show"), 1);
  EXPECT_TRUE(log.contains("Reward Given"));
  EXPECT_EQ(scene(), SceneNames::MainMenu);
  // A later arrival keeps it hidden.
  enter();
  EXPECT_FALSE(visible("watchVideoBtn"));
}

// Rewarder_Ad listens only while enabled: a reward reported after the menu has gone
// touches nothing.
TEST_F(Menu, RewardAfterLeavingTheMenuIsNotHeard) {
  enter();
  script("tap watchVideoBtn\ntap tag:GateRight");
  load(SceneNames::Splash);
  frames(1);
  pf::log::Capture log;
  script("tap CloseAd");
  EXPECT_FALSE(log.contains("Reward Given"));
  EXPECT_FALSE(pf::Prefs::instance().HasKey("UnlockCity2"));
}

TEST_F(Menu, CreditsPanelShowsTheLicencesInPages) {
  enter();
  script("tap ShowPanelCreditsPanel\nexpect sound Button\nexpect visible CreditsPanel\nexpect visible CreditsText");
  auto* text = find("CreditsText")->Get<pf::Text>();
  EXPECT_FALSE(text->text.empty());
  script("tap NextPage\ntap PreviousPage\ntap HidePanelCreditsPanel\nexpect sound Button\nexpect hidden CreditsPanel");
  EXPECT_TRUE(visible("PlayBtn"));
}

TEST_F(Menu, CreditsPrivacyButtonOpensTheShippedStatement) {
  std::vector<std::string> opened;
  pf::setLinkLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  enter();
  script("tap ShowPanelCreditsPanel\ntap OpenUrlPrivacy\ntap tag:GateRight");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], scenes::shell::privacyLink());
}

// The menu's Start runs before the music manager's here: the music still plays.
TEST_F(Menu, MusicPlaysWhenTheMenuStartsFirst) {
  engine->RegisterScene("MenuFirst", [](pf::Scene&) {
    auto& m = pf::Engine::get().Create("Menu").Add<MainMenu>();
    (void)m;
    auto& o = pf::Engine::get().Create("Music");
    o.tag = "SoundManager";
    o.Add<pf::AudioSource>().loop = true;
    auto c = std::make_shared<pf::AudioClip>();
    c->name = "tune";
    c->length = 30;
    o.Add<SoundManager>().Menu = c;
  });
  load("MenuFirst");
  frames(1);
  EXPECT_TRUE(played("tune"));
  EXPECT_TRUE(engine->FindObjectOfType<SoundManager>()->isPlaying());
}

// A menu with none of its objects wired logs and carries on.
TEST_F(Menu, MissingObjectsAreQuiet) {
  engine->RegisterScene("BareMenu", [](pf::Scene&) {
    auto& o = pf::Engine::get().Create("Menu");
    o.Add<MainMenu>();
    o.Add<CorvinScript>();
    o.Add<Rewarder_Ad>();
  });
  pf::log::Capture log;
  load("BareMenu");
  frames(1);
  auto* menu = engine->FindObjectOfType<MainMenu>();
  menu->SoundOn();
  menu->SoundOff();
  menu->ShowPanel(nullptr);
  engine->FindObjectOfType<Rewarder_Ad>()->onReward(true);
  EXPECT_EQ(pf::Prefs::instance().GetInt("UnlockCity2"), 1) << "the reward is kept without its button";
  menu->PlayBtn();
  run(4.1);
  EXPECT_TRUE(log.contains("no particle effect"));
  EXPECT_TRUE(log.contains("watch-a-video offer is not in the scene"));
  EXPECT_TRUE(log.contains("no SoundManager"));
  EXPECT_TRUE(log.contains("no AudioManager"));
  EXPECT_EQ(scene(), SceneNames::Gameplay);
}

}  // namespace
