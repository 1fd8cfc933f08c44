// The grown-up gate in front of every way out of the game (the menu's and the house
// game's store links, the privacy page, the video offer, Quit), its questions, and
// classroom mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/input/input.h"
#include "platform/services/ads.h"
#include "platform/services/kiosk.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "scenes/shell/shell_setup.h"
#include "shell/constants.h"
#include "shell/grown_up_gate.h"
#include "shell/privacy_policy_controller.h"
#include "tests/support/game_fixture.h"

namespace {

class Gate : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (!engine->hasScene(SceneNames::Gameplay)) engine->RegisterScene(SceneNames::Gameplay, [](pf::Scene&) {});
  }
  void enter(const std::string& scene, const std::string& taps = "") {
    load(scene);
    frames(1);
    if (!taps.empty()) script(taps);
    sounds();
  }
  GrownUpGate& gate() {
    auto all = engine->FindObjectsOfType<GrownUpGate>(/*includeInactive=*/true);
    EXPECT_EQ(all.size(), 1u) << "one gate a scene";
    return *all.at(0);
  }
  std::vector<pf::Object*> answers() {
    std::vector<pf::Object*> out;
    for (auto& r : gate().answers) out.push_back(r.get());
    return out;
  }
};

// Where each way out is and what passing the gate lets it do; `done` counts how often
// it has happened so far.
struct WayOut {
  std::string button;
  std::string scene;
  std::string before;  // taps that bring the button into view
  bool playsButton;    // the step itself plays its press sound again (the store links)
  std::function<int()> done;
  std::string pressSound = Constants::BUTTON_SOUND;
};

}  // namespace

TEST_F(Gate, EveryWayOutWaitsForTheRightAnswer) {
  pf::log::Capture log;
  const std::vector<WayOut> ways = {
      {"RateUs", SceneNames::MainMenu, "", true,
       [&] { return int(log.count("market://details?id=com.pbm.marketday.shop")); }},
      {"MoreApps", SceneNames::MainMenu, "", true, [] { return int(pf::recordedLinks().size()); }},
      {"OpenUrlPrivacy", SceneNames::MainMenu, "tap ShowPanelCreditsPanel", false,
       [] { return int(pf::recordedLinks().size()); }},
      {"OnClickPrivayButton", SceneNames::Consent, "", false, [] { return int(pf::recordedLinks().size()); }},
      {"OnClickQuitButton", SceneNames::Consent, "", false, [this] { return engine->quitRequested() ? 1 : 0; }},
      // The house game's store links, with the house game's own click.
      {"ButtonClick_RateUs", SceneNames::HouseGame, "", true,
       [&] { return int(log.count("market://details?id=com.pbm.tidynest.home")); }, "Click"},
      {"ButtonClick_MoreGames", SceneNames::HouseGame, "", true, [] { return int(pf::recordedLinks().size()); },
       "Click"},
      // Last: the card it opens stays over every scene until it is closed.
      {"watchVideoBtn", SceneNames::MainMenu, "", false,
       [] {
         auto& c = pf::Ads::calls();
         return int(std::count(c.begin(), c.end(), "rewarded:show"));
       }},
  };
  for (const WayOut& w : ways) {
    SCOPED_TRACE(w.button);
    enter(w.scene, w.before);
    const int before = w.done();
    const std::string tap = "tap " + w.button + "\n";

    // The press sounds and asks; nothing has happened yet.
    script(tap + "expect sound " + w.pressSound +
           "\nexpect visible GrownUpGate\nexpect visible GrownUpGateQuestion\nexpect visible GateClose");
    EXPECT_EQ(w.done(), before);
    EXPECT_TRUE(gate().isOpen());
    EXPECT_EQ(engine->audio().spoken().back(), GrownUpGate::promptFor(gate().first(), gate().second()));

    // Each wrong answer, and the close button, shut the gate and nothing happens.
    for (int i = 0; i < 4; ++i) {
      if (!gate().isOpen()) script(tap);
      if (answers()[size_t(i)]->tag != GrownUpGate::kWrongTag) continue;
      script("tap GateAnswer" + std::to_string(i) + "\nexpect hidden GrownUpGate");
      EXPECT_EQ(engine->audio().spoken().back(), "gate_wrong");
    }
    script(tap + "tap GateClose\nexpect hidden GrownUpGate");
    EXPECT_EQ(w.done(), before);
    EXPECT_FALSE(engine->quitRequested());

    // The right answer runs the button's own step, its sound included.
    script(tap);
    sounds();
    script("tap tag:GateRight\nexpect hidden GrownUpGate");
    EXPECT_EQ(w.done(), before + 1);
    EXPECT_EQ(played(w.pressSound), w.playsButton);
    engine->cancelQuit();  // the next way out starts afresh
  }
}

