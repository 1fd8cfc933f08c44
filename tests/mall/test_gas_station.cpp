// The gas station in both mall scenes: the PIN keypad and its refusals, the grade
// choice, the 12.4 s fuelling visit, and a clean station on the next entry.
#include <random>

#include "tests/mall/test_mall_fixture.h"

namespace {

// Drives the keypad and the fuelling visit with taps and stepped time, then reads panels, texts
// and sounds back through the controller. The parameter serves only the TEST_P, which runs once
// per scene; a TEST_F has none and must not call GetParam().
class GasStation : public MallTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Opens the station through the store selection and its 4 s loading wait.
  MallController& enter(const std::string& scene) {
    // Cleared before the scene opens, because a stored level status can make the second scene skip
    // its store selection, where LoadGasStation is tapped.
    pf::Prefs::instance().DeleteAll();
    MallController& m = open(scene);
    tap("LoadGasStation");
    run(4.1);
    EXPECT_TRUE(shown(m.pinPanel));
    // Reading the sounds also empties the record, so a test's exact comparison sees only what came
    // after the entry.
    heard();
    return m;
  }
  MallController& enter() { return enter(SceneNames::Gameplay); }
  void type(const std::string& keys) {
    // Each character completes a button name, '7' giving "SetPin7", so only digits belong here.
    for (char k : keys) tap(std::string("SetPin") + k);
  }
  // The number of digits held, 0 to 4, which is also the next slot to fill.
  int pinIndex() { return ctrl().statics().pinIndex; }
  // What the slots show, one character a slot: the digit, '_' for the empty mark,
  // '?' for both or neither (never allowed).
  std::string slots() {
    MallController& m = ctrl();
    std::string out;
    for (size_t i = 0; i < m.pin.size(); ++i) {
      bool digit = shown(m.pin[i]), mark = shown(m.pinSpace[i]);
      out += digit && !mark ? m.pin[i]->text.at(0) : mark && !digit ? '_' : '?';
    }
    return out;
  }
  // Call it straight after the refusal, with no run() between: the light must be off at once,
  // still off at 0.35 s and back by 0.45 s.
  void expectBlink() {
    EXPECT_FALSE(shown(ctrl().greenLight));
    run(0.35);
    EXPECT_FALSE(shown(ctrl().greenLight));
    run(0.1);
    EXPECT_TRUE(shown(ctrl().greenLight));
  }
  // Needs an empty keypad. It returns right after the grade press, the moment from which the tests
  // count the 12.4 s.
  void fuel() {
    type("1234");
    tap("Done");
    tap("grade1");
  }
};

TEST_F(GasStation, OpensOnAnEmptyKeypad) {
  MallController& m = enter();
  EXPECT_EQ(m.pin.size(), 4u);
  EXPECT_EQ(slots(), "____");
  EXPECT_TRUE(shown(m.textPanel));
  EXPECT_TRUE(shown(m.enterPin));
  EXPECT_FALSE(shown(m.grade));
  EXPECT_FALSE(shown(m.fillingPanel));
  EXPECT_FALSE(shown(m.G_loadingPanel));
  EXPECT_TRUE(shown(m.fuelHandles[0]));
  EXPECT_FALSE(shown(m.fuelHandles[1]));
  EXPECT_EQ(spoken().back(), "type_pin");
}

TEST_F(GasStation, EntryResetWarnsAndTheCarSoundFollows) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadGasStation");
  // Drops the sounds of the tap itself, so the next reading holds only those of the entry.
  heard();
  run(4.1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"Warning", "Car"}));
  EXPECT_FALSE(shown(m.greenLight));  // the reset's blink
  run(0.45);
  EXPECT_TRUE(shown(m.greenLight));
}

TEST_F(GasStation, FiveDigitsKeepTheFirstFourAndDoneGoesOn) {
  MallController& m = enter();
  type("12345");
  EXPECT_EQ(slots(), "1234");
  // A full PIN leaves the index one past the last slot, so it is no longer a valid subscript of
  // pin.
  EXPECT_EQ(pinIndex(), 4);
  EXPECT_EQ(count(heard(), "Calculator"), 5);  // the ignored digit still clicks
  tap("Done");
  EXPECT_EQ(heard(), std::vector<std::string>{"Button"});
  EXPECT_FALSE(shown(m.pinPanel));
  EXPECT_FALSE(shown(m.textPanel));
  EXPECT_FALSE(shown(m.enterPin));
  EXPECT_TRUE(shown(m.fillingPanel));
  ASSERT_TRUE(shown(m.grade));
  EXPECT_EQ(m.grade->text, "Select a Grade of Gasoline");
  for (auto* g : {&m.grade1, &m.grade2, &m.grade3}) EXPECT_TRUE((*g)->interactable);
}

