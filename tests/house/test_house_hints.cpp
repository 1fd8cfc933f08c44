// The house game's screens on the real scene, each left alone once it shows: 8 s later
// the idle hint rings what that screen needs touched next (for a drag, its hand carries
// the piece to where it goes), at 20 s the screen's prompt is said again, and then the
// hint settles. The walk follows a whole visit, screen after screen; and the ways out,
// the praise and the celebrations the shared pieces bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "house/collect_items.h"
#include "house/room.h"
#include "shell/constants.h"
#include "shell/screen/celebration.h"
#include "shell/screen/idle_hint.h"
#include "tests/house/house_fixture.h"

namespace {

// One stop of the walk: the input that leads on from the stop before, the hint of the
// screen it reaches, what that hint must point at and the prompt it says again.
struct Stop {
  const char* input;   // a script; empty: nothing (the screen is already there)
  const char* hint;    // the IdleHint object of the screen
  const char* touch;   // what it rings
  const char* goal;    // where the piece goes (a drag), or nullptr for a tap
  const char* prompt;  // said again with the last pulse
};

class HouseHints : public HouseTest {
 protected:
  // From 0.3 s into a drag's pulse, until its hand has reached the goal (0.8 of it).
  static constexpr double kHandThere = 1.0;

  void SetUp() override {
    HouseTest::SetUp();
    load(SceneNames::HouseGame);
    frames(1);
  }

  // The hint of that name on show, else the one waiting on a hidden screen (a room
  // template has one too, never shown).
  IdleHint& hint(const std::string& name) {
    pf::Object* o = find(name);
    if (!o) {
      auto all = engine->FindAllNamed(name, true);
      o = all.empty() ? nullptr : all.front();
    }
    if (!o) throw std::runtime_error("no idle hint " + name);
    return *o->Get<IdleHint>();
  }
  // The topmost shown object of that name (a decoration and its silhouette share one).
  pf::Object* shownNamed(const std::string& name, bool wantPiece) {
    pf::Object* found = nullptr;
    for (pf::Object* o : engine->FindAllNamed(name, false))
      if (o->activeInHierarchy() && (o->Get<DragObject>() != nullptr) == wantPiece) found = o;
    return found;
  }
  // Runs frame by frame until the hint's screen shows (its schedule starts then). A
  // stop's input ends with a tap or a drag, never a wait, so the schedule starts there.
  void untilShown(IdleHint& h, double atMost) {
    for (int i = 0; i < int(atMost * 60) && !h.object()->activeInHierarchy(); ++i) frames(1);
    ASSERT_TRUE(h.object()->activeInHierarchy()) << h.object()->name;
  }
  static void expectNear(pf::Vec2 at, const pf::Object& o, const std::string& what) {
    pf::Vec2 c = o.worldRect().center();
    EXPECT_NEAR(at.x, c.x, 2) << what << " at " << o.name;
    EXPECT_NEAR(at.y, c.y, 2) << what << " at " << o.name;
  }
  static pf::Vec2 at(const pf::Ref<pf::Object>& o) { return {o->position().x, o->position().y}; }

  // The whole schedule from the moment the screen showed (or the last input).
  void expectSchedule(const Stop& s) {
    SCOPED_TRACE(std::string(s.hint) + " -> " + s.touch);
    IdleHint& h = hint(s.hint);
    pf::Object* touch = shownNamed(s.touch, s.goal != nullptr);
    ASSERT_NE(touch, nullptr) << s.touch;
    pf::Object* goal = s.goal ? shownNamed(s.goal, false) : nullptr;
    run(7.8);
    EXPECT_EQ(h.pulses(), 0) << "nothing before 8 s";
    run(0.5);
    ASSERT_EQ(h.pulses(), 1) << "the first pulse at 8 s";
    ASSERT_TRUE(h.ring->activeInHierarchy());
    expectNear(at(h.ring), *touch, "the ring");
    double waited = 8.3;
    if (goal) {
      ASSERT_TRUE(h.hand->activeInHierarchy()) << "a drag: the hand carries the piece";
      run(kHandThere);
      waited += kHandThere;
      EXPECT_TRUE(h.hand->activeInHierarchy());
      EXPECT_NEAR(at(h.hand).x, goal->worldRect().center().x, 2) << "the hand ends over " << s.goal;
    } else {
      EXPECT_FALSE(h.hand->activeInHierarchy()) << "a tap: the ring only";
    }
    const size_t said = spoken().size();
    run(20.3 - waited);
    EXPECT_EQ(h.pulses(), 3);
    ASSERT_GT(spoken().size(), said) << "the prompt with the last pulse";
    EXPECT_EQ(spoken().back(), s.prompt);
    run(IdleHint::kDragSeconds + 0.1);
    EXPECT_TRUE(h.settled()) << "then it settles";
    EXPECT_FALSE(h.ring->activeInHierarchy());
    EXPECT_FALSE(h.hand->activeInHierarchy());
  }

