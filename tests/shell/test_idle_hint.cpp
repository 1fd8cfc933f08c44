// The idle hint on the virtual clock: pulses at 8, 14 and 20 s without input, the prompt
// once with the last, then nothing at all until the next input starts it again; nothing
// drawn for a target that is hidden, covered or gone; a drag's hand from piece to goal.
#include <gtest/gtest.h>

#include "scenes/screen_kit.h"
#include "tests/shell/screen_lab.h"

namespace {

class Hint : public ScreenLab {
 public:
  // A screen with one key and, to the right, a piece and its goal.
  void build() {
    lab([this] {
      screen = &kit::node(nullptr, "HintScreen", kit::kCentre, kit::kScreen);
      key = &box("Key", {500, 540}, screen);
      piece = &box("Piece", {900, 540}, screen);
      goal = &box("Goal", {1500, 540}, screen);
      hint = &kit::idleHint(screen);
    });
  }
  bool ringShown() const { return hint->ring->activeInHierarchy(); }
  bool handShown() const { return hint->hand->activeInHierarchy(); }
  int said(const std::string& id) const {
    auto& s = engine->audio().spoken();
    return int(std::count(s.begin(), s.end(), id));
  }
  // Runs to `t` seconds after the screen showed.
  void until(double t) { run(t - (engine->unscaledTime() - shownAt)); }