// One row: the digits typed first, the key that must be refused, and the slots expected
// afterwards.
struct Refusal {
  const char* name;
  const char* typed;
  const char* key;
  const char* after;
};

TEST_F(GasStation, RefusedKeysWarnBlinkAndKeepTheDigits) {
  const Refusal cases[] = {{"Done with 3 of 4", "123", "Done", "123_"},
                           {"Done with none", "", "Done", "____"},
                           {"Clear with none", "", "Clear", "____"},
                           {"Cancel with none", "", "Cancel", "____"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is opened anew for each row, otherwise the "123" of the first would still stand in
    // the second.
    MallController& m = enter();
    run(0.5);  // past the entry reset's own blink
    type(c.typed);
    heard();
    tap(c.key);
    EXPECT_EQ(heard(), std::vector<std::string>{"Warning"});
    EXPECT_EQ(slots(), c.after);
    EXPECT_TRUE(shown(m.pinPanel));
    EXPECT_FALSE(shown(m.fillingPanel));
    expectBlink();
  }
}

// "78" less one is "7", then "905" fills slots 1 to 3 to give "7905". The "4" after Cancel must
// land in slot 0, which shows that the index went back along with the digits.
TEST_F(GasStation, ClearTakesTheLastDigitAndCancelTakesThemAll) {
  enter();
  type("78");
  tap("Clear");
  EXPECT_EQ(slots(), "7___");
  EXPECT_EQ(pinIndex(), 1);
  type("905");
  EXPECT_EQ(slots(), "7905");
  heard();
  tap("Cancel");
  EXPECT_EQ(heard(), std::vector<std::string>{"Button"});
  EXPECT_EQ(slots(), "____");
  EXPECT_EQ(pinIndex(), 0);
  type("4");
  EXPECT_EQ(slots(), "4___");
}

TEST_F(GasStation, KeysMashedFasterThanTheBlinkNeverMixUpASlot) {
  enter();
  // A fixed seed gives the same key order on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::string keys[] = {"SetPin1", "SetPin2", "SetPin9", "SetPin0", "Clear", "Cancel", "Done"};
  // No time is run between taps, so a new refusal can arrive while an earlier blink is still
  // pending.
  for (int i = 0; i < 120; ++i) {
    const std::string& key = keys[rng() % 7];
    if (key == "Done" && pinIndex() == 4) continue;  // that would leave the keypad
    tap(key);
    std::string s = slots();
    ASSERT_EQ(s.find('?'), std::string::npos) << "after " << key << ": " << s;
    // The first empty mark must sit at the index: "79__" goes with 2, and a row without marks with
    // 4.
    ASSERT_EQ(int(s.find('_') == std::string::npos ? 4 : s.find('_')), pinIndex()) << s;
    // Nothing but marks may follow the index. This catches a gap such as "7_9_", which passes the
    // check above with index 1.
    ASSERT_EQ(s.find_first_not_of('_', size_t(pinIndex())), std::string::npos) << s;
  }
}

// Checks come in pairs 0.05 s either side of each step: 4 s done, 6.4 s the "Done" sound, 8.4 s
// the loading panel, 12.4 s the store selection. Changing one run() shifts every later check.
TEST_P(GasStation, FuellingTakesTwelvePointFourRealSecondsFromTheGradePress) {
  const std::string scene = GetParam();
  const bool first = scene == SceneNames::Gameplay;
  MallController& m = enter(scene);
  // The clip must outlast the 4 s of fuelling, so that its silence afterwards shows it was stopped
  // and did not just run out.
  lengthen("Fueling", 60);
  // Forgets earlier advert calls, so the count below belongs to this visit alone.
  pf::Ads::reset();
  type("1234");
  tap("Done");
  heard();
  tap("grade2");
  EXPECT_EQ(m.grade->text, "Begin Fueling");
  for (auto* g : {&m.grade1, &m.grade2, &m.grade3}) EXPECT_FALSE((*g)->interactable);
  EXPECT_FALSE(shown(m.fuelHandles[0]));
  EXPECT_TRUE(shown(m.fuelHandles[1]));
  EXPECT_EQ(heard(), std::vector<std::string>{"Fueling"});  // no button sound
  engine->timeScale = 0;  // the visit runs on real seconds

  run(2);
  // Half of the 4 s has passed; the wide band checks that the gauge is moving without fixing its
  // exact course.
  EXPECT_GT(m.fuelGauge->fillAmount, 0.3f);
  EXPECT_LT(m.fuelGauge->fillAmount, 0.7f);
  run(1.95);
  EXPECT_EQ(m.grade->text, "Begin Fueling");
  EXPECT_TRUE(source()->isPlaying());
  run(0.1);  // 4 s
  EXPECT_EQ(m.grade->text, "Done!");
  // The same source may already be playing another clip, so only "Fueling" still sounding is a
  // failure.
  EXPECT_FALSE(source()->isPlaying() && source()->label == "Fueling");
  EXPECT_TRUE(shown(m.fuelHandles[0]));
  EXPECT_FALSE(shown(m.fuelHandles[1]));
  EXPECT_FLOAT_EQ(m.fuelGauge->fillAmount, 1);
  EXPECT_EQ(heard(), std::vector<std::string>{"Success"});
  EXPECT_EQ(spoken().back(), "fuel_done");

  run(2.3);  // 6.35 s
  EXPECT_TRUE(heard().empty());
  run(0.1);  // 6.45 s
  EXPECT_EQ(heard(), std::vector<std::string>{"Done"});
  run(1.9);  // 8.35 s
  EXPECT_FALSE(shown(m.G_loadingPanel));
  run(0.1);  // 8.45 s
  EXPECT_TRUE(shown(m.G_loadingPanel));
  EXPECT_EQ(adCount("interstitial:complete"), first ? 1 : 0);
  run(3.9);  // 12.35 s
  EXPECT_TRUE(shown(m.gasStation));
  EXPECT_FALSE(shown(m.levelSelection));
  run(0.1);  // 12.45 s
  EXPECT_FALSE(shown(m.gasStation));
  EXPECT_TRUE(shown(m.levelSelection));  // in both scenes
  EXPECT_EQ(sceneName(), scene);
  if (!first) {
    EXPECT_TRUE(pf::Ads::calls().empty());
  }
}

// Only the TEST_P is repeated for these values; they must match the SceneNames constants letter
// for letter, as the test compares them to choose its advert checks.
INSTANTIATE_TEST_SUITE_P(BothScenes, GasStation, ::testing::Values("Gameplay", "GamePlayP2"));

TEST_F(GasStation, GradeButtonsAreLockedWhileFuelling) {
  MallController& m = enter();
  fuel();
  heard();
  run(1);
  tap("grade3");
  tap("grade1");
  m.Grade();  // not even a direct call starts a second fuelling
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(m.grade->text, "Begin Fueling");
  run(3.1);
  EXPECT_EQ(m.grade->text, "Done!");
  EXPECT_EQ(heard(), std::vector<std::string>{"Success"});
  // 1 + 3.1 + 8.4 = 12.5 s since the first grade press, so the visit ends on its original schedule
  // despite the extra presses.
  run(8.4);
  EXPECT_TRUE(shown(m.levelSelection));
}

TEST_F(GasStation, EnteringAgainStartsClean) {
  MallController& m = enter();
  fuel();
  run(12.5);
  ASSERT_TRUE(shown(m.levelSelection));
  // The scene is not reopened here, so the text "Done!", the full gauge and the locked grades of
  // the first visit are still there for the entry reset to undo.
  tap("LoadGasStation");
  run(4.1);
  EXPECT_EQ(slots(), "____");
  EXPECT_EQ(pinIndex(), 0);
  EXPECT_TRUE(shown(m.pinPanel));
  EXPECT_FALSE(shown(m.fillingPanel));
  EXPECT_FALSE(shown(m.grade));
  EXPECT_FALSE(shown(m.G_loadingPanel));
  EXPECT_EQ(m.grade->text, "Select a Grade of Gasoline");
  for (auto* g : {&m.grade1, &m.grade2, &m.grade3}) EXPECT_TRUE((*g)->interactable);
  EXPECT_FLOAT_EQ(m.fuelGauge->fillAmount, 0);
  type("5678");
  tap("Done");
  EXPECT_TRUE(shown(m.grade));
  EXPECT_EQ(m.grade->text, "Select a Grade of Gasoline");
  tap("grade3");  // pressable again
  EXPECT_EQ(m.grade->text, "Begin Fueling");
}

TEST_F(GasStation, KeysUnderTheLoadingPanelsDoNothing) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadGasStation");
  run(1);
  // The keypad is not up yet; nothing reaches it through the mall loading panel.
  m.SetPin(3);  // (a direct call still types: the reset on entry empties it)
  // Reaches 4.1 s, past the entry reset; without that reset the slots would read "3___".
  run(3.1);
  EXPECT_EQ(slots(), "____");
  fuel();
  // 8.5 s falls between the loading panel at 8.4 s and the close at 12.4 s, the only stretch in
  // which the panel covers the grades.
  run(8.5);
  ASSERT_TRUE(shown(m.G_loadingPanel));
  script("tap grade1");  // lands on the station's loading panel
  EXPECT_EQ(m.grade->text, "Done!");
}

}  // namespace
