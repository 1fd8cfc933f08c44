// The other shared screen pieces: a prompt waits for a sound effect that starts with it,
// the celebration ends within its time and leaves the bounced object as it was, and the
// home arrow is a real picture button in the corner.
#include <gtest/gtest.h>

#include "platform/services/random.h"
#include "platform/ui/particles.h"
#include "scenes/screen_kit.h"
#include "tests/shell/screen_lab.h"

namespace {

// Drives the audio prompts, the celebration and the home arrow on a ScreenLab engine, stepping it
// with run and frames and then reading the state back. SetUp opens an empty lab scene, which is
// enough for the prompt tests; tests that need objects call lab again with their own builder. The
// prompt tests judge by voiceStarts what really began to sound, and clear card->started first
// where earlier voices would otherwise count.
class Pieces : public ScreenLab {
 public:
  void SetUp() override {
    ScreenLab::SetUp();
    lab([] {});
  }
  pf::AudioSystem& audio() { return engine->audio(); }
  // Records the button sound directly, so a test chooses the exact frame it falls in without
  // building or tapping a button.
  void effect() { audio().record("Button", "Button"); }
};

TEST_F(Pieces, APromptStartsAfterAnEffectThatStartsWithIt) {
  struct Case {
    const char* what;
    std::function<void(Pieces&)> ask;  // within one frame
    bool delayed;
  };
  const Case cases[] = {
      {"alone", [](Pieces& t) { t.audio().say("well_done"); }, false},
      {"effect first", [](Pieces& t) { t.effect(); t.audio().say("well_done"); }, true},
      {"effect after, same frame", [](Pieces& t) { t.audio().say("well_done"); t.effect(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(1);  // well away from the last case's effect
    card->started.clear();
    c.ask(*this);
    frames(1);
    if (!c.delayed) {
      EXPECT_EQ(voiceStarts(), std::vector<std::string>{"well_done"});
      continue;
    }
    EXPECT_TRUE(voiceStarts().empty());
    EXPECT_EQ(audio().waitingPrompt(), "well_done");
    // The tolerance leaves room for the frame that has already passed since the prompt was asked
    // for.
    EXPECT_NEAR(*engine->secondsUntilDue(), pf::AudioSystem::kAfterEffect, 0.02) << "the window wakes for it";
    // The two runs bracket the delay: still silent just under 0.05 s short of it, spoken about
    // 0.05 s past it.
    run(pf::AudioSystem::kAfterEffect - 0.05);
    EXPECT_TRUE(voiceStarts().empty());
    run(0.1);
    EXPECT_EQ(voiceStarts(), std::vector<std::string>{"well_done"});
  }
}

TEST_F(Pieces, AnEffectWellBeforeDoesNotHoldThePromptAndANewPromptReplacesAWaitingOne) {
  effect();
  run(0.5);
  card->started.clear();
  audio().say("try_again");
  frames(1);
  EXPECT_EQ(voiceStarts(), std::vector<std::string>{"try_again"});

  run(1);
  card->started.clear();
  effect();
  audio().say("try_again");
  frames(1);
  // The waiting prompt is replaced, not queued behind the new one, so try_again is never heard.
  audio().say("well_done");  // while the first still waits
  run(1);
  EXPECT_EQ(voiceStarts(), std::vector<std::string>{"well_done"});
  EXPECT_EQ(audio().spoken().back(), "well_done");
}

TEST_F(Pieces, AFollowingPromptWaitsForTheOneSpeaking) {
  audio().say("pay_bill");
  audio().sayNext("amount_10");
  frames(1);
  EXPECT_EQ(voiceStarts(), std::vector<std::string>{"pay_bill"});
  // Measured from the recording itself, so the test still holds when the voice file is replaced by
  // a longer or shorter one.
  const double length = *pf::wavLength((pf::Resources::root() / "voice" / "pay_bill.wav").string());
  run(length - 0.1);
  EXPECT_EQ(voiceStarts().size(), 1u);
  run(0.2);
  EXPECT_EQ(voiceStarts(), (std::vector<std::string>{"pay_bill", "amount_10"}));
  // Nothing speaking: it starts at once; a say() drops what was to follow.
  run(3);
  card->started.clear();
  audio().sayNext("amount_5");
  audio().sayNext("amount_6");
  // All three calls fall in one frame, so even amount_5, which had nothing to wait for, is dropped
  // before it sounds.
  audio().say("try_again");
  run(3);
  EXPECT_EQ(voiceStarts(), std::vector<std::string>{"try_again"});
}

TEST_F(Pieces, MutedPromptsNeverStart) {
  audio().setMuted(true);
  // The effect would make an unmuted prompt wait, so this covers the held path as well as the
  // direct one.
  effect();
  audio().say("well_done");
  run(1);
  EXPECT_TRUE(voiceStarts().empty());
  EXPECT_TRUE(audio().waitingPrompt().empty());
}

TEST_F(Pieces, ACelebrationEndsInItsTimeWithTheBouncedObjectAtRest) {
  Celebration* party = nullptr;
  pf::Object* car = nullptr;
  lab([&] {
    pf::Object& screen = kit::node(nullptr, "PartyScreen", kit::kCentre, kit::kScreen);
    car = &box("Car", {470, 770}, &screen);
    // A resting scale other than 1 shows that the celebration restores the object's own scale
    // rather than resetting it to 1.
    car->localScale = {0.8f, 0.8f, 1};
    party = &kit::celebration(&screen, "Party", {470, 700});
  });
  party->play(car, 1.2f);
  run(0.3);
  EXPECT_TRUE(party->playing());
  EXPECT_GT(car->localScale.x, 0.8f) << "the car bounces";
  size_t flying = 0;
  std::vector<pf::ParticleBurst*> bursts;
  party->object()->GetAllInChildren(bursts);
  ASSERT_EQ(bursts.size(), 2u) << "confetti and stars";
  for (auto* b : bursts) {
    EXPECT_FALSE(b->particles().empty());
    flying += b->particles().size();
  }
  EXPECT_GT(flying, 20u);
  // Brings the total to 1.3 s, just past the 1.2 s asked for.
  run(1.0);
  EXPECT_FALSE(party->playing()) << "over within its 1.2 s";
  EXPECT_FLOAT_EQ(car->localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(car->localScale.y, 0.8f);
  EXPECT_FALSE(engine->animating()) << "and the screen settles after it";

  // A long closing wait still gets a short burst; hiding it ends it at once.
  party->play(car, 30);
  // The 30 s request is cut to kLongest, so a moment past that is enough to see it end.
  run(Celebration::kLongest + 0.1);
  EXPECT_FALSE(party->playing());
  party->play(car, 2);
  run(0.2);
  // Hidden 0.2 s into a 2 s party. No frame runs before the checks, so the hiding itself must stop
  // the party and put the scale back.
  party->object()->SetActive(false);
  EXPECT_FALSE(party->playing());
  EXPECT_FLOAT_EQ(car->localScale.x, 0.8f);
}

TEST_F(Pieces, ACelebrationLeavesTheGamesRandomDrawsAsTheyWere) {
  Celebration* party = nullptr;
  lab([&] { party = &kit::celebration(nullptr, "Party", kit::kCentre); });
  pf::Random::Seed(7);
  // The first draw after this seed is the yardstick. If the celebration drew from the same
  // generator, the draw after it would differ, and a game's random choices would depend on whether
  // a party had played.
  const uint32_t expected = pf::Random::NextU32();
  pf::Random::Seed(7);
  // A celebration with no object to bounce is allowed.
  party->play(nullptr, 1);
  run(1.2);
  EXPECT_EQ(pf::Random::NextU32(), expected);
}

TEST_F(Pieces, TheHomeArrowIsAPictureButtonInTheTopLeftCorner) {
  int left = 0;
  lab([&] {
    pf::Object& screen = kit::node(nullptr, "ArrowScreen", kit::kCentre, kit::kScreen);
    kit::homeArrow(&screen, [&] { ++left; });
  });
  pf::Object* arrow = find("LeaveStore");
  ASSERT_NE(arrow, nullptr);
  pf::Rect r = arrow->worldRect();
  // The shorter side is the one that must reach the touch minimum.
  EXPECT_GE(std::min(r.w, r.h), style::kMinTouch);
  EXPECT_LT(r.x + r.w, 300);
  EXPECT_LT(r.y + r.h, 300);
  ASSERT_NE(arrow->Get<pf::Image>(), nullptr);
  EXPECT_FALSE(arrow->Get<pf::Image>()->sprite == nullptr) << "a real picture";
  script("tap LeaveStore");
  EXPECT_EQ(left, 1);
}

}  // namespace