  pf::Object *screen = nullptr, *key = nullptr, *piece = nullptr, *goal = nullptr;
  IdleHint* hint = nullptr;
  double shownAt = 0;
};

TEST_F(Hint, PulsesAtEightFourteenAndTwentyThenSettles) {
  build();
  hint->point(key, "type_pin");
  shownAt = engine->unscaledTime() - 1.0 / 60;
  until(7.9);
  EXPECT_EQ(hint->pulses(), 0);
  EXPECT_FALSE(ringShown());
  until(8.3);
  EXPECT_EQ(hint->pulses(), 1);
  EXPECT_TRUE(ringShown()) << "the ring shows around the key";
  EXPECT_NEAR(hint->ring->position().x, 500, 1);
  until(9.5);
  EXPECT_FALSE(ringShown()) << "one pulse, then it goes";
  until(13.9);
  EXPECT_EQ(hint->pulses(), 1);
  EXPECT_EQ(said("type_pin"), 0);
  until(14.3);
  EXPECT_EQ(hint->pulses(), 2);
  until(20.3);
  EXPECT_EQ(hint->pulses(), 3);
  EXPECT_EQ(said("type_pin"), 1) << "the prompt repeats with the last pulse";
  until(21.5);
  EXPECT_TRUE(hint->settled());
  // Settled: no tween, no frame wanted and no timer of its own, so the window sleeps.
  EXPECT_FALSE(engine->tweens().active());
  EXPECT_FALSE(engine->animating());
  EXPECT_FALSE(engine->secondsUntilDue().has_value());
  until(60);
  EXPECT_EQ(hint->pulses(), 3);
  EXPECT_EQ(said("type_pin"), 1);

  // The next input starts the schedule again.
  touch();
  EXPECT_FALSE(hint->settled());
  EXPECT_EQ(hint->pulses(), 0);
  run(7.8);
  EXPECT_EQ(hint->pulses(), 0);
  run(0.5);
  EXPECT_EQ(hint->pulses(), 1);
}

TEST_F(Hint, InputPutsThePulsesOff) {
  build();
  hint->point(key);
  run(7);
  touch();
  run(7);  // 14 s after the screen showed, 7 s after the input
  EXPECT_EQ(hint->pulses(), 0);
  run(1.3);
  EXPECT_EQ(hint->pulses(), 1);
  // An input in the middle of a pulse takes the ring away at once.
  run(0.2);
  ASSERT_TRUE(ringShown());
  touch();
  EXPECT_FALSE(ringShown());
}

TEST_F(Hint, NothingIsDrawnForATargetThatCannotBeTouched) {
  struct Case {
    const char* what;
    std::function<void(Hint&)> spoil;
  };
  const Case cases[] = {
      {"hidden", [](Hint& t) { t.key->SetActive(false); }},
      {"covered by a panel that takes taps", [](Hint& t) { box("Cover", {960, 540}, t.screen, {1920, 1080}); }},
      {"destroyed", [](Hint& t) { pf::Destroy(t.key); }},
      {"scaled to nothing", [](Hint& t) { t.key->localScale = {0, 0, 1}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    hint->point(key, "type_pin");
    c.spoil(*this);
    frames(1);
    run(21);
    EXPECT_EQ(hint->pulses(), 0);
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(said("type_pin"), 0) << "no prompt for a screen that is not there to play";
    EXPECT_TRUE(hint->settled());
  }
}

TEST_F(Hint, ATargetHiddenMidPulseTakesTheRingWithIt) {
  build();
  hint->point(key);
  run(8.2);
  ASSERT_TRUE(ringShown());
  key->SetActive(false);
  frames(1);
  EXPECT_FALSE(ringShown());
}

TEST_F(Hint, ADragShowsTheHandTravellingFromPieceToGoal) {
  build();
  hint->drag(piece, goal, "fill_cart");
  run(8.05);
  ASSERT_EQ(hint->pulses(), 1);
  EXPECT_TRUE(ringShown()) << "the piece is ringed first";
  EXPECT_NEAR(hint->ring->position().x, 900, 1);
  const float start = hint->hand->position().x;
  run(IdleHint::kDragSeconds * 0.5);
  const float middle = hint->hand->position().x;
  EXPECT_TRUE(handShown());
  EXPECT_GT(middle, start + 100);
  EXPECT_LT(middle, 1500);
  run(IdleHint::kDragSeconds * 0.3);
  EXPECT_NEAR(hint->hand->position().x, 1500, 1) << "it ends on the goal";
  run(IdleHint::kDragSeconds * 0.3);
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(ringShown());
}

TEST_F(Hint, AskedAtEachPulseWhatComesNext) {
  build();
  int stage = 0;
  hint->setPrompt("fill_cart");
  hint->next = [&]() -> IdleHint::Target {
    if (stage == 0) return {key, nullptr, ""};
    return {piece, goal, "to_till"};
  };
  run(8.2);
  EXPECT_NEAR(hint->ring->position().x, 500, 1);
  EXPECT_FALSE(handShown());
  stage = 1;
  run(6);
  EXPECT_EQ(hint->pulses(), 2);
  EXPECT_TRUE(handShown());
  run(6);
  EXPECT_EQ(said("to_till"), 1);
  EXPECT_EQ(said("fill_cart"), 0) << "the step's own prompt wins over the fixed one";
}

TEST_F(Hint, AHeldPointerIsNotAStuckChild) {
  build();
  hint->point(key);
  engine->input().pointerDown({5, 1075});
  run(21);
  EXPECT_EQ(hint->pulses(), 0);
  engine->input().pointerUp({5, 1075});
  run(8.3);
  EXPECT_EQ(hint->pulses(), 1);
}

TEST_F(Hint, AHiddenScreenStopsItsScheduleAndShowingItStartsAfresh) {
  build();
  hint->point(key);
  run(7);
  screen->SetActive(false);
  run(10);
  EXPECT_EQ(hint->pulses(), 0);
  EXPECT_FALSE(engine->secondsUntilDue().has_value()) << "nothing waits for a hidden screen";
  screen->SetActive(true);
  run(7.8);
  EXPECT_EQ(hint->pulses(), 0);
  run(0.5);
  EXPECT_EQ(hint->pulses(), 1);
}

// The stepped form: a guide's current step is what the hint points at and repeats.
TEST_F(Hint, AGuideSpeaksEachStepRewardsOnceAndFeedsItsHint) {
  int stage = 0, rewards = 0;
  ScreenGuide* g = nullptr;
  lab([&] {
    screen = &kit::node(nullptr, "GuideScreen", kit::kCentre, kit::kScreen);
    key = &box("Key", {500, 540}, screen);
    piece = &box("Piece", {900, 540}, screen);
    goal = &box("Goal", {1500, 540}, screen);
    g = &kit::screenGuide(screen, "Guide",
                          {{"type_pin", key->ref(), [&] { return stage >= 1; }, {}, {}, {}},
                           {"fill_cart", piece->ref(), [&] { return stage >= 2; }, {}, {}, goal->ref()},
                           {"to_till", {}, [&] { return stage >= 3; }, [&] { ++rewards; }, {}, {}}});
    hint = g->object()->Get<IdleHint>();
  });
  auto& said = engine->audio().spoken();
  EXPECT_EQ(said, std::vector<std::string>{"type_pin"});
  EXPECT_EQ(g->hintTarget(), key);
  stage = 1;
  run(0.25);
  EXPECT_EQ(said.back(), "fill_cart");
  run(8.5);
  EXPECT_EQ(hint->pulses(), 1);
  EXPECT_TRUE(handShown()) << "the second step is a drag";
  stage = 3;  // two steps done at once: straight past the reward
  run(0.25);
  EXPECT_TRUE(g->finished());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(said.size(), 2u);
  touch();
  run(21);
  EXPECT_EQ(hint->pulses(), 0) << "a finished guide points at nothing";
  EXPECT_EQ(said.size(), 2u);
}

}  // namespace