TEST_F(Gate, QuestionIsAMultiplicationWithOneRightAnswerInFour) {
  enter(SceneNames::MainMenu);
  std::set<std::pair<int, int>> asked;
  for (int n = 0; n < 300; ++n) {
    script("tap MoreApps");
    GrownUpGate& g = gate();
    const int a = g.first(), b = g.second();
    asked.insert({a, b});
    ASSERT_GE(a, GrownUpGate::kMinFactor);
    ASSERT_LE(b, GrownUpGate::kMaxFactor);
    std::set<std::string> shown;
    int right = 0;
    for (size_t i = 0; i < g.answers.size(); ++i) {
      const std::string text = g.answerLabels[i]->text;
      shown.insert(text);
      if (g.answers[i]->tag == GrownUpGate::kRightTag) {
        ++right;
        EXPECT_EQ(text, std::to_string(a * b));
      } else {
        EXPECT_EQ(g.answers[i]->tag, GrownUpGate::kWrongTag);
        EXPECT_GT(std::stoi(text), 0);
      }
    }
    ASSERT_EQ(right, 1);
    ASSERT_EQ(shown.size(), 4u) << "four different numbers";
    // Written in words, so that the digits on the buttons cannot be matched by shape.
    const std::string q = g.question->text;
    EXPECT_EQ(q.find_first_of("0123456789"), std::string::npos) << q;
    EXPECT_NE(q.find(" times "), std::string::npos) << q;
    script("tap GateClose");
  }
  EXPECT_GT(asked.size(), 30u) << "the questions vary";
  // Every question can be read out.
  for (int a = GrownUpGate::kMinFactor; a <= GrownUpGate::kMaxFactor; ++a)
    for (int b = GrownUpGate::kMinFactor; b <= GrownUpGate::kMaxFactor; ++b)
      EXPECT_TRUE(std::filesystem::exists(pf::Resources::root() / "voice" / (GrownUpGate::promptFor(a, b) + ".wav")))
          << a << "x" << b;
  EXPECT_TRUE(std::filesystem::exists(pf::Resources::root() / "voice" / "gate_wrong.wav"));
}

// Opened over the credits panel, the gate is on top: its buttons take the taps and
// are big enough for a finger.
TEST_F(Gate, PanelIsOnTopWithBigButtons) {
  enter(SceneNames::MainMenu, "tap ShowPanelCreditsPanel\ntap OpenUrlPrivacy");
  std::vector<pf::Object*> buttons = answers();
  buttons.push_back(engine->Find("GateClose"));
  for (pf::Object* b : buttons) {
    ASSERT_TRUE(b);
    const pf::Rect r = b->worldRect();
    EXPECT_GE(std::min(r.w, r.h), 120.f) << b->name;
    pf::Object* hit = engine->input().hitTest(r.center());
    while (hit && hit != b) hit = hit->parent();
    EXPECT_EQ(hit, b) << b->name << " is covered";
  }
  EXPECT_TRUE(visible("GrownUpGatePicture"));
}

// Classroom mode: Quit is not there, and a link that passes the gate is only logged.
TEST_F(Gate, ClassroomModeHidesQuitAndKeepsEveryLinkIn) {
  pf::kiosk::enable(true);
  std::vector<std::string> opened;
  pf::setLinkLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  pf::log::Capture log;
  enter(SceneNames::Consent);
  EXPECT_FALSE(visible("OnClickQuitButton"));
  script("tap OnClickPrivayButton\ntap tag:GateRight");
  engine->FindObjectOfType<PrivacyPolicyController>()->OnClickQuitButton();
  EXPECT_FALSE(engine->quitRequested());
  enter(SceneNames::MainMenu);
  script("tap RateUs\ntap tag:GateRight\ntap MoreApps\ntap tag:GateRight");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.count("link not opened (classroom mode)"), 3u);
  EXPECT_TRUE(log.contains("developer?id=PebbleMoon"));
  pf::kiosk::enable(false);
}
