// The puzzle choice screen through the pointer: the first visit's keys, the stars, what
// a choice stores and when the board follows, a button without a picture, the size
// tabs, the spoken prompts and the ways out.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "puzzle/level_selection_manager.h"
#include "shell/screen/idle_hint.h"
#include "tests/puzzle/puzzle_lab.h"

namespace {

class Choosing : public PuzzleLab {
 protected:
  void open() {
    load(SceneNames::PuzzleSelection);
    frames(2);
  }
  LevelSelectionManager* manager() { return pf::FindObjectOfType<LevelSelectionManager>(); }
  // The button of a puzzle, in whichever list holds it.
  pf::Object* button(const std::string& tag, int folder) {
    for (const auto& b : manager()->AllPuzzles)
      if (b && b->tag == tag && b->name == std::to_string(folder)) return b.get();
    return nullptr;
  }
  bool starred(const std::string& tag, int folder) {
    return button(tag, folder)->FindChild(LevelSelectionManager::kCompletedStar)->activeSelf();
  }
  const std::vector<std::string>& said() { return engine->audio().spoken(); }
};

TEST_F(Choosing, TheFirstVisitListsEveryPuzzleAsNotCompleted) {
  open();
  ASSERT_EQ(manager()->AllPuzzles.size(), 48u);
  for (const auto& size : puzzle::kSizes)
    for (int n = 1; n <= puzzle::kFolders; ++n) {
      const std::string key = puzzle::progressKey(size.tag, std::to_string(n));
      EXPECT_EQ(prefs().GetString(key), "NotCompleted") << key;
      EXPECT_FALSE(starred(std::string(size.tag), n)) << key;
    }
  EXPECT_FALSE(visible("Loading"));
  EXPECT_EQ(said().back(), "pick_puzzle");
}

// Any stored value but "NotCompleted" is a star, even one of the wrong kind, and a
// stored value is never overwritten.
TEST_F(Choosing, StarsFollowTheStoredProgress) {
  prefs().SetString("2by31", "Completed");
  prefs().SetString("3by412", "Done?");
  prefs().SetInt("4by47", 3);
  prefs().SetString("5by52", "NotCompleted");
  open();
  EXPECT_TRUE(starred("2by3", 1));
  EXPECT_TRUE(starred("3by4", 12));
  EXPECT_TRUE(starred("4by4", 7));
  EXPECT_FALSE(starred("5by5", 2));
  EXPECT_FALSE(starred("2by3", 2));
  EXPECT_EQ(prefs().GetString("3by412"), "Done?");
  EXPECT_EQ(prefs().GetInt("4by47"), 3);
}

TEST_F(Choosing, AChoiceStoresItsKeysAndTheBoardFollowsTwoSecondsLater) {
  open();
  script("tap FourByFourButtonList4by4\ntap 9");
  EXPECT_EQ(prefs().GetString("SelectedPuzzle"), "4by4");
  EXPECT_EQ(prefs().GetString("SelectedImageTag"), "4by4");
  EXPECT_EQ(prefs().GetString("SelectedPuzzlePath"), "__UI/Puzzles/4by4/9/");
  EXPECT_EQ(prefs().GetString("FolderName"), "9");
  EXPECT_TRUE(visible("Loading"));
  EXPECT_TRUE(manager()->spinning());
  pf::Object* circle = find("ProgressCircle");
  const float before = circle->localRotation;
  run(0.5);
  EXPECT_NE(circle->localRotation, before) << "the indicator turns";
  run(1.4);
  EXPECT_EQ(scene(), SceneNames::PuzzleSelection);
  EXPECT_TRUE(visible("Loading")) << "the overlay stays until the scene changes";
  run(0.2);
  EXPECT_EQ(scene(), scenes::puzzle::kBoardScene);
  frames(1);
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(controller()->activeSize()->tag, "4by4");
  EXPECT_EQ(controller()->folderName(), "9");
}

// The overlay covers the buttons: a second tap while it shows changes nothing.
TEST_F(Choosing, TheOverlaySwallowsASecondChoice) {
  open();
  pf::Object* other = button("2by3", 5);
  script("tap 1");
  tapOn(*other);
  EXPECT_EQ(prefs().GetString("FolderName"), "1");
}

// A button without a picture records nothing: nothing is stored, the overlay goes and
// no board starts (a half-written choice would mix sizes and folders).
TEST_F(Choosing, AButtonWithoutAPictureStartsNoBoard) {
  open();
  prefs().SetString("SelectedPuzzle", "3by4");
  prefs().SetString("FolderName", "2");
  pf::Object* b = button("5by5", 4);
  engine->Destroy(b->Get<pf::Image>());
  frames(1);
  pf::log::Capture log;
  manager()->ButtonClicked(b);
  EXPECT_TRUE(log.contains("You didn't selected any object"));
  EXPECT_EQ(prefs().GetString("SelectedPuzzle"), "3by4");
  EXPECT_EQ(prefs().GetString("FolderName"), "2");
  EXPECT_FALSE(visible("Loading"));
  EXPECT_FALSE(manager()->spinning());
  run(2.5);
  EXPECT_EQ(scene(), SceneNames::PuzzleSelection);
  manager()->ButtonClicked(nullptr);
  run(2.5);
  EXPECT_EQ(scene(), SceneNames::PuzzleSelection);
}

TEST_F(Choosing, TabsShowOneListAtATimeAndSayTheSize) {
  open();
  struct Case {
    const char* tab;
    const char* list;
    const char* voice;
  };
  const Case cases[] = {{"ThreeByThreeButtonList3by4", "List3by4", "pieces_12"},
                        {"FiveByFiveButtonList5by5", "List5by5", "pieces_20"},
                        {"FourByFourButtonList4by4", "List4by4", "pieces_16"},
                        {"DefaultButtonRecentActive", "RecentActive", "pieces_6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    script(std::string("tap ") + c.tab);
    for (const char* l : {"RecentActive", "List3by4", "List4by4", "List5by5"}) {
      EXPECT_EQ(visible(l), std::string(l) == c.list) << l;
      EXPECT_EQ(visible(std::string("Shown") + l), std::string(l) == c.list) << "the tab's marker";
    }
    EXPECT_EQ(manager()->RecentActive->name, c.list);
    EXPECT_EQ(said().back(), c.voice);
  }
  // The tab of the list on show changes nothing.
  pf::Object* shown = manager()->RecentActive.get();
  script("tap DefaultButtonRecentActive");
  EXPECT_EQ(manager()->RecentActive.get(), shown);
  EXPECT_TRUE(visible("RecentActive"));
}

TEST_F(Choosing, TheIdleHintPointsAtAPuzzleNotYetDone) {
  prefs().SetString("2by31", "Completed");
  open();
  run(8.2);
  auto* hint = pf::FindObjectOfType<IdleHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->pulses(), 1);
  ASSERT_TRUE(hint->next);
  EXPECT_EQ(hint->next().touch, button("2by3", 2));
  run(12);
  EXPECT_EQ(said().back(), "pick_puzzle") << "said again with the last pulse";
}

TEST_F(Choosing, HomeLeavesForTheMainMenu) {
  open();
  script("tap Back\nwait 0.1\nexpect scene MainMenu");
}

}  // namespace