  void walk(const std::vector<Stop>& stops) {
    for (const Stop& s : stops) {
      if (*s.input) script(s.input);
      IdleHint& h = hint(s.hint);
      untilShown(h, 5);
      expectSchedule(s);
      if (HasFatalFailure()) return;
    }
  }
};

// The catching game played to its end (the basket under the wanted item's lane).
const char* const kToLevel = "tap BasketSpot1\nwait 4.6\nexpect visible PanelGoodJob";

// The way in: home, the catching game left alone (the basket is where play was pressed,
// off the wanted item's lane, so the game runs on), then caught in full, the good-job
// panel, the level choice.
TEST_F(HouseHints, HomeCatchingGoodJobAndLevelPointAtTheirOneThing) {
  walk({
      {"", "HomeHint", "ButtonClick_Play", nullptr, "house_home"},
      {"tap ButtonClick_Play", "CatchHint", "BasketSpot1", nullptr, "house_catch"},
      {"tap BasketSpot1", "GoodJobHint", "ButtonClick_Play", nullptr, "well_done"},
      {"tap ButtonClick_Play", "LevelHint", "ButtonClick_SelectLevel1", nullptr, "house_pick_room"},
  });
}

// A room through its lines and tasks: the OK of the line on show, then the piece the
// room's own hand points at, carried to where it goes.
TEST_F(HouseHints, TheRoomPointsAtTheLineThenEachTasksPiece) {
  script("tap ButtonClick_Play\nwait 3.1\n" + std::string(kToLevel) + "\ntap ButtonClick_Play\nwait 2.1");
  walk({
      {"tap ButtonClick_SelectLevel1", "RoomHint", "ButtonClick_DialogueOk", nullptr, "house_line1"},
      {"tap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk", "RoomHint", "ButtonClick_DialogueOk", nullptr,
       "house_line3"},
      {"tap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk", "RoomHint", "GarbageObjects0", "Bin",
       "house_rubbish"},
      // The piece the room's hand has moved on to.
      {"drag GarbageObjects0 to Bin\nexpect visible GarbageHands1", "RoomHint", "GarbageObjects1", "Bin",
       "house_rubbish"},
      {"tap GarbageObjects1\nwait 0.6\ntap GarbageObjects2\nwait 1.7\ntap ButtonClick_DialogueOk\n"
       "tap ButtonClick_DialogueOk",
       "RoomHint", "Brush", "Crack1", "house_cracks"},
      {"tap Brush\nwait 1\ntap Brush", "RoomHint", "Brush", "Crack2", "house_cracks"},
      {"tap Brush\nwait 1\ntap Brush\nwait 1\ntap Brush\nwait 1\ntap Brush\nwait 1.7\n"
       "tap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk",
       "RoomHint", "HueBar", nullptr, "house_paint"},
      {"tap HueBar", "RoomHint", "PaintObjects0", "PaintObjects1", "house_paint"},
      {"tap PaintObjects1\nexpect visible ColorDone", "RoomHint", "ColorDone", nullptr, "house_paint"},
      {"tap ColorDone\nwait 1.1\ntap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk", "RoomHint", "Plant",
       "Plant", "house_decorate"},
      {"tap Plant", "RoomHint", "Clock", "Clock", "house_decorate"},
  });
}

TEST_F(HouseHints, ShareAndGalleryPointAtSharingAndTheFirstPhoto) {
  // Straight to the share screen as a finished room leads there.
  script("tap ButtonClick_Play\nwait 3.1\n" + std::string(kToLevel) +
         "\ntap ButtonClick_Play\nwait 2.1\ntap ButtonClick_SelectLevel1\nwait 3.1");
  Room* room = engine->FindObjectOfType<Room>();
  ASSERT_NE(room, nullptr);
  room->DialogueIndex = 12;
  walk({
      {"tap ButtonClick_DialogueOk", "ShareHint", "ButtonClick_Share", nullptr, "house_photo"},
      {"tap ButtonClick_Gallery", "GalleryHint", "ImagePrefab", nullptr, "house_gallery"},
  });
}

// Between a task and its line there is nothing to touch and nothing to say again.
TEST_F(HouseHints, NoHintBetweenATaskAndItsLine) {
  script("tap ButtonClick_Play\nwait 3.1\n" + std::string(kToLevel) + "\ntap ButtonClick_Play\nwait 2.1");
  script("tap ButtonClick_SelectLevel1\nwait 3.1");
  Room* room = engine->FindObjectOfType<Room>();
  ASSERT_NE(room, nullptr);
  IdleHint& h = hint("RoomHint");
  ASSERT_TRUE(h.next);
  script("tap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk\n"
         "tap ButtonClick_DialogueOk\ntap GarbageObjects0\nwait 0.6\ntap GarbageObjects1\nwait 0.6\n"
         "tap GarbageObjects2\nwait 0.6");
  ASSERT_EQ(room->activeTask(), Room::kNone);
  IdleHint::Target between = h.next();
  EXPECT_EQ(between.touch, nullptr);
  EXPECT_EQ(between.prompt, "") << "no prompt to say again before the line shows";
  run(1.2);
  EXPECT_EQ(h.next().prompt, "house_line5");
}

// The pop-ups of the home screen speak as they open, and a child who waits is shown
// their OK rather than play beneath them.
TEST_F(HouseHints, APopUpSpeaksAndItsOkIsTheHint) {
  IdleHint& h = hint("HomeHint");
  for (const auto& [button, panel, prompt] :
       {std::tuple{"ButtonClick_EarnCoins", "PanelNotAvailable", "house_coming_soon"},
        std::tuple{"ButtonClick_Settings", "PanelSettings", "house_grown_ups"}}) {
    script(std::string("tap ") + button);
    EXPECT_EQ(spoken().back(), prompt) << panel;
    IdleHint::Target t = h.next();
    ASSERT_NE(t.touch, nullptr);
    EXPECT_EQ(t.touch->name, "ButtonClick_ClosePopups");
    EXPECT_EQ(t.touch->parent()->name, panel);
    EXPECT_EQ(t.prompt, prompt);
    run(8.3);
    EXPECT_EQ(h.pulses(), 1) << panel;
    expectNear(at(h.ring), *t.touch, panel);
    script("tap ButtonClick_ClosePopups");
    EXPECT_EQ(h.next().touch, find("ButtonClick_Play"));
  }
}

// The grown-up gate in front of the store links covers the home screen: no ring shows
// through it and the home's prompt is not said over the gate's question.
TEST_F(HouseHints, NothingIsHintedUnderTheGrownUpGate) {
  IdleHint& h = hint("HomeHint");
  script("tap ButtonClick_RateUs\nexpect visible GrownUpGate");
  const size_t said = spoken().size();
  run(21);
  EXPECT_EQ(h.pulses(), 0);
  EXPECT_EQ(std::count(spoken().begin() + long(said), spoken().end(), "house_home"), 0);
  script("tap GateClose\nexpect hidden GrownUpGate");
  run(8.3);
  EXPECT_EQ(h.pulses(), 1) << "play again, once the gate is closed";
}

// The ways out that the house game adds itself are the shared home arrow.
TEST_F(HouseHints, TheHomeArrowsLeadWhereTheyDid) {
  script("tap ButtonClick_Play\nwait 3.1\nexpect visible LeaveStore\ntap LeaveStore\nexpect sound Click\n"
         "wait 2.1\nexpect visible HomeScreen\nexpect hidden NextScreen");
  pf::Object* arrow = find("LeaveStore");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->parent()->name, "HomeScreen");
  EXPECT_EQ(arrow->Get<pf::Image>()->sprite->key, "ui/icon_home_arrow");
  script("tap LeaveStore\nexpect sound Click\nwait 0.1\nexpect scene MainMenu");
}

