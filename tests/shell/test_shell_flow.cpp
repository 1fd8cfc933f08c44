// The way from app start to a game: consent (first launch and later ones, damaged
// preferences, the privacy link), the splash's waits and the mend for a consent screen
// that is last in the build.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/prefs.h"
#include "platform/services/links.h"
#include "platform/services/paths.h"
#include "platform/ui/sprite.h"
#include "platform/services/log.h"
#include "scenes/shell/shell_setup.h"
#include "shell/constants.h"
#include "shell/privacy_policy_controller.h"
#include "tests/support/game_fixture.h"

namespace {

class ShellFlow : public GameFixture {
 protected:
  std::string scene() { return engine->activeScene().name(); }
  bool spoken(const std::string& id) {
    auto& s = engine->audio().spoken();
    return std::find(s.begin(), s.end(), id) != s.end();
  }
};

TEST_F(ShellFlow, FirstLaunchShowsConsentThenSplashThenMenu) {
  load(SceneNames::Consent);
  run(2);
  EXPECT_EQ(scene(), SceneNames::Consent) << "the consent screen waits for the grown-up";
  EXPECT_TRUE(visible("OnClickContinueButton"));
  EXPECT_TRUE(spoken("welcome"));
  script("tap OnClickContinueButton\nexpect scene Splash\nexpect pref PolicyAgreed 1");
  // 3 s and then LoadingTime (2 s), on game time.
  run(4.9);
  EXPECT_EQ(scene(), SceneNames::Splash);
  run(0.2);
  EXPECT_EQ(scene(), SceneNames::MainMenu);
}

TEST_F(ShellFlow, LaterLaunchesPassStraightThrough) {
  pf::Prefs::instance().SetInt("PolicyAgreed", 1);
  load(SceneNames::Consent);
  frames(1);
  EXPECT_EQ(scene(), SceneNames::Splash);
  EXPECT_FALSE(spoken("welcome")) << "a screen that is passed through says nothing";
}

// The store gives the default for a value of the wrong type, so none of these counts as
// having agreed.
TEST_F(ShellFlow, DamagedConsentValueShowsTheScreenAgain) {
  struct Case {
    const char* what;
    std::function<void(pf::Prefs&)> store;
  };
  const Case cases[] = {
      {"text \"1\"", [](pf::Prefs& p) { p.SetString("PolicyAgreed", "1"); }},
      {"garbage text", [](pf::Prefs& p) { p.SetString("PolicyAgreed", "\x01yes\xff"); }},
      {"another number", [](pf::Prefs& p) { p.SetInt("PolicyAgreed", 2); }},
      {"negative", [](pf::Prefs& p) { p.SetInt("PolicyAgreed", -1); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::Prefs::instance().DeleteAll();
    c.store(pf::Prefs::instance());
    load(SceneNames::Consent);
    frames(2);
    EXPECT_EQ(scene(), SceneNames::Consent);
    EXPECT_TRUE(visible("OnClickContinueButton"));
  }
}

TEST_F(ShellFlow, PrivacyButtonOpensTheShippedStatement) {
  std::vector<std::string> opened;
  pf::setLinkLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  load(SceneNames::Consent);
  frames(1);
  auto* ctl = engine->FindObjectOfType<PrivacyPolicyController>();
  ASSERT_TRUE(ctl);
  const std::string suffix = "/privacy/privacy.html";
  EXPECT_EQ(ctl->PrivacyPolicyLink.rfind("file://", 0), 0u);
  EXPECT_EQ(ctl->PrivacyPolicyLink.substr(ctl->PrivacyPolicyLink.size() - suffix.size()), suffix);
  EXPECT_EQ(pf::classifyLink(ctl->PrivacyPolicyLink), pf::LinkKind::ShippedFile)
      << "res/" << scenes::shell::kPrivacyPage << " must ship under the resource root";
  script("tap OnClickPrivayButton\ntap tag:GateRight");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], ctl->PrivacyPolicyLink);
  EXPECT_EQ(scene(), SceneNames::Consent) << "reading the statement does not accept it";
  EXPECT_FALSE(pf::Prefs::instance().HasKey("PolicyAgreed"));
}

TEST_F(ShellFlow, QuitButtonQuits) {
  load(SceneNames::Consent);
  frames(1);
  script("tap OnClickQuitButton\ntap tag:GateRight");
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_FALSE(pf::Prefs::instance().HasKey("PolicyAgreed"));
}

TEST_F(ShellFlow, SplashWaitsOnGameTime) {
  load(SceneNames::Splash);
  engine->timeScale = 0.5f;
  run(9.8);
  EXPECT_EQ(scene(), SceneNames::Splash);
  run(0.4);
  EXPECT_EQ(scene(), SceneNames::MainMenu);
}

// Built on its own engine: the consent screen is the last scene of the build.
TEST_F(ShellFlow, ConsentLastInBuildGoesToTheMenu) {
  engine.reset();
  engine = std::make_unique<pf::Engine>();
  engine->RegisterScene(SceneNames::MainMenu, [](pf::Scene&) {});
  engine->RegisterScene(SceneNames::Consent, scenes::shell::buildConsent);
  pf::log::Capture log;
  load(SceneNames::Consent);
  frames(1);
  script("tap OnClickContinueButton");
  EXPECT_EQ(scene(), SceneNames::MainMenu);
  EXPECT_TRUE(log.contains("no scene after build index 1"));

  // And the same on a later launch.
  load(SceneNames::Consent);
  frames(1);
  EXPECT_EQ(scene(), SceneNames::MainMenu);
}

}  // namespace