// The rewards: the collected item hops over the good-job panel with the praise, and a
// finished task's tool gets its stars before it is put away.
TEST_F(HouseHints, CatchingAndEachRoomTaskEndInACelebration) {
  script("tap ButtonClick_Play\nwait 3.1\ntap BasketSpot1");
  for (int i = 0; i < 60 * 5 && !visible("PanelGoodJob"); ++i) frames(1);
  ASSERT_TRUE(visible("PanelGoodJob"));
  pf::Object* good = find("GoodJobCelebration");
  ASSERT_NE(good, nullptr);
  EXPECT_TRUE(good->Get<Celebration>()->playing());
  EXPECT_EQ(spoken().back(), "well_done");
  pf::Object* marker = find("FinishedItemsMixture10");
  ASSERT_NE(marker, nullptr);
  run(0.2);
  EXPECT_GT(marker->localScale.x, 1.01f) << "the collected item hops";
  run(Celebration::kLongest + 0.1);
  EXPECT_FALSE(good->Get<Celebration>()->playing());
  EXPECT_FLOAT_EQ(marker->localScale.x, 1);

  script("tap ButtonClick_Play\nwait 2.1\ntap ButtonClick_SelectLevel1\nwait 3.1\n"
         "tap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk\ntap ButtonClick_DialogueOk\n"
         "tap ButtonClick_DialogueOk\ntap GarbageObjects0\nwait 0.6\ntap GarbageObjects1\nwait 0.6\n"
         "tap GarbageObjects2\nwait 0.6");
  pf::Object* party = find("TaskDoneCelebration");
  ASSERT_NE(party, nullptr);
  EXPECT_TRUE(party->Get<Celebration>()->playing());
  pf::Object* bin = find("Bin");
  ASSERT_NE(bin, nullptr);
  EXPECT_NEAR(party->position().x, bin->position().x, 1) << "the stars are over the bin";
  run(1.1);
  EXPECT_FALSE(party->Get<Celebration>()->playing()) << "over by the time the next line shows";
  EXPECT_EQ(find("Bin"), nullptr);
}

}  // namespace
