// The puzzle board through the pointer: the layout of every size, pieces taken only by
// their own slot, dropped or tapped, the finished picture, what is stored, the next
// puzzle, the leave panel, and a stored choice that is not to be trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/physics/physics.h"
#include "platform/services/ads.h"
#include "platform/services/random.h"
#include "platform/ui/particles.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/trigger_handler.h"
#include "shell/screen/celebration.h"
#include "shell/screen/idle_hint.h"
#include "tests/puzzle/puzzle_lab.h"
#include "tests/support/temp_dir.h"

namespace {

class Board : public PuzzleLab {
 protected:
  void finish(int pieces) {
    for (int k = 1; k <= pieces; ++k) place(k);
  }
  int calls(const std::string& what) {
    const auto& c = pf::Ads::calls();
    return int(std::count(c.begin(), c.end(), what));
  }
};

TEST_F(Board, EachSizeLaysOutItsBoardAndEveryPieceOnceInTheTray) {
  const char* boards[] = {"TwoBy3", "ThreeBy4", "FourBy4", "FiveBy5"};
  for (std::size_t i = 0; i < puzzle::kSizes.size(); ++i) {
    const puzzle::PuzzleSize& s = puzzle::kSizes[i];
    SCOPED_TRACE(std::string(s.tag));
    board(std::string(s.tag), "3");
    ASSERT_NE(controller(), nullptr);
    for (const char* b : boards) EXPECT_EQ(visible(b), b == std::string(boards[i])) << b;
    EXPECT_EQ(controller()->shuffleCount(), s.pieces);
    EXPECT_FALSE(visible("ResetButton"));
    EXPECT_FALSE(visible("WinPanel"));

    auto in = pieces();
    ASSERT_EQ(int(in.size()), s.pieces);
    std::set<std::string> names;
    std::set<std::pair<float, float>> places;
    for (pf::Object* p : in) {
      names.insert(p->name);
      places.insert({p->position().x, p->position().y});
      // The picture's own size is the slot's, drawn at 0.8 in the tray.
      EXPECT_EQ(p->size.x, s.cell);
      EXPECT_EQ(p->size.y, s.cell);
      EXPECT_FLOAT_EQ(p->localScale.x, 0.8f);
      ASSERT_TRUE(p->Get<pf::Image>()->sprite);
      EXPECT_FALSE(p->Get<pf::Image>()->sprite->missing);
      // No piece touches the board at the start.
      EXPECT_FALSE(p->worldRect().overlaps(controller()->activeBoard()->worldRect())) << p->name;
    }
    // Back and reset stand clear of the board's frame and of every piece in the tray.
    const pf::Object* frame = find("Frame" + std::string(s.tag));
    ASSERT_NE(frame, nullptr);
    for (const pf::Object* button : {find("BackToLevelSelection"), controller()->ResetButton.get()}) {
      ASSERT_NE(button, nullptr);
      EXPECT_FALSE(button->worldRect().overlaps(frame->worldRect())) << button->name;
      for (pf::Object* p : in) EXPECT_FALSE(button->worldRect().overlaps(p->worldRect())) << button->name << " " << p->name;
    }
    EXPECT_EQ(int(names.size()), s.pieces) << "every number once";
    EXPECT_EQ(int(places.size()), s.pieces) << "each in a cell of its own";
    for (int k = 1; k <= s.pieces; ++k) {
      EXPECT_TRUE(names.count("Puzzle" + std::to_string(k)));
      ASSERT_NE(slot(k), nullptr);
    }
    // The board's faint background is the complete picture.
    EXPECT_EQ(controller()->activeBoard()->Get<pf::Image>()->sprite,
              puzzle::PuzzlePictures::find(puzzle::completePicture(s.tag, "3")));
  }
}

// The same seed lays the tray out the same way, so scripted drags and screenshots repeat.
TEST_F(Board, TheTrayOrderComesFromTheSeed) {
  auto order = [&] {
    std::vector<std::string> names;
    for (pf::Object* p : pieces()) names.push_back(p->name);
    return names;
  };
  pf::Random::Seed(7);
  board("5by5", "1");
  auto first = order();
  pf::Random::Seed(7);
  board("5by5", "1");
  EXPECT_EQ(order(), first);
  pf::Random::Seed(8);
  board("5by5", "1");
  EXPECT_NE(order(), first);
}

TEST_F(Board, APieceIsTakenOnlyByItsOwnSlot) {
  board("2by3", "1");
  pf::Object* p = piece(3);
  ASSERT_NE(p, nullptr);
  const pf::Vec3 home = p->localPosition;
  // Over slot 4 and let go: nothing happens, and it glides back to the tray.
  dragTo(*p, centre(*slot(4)));
  EXPECT_TRUE(p->Get<DragObject2>()->enabled());
  EXPECT_FALSE(slot(4)->Get<TriggerHandler>()->filled());
  EXPECT_EQ(slot(4)->Get<pf::Image>()->color.a, 0);
  run(2.5);
  EXPECT_EQ(p->localPosition, home);
  EXPECT_EQ(controller()->shuffleCount(), 6);

  // Onto its own slot: taken as soon as they touch, before the child lets go.
  pf::Object* s = slot(3);
  const pf::Vec3 rest = s->position();
  const pf::Vec2 from = centre(*p);
  press(from);
  moveTo(from, centre(*s));
  frames(2);
  EXPECT_FALSE(p->Get<DragObject2>()->enabled());
  EXPECT_EQ(p->Get<pf::Image>()->color.a, 0);
  EXPECT_EQ(s->Get<pf::Image>()->color.a, 1);
  EXPECT_EQ(s->Get<pf::Image>()->sprite, p->Get<pf::Image>()->sprite);
  EXPECT_TRUE(s->FindChild(TriggerHandler::kParticles)->Get<pf::ParticleBurst>()->isPlaying());
  EXPECT_TRUE(played("Snap"));
  release(centre(*s));
  run(1.05);
  EXPECT_EQ(s->position(), rest) << "the slot is back in its place";
  frames(2);
  EXPECT_EQ(controller()->shuffleCount(), 5);
  EXPECT_EQ(piece(3), nullptr) << "the piece is gone";
  EXPECT_TRUE(visible("ResetButton"));
}

// Every drag has a tap: a tapped piece travels onto its slot and is taken there.
TEST_F(Board, ATappedPieceGoesToItsSlot) {
  board("3by4", "2");
  pf::Object* p = piece(7);
  tapOn(*p);
  run(1.6);
  EXPECT_EQ(controller()->shuffleCount(), 11);
  EXPECT_TRUE(slot(7)->Get<TriggerHandler>()->filled());
  EXPECT_EQ(piece(7), nullptr);
}

// An object that only shares a slot's name is no piece: it is ignored.
TEST_F(Board, SomethingElseOfASlotsNameIsIgnored) {
  board("2by3", "1");
  pf::Object* s = slot(2);
  pf::Object& stray = engine->Create("Puzzle2");
  stray.size = {100, 100};
  stray.Add<pf::Collider2D>();
  stray.setPosition(s->position());
  run(0.3);
  EXPECT_FALSE(s->Get<TriggerHandler>()->filled());
  EXPECT_EQ(s->Get<pf::Image>()->color.a, 0);
  EXPECT_EQ(controller()->shuffleCount(), 6);
}

TEST_F(Board, TheLastPieceShowsThePictureStoresItAndOpensTheWinPanel) {
  // The stored image tag is not what names the puzzle: the board played does.
  puzzle::storeChoice({"2by3", "4"});
  prefs().SetString("SelectedImageTag", "junk");
  openBoard();
  sounds();
  for (int k = 1; k <= 5; ++k) place(k);
  EXPECT_TRUE(visible("ResetButton"));
  EXPECT_FALSE(visible("FinalImage"));
  EXPECT_EQ(prefs().GetString("2by34"), "");
  pf::Object* last = piece(6);
  dragTo(*last, centre(*slot(6)));
  run(1.0);
  frames(2);
  EXPECT_EQ(controller()->shuffleCount(), 0);
  EXPECT_TRUE(visible("FinalImage"));
  EXPECT_TRUE(played("Win"));
  EXPECT_EQ(prefs().GetString("2by34"), "Completed");
  EXPECT_FALSE(prefs().HasKey("junk4")) << "no key from the stored image tag";
  EXPECT_FALSE(visible("ResetButton"));
  EXPECT_TRUE(visible("WinPanel"));
  EXPECT_FALSE(visible("NextLevelButton"));
  EXPECT_EQ(calls("interstitial:complete"), 1);
  EXPECT_TRUE(pf::FindObjectOfType<Celebration>()->playing());
  run(1.05);
  auto* fin = find("FinalImage")->Get<pf::Image>();
  EXPECT_FLOAT_EQ(fin->color.a, 1);
  EXPECT_FLOAT_EQ(fin->fillAmount, 1);
  EXPECT_FLOAT_EQ(find("WinPanel")->localScale.x, 1);
  EXPECT_TRUE(visible("NextLevelButton"));
  EXPECT_EQ(engine->audio().spoken().back(), "well_done");
  // The win star swings for ever between its size and 0.7.
  run(0.5);
  const float swing = find("WinStar")->localScale.x;
  EXPECT_LT(swing, 1);
  EXPECT_GT(swing, 0.7f);
  run(3);
  EXPECT_LT(find("WinStar")->localScale.x, 1);
}

// From folder 12 of the last size the next puzzle is the first small one, and finishing
// a puzzle after a size change marks it under its own size.
TEST_F(Board, TheNextPuzzleFollowsTheTableAndIsStoredUnderItsOwnSize) {
  board("5by5", "12");
  finish(20);
  run(1.1);
  script("tap NextLevelButton\nwait 0.1");
  frames(2);
  EXPECT_EQ(scene(), scenes::puzzle::kBoardScene);
  EXPECT_EQ(prefs().GetString("SelectedPuzzle"), "2by3");
  EXPECT_EQ(prefs().GetString("SelectedPuzzlePath"), "__UI/Puzzles/2by3/1/");
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(controller()->activeSize()->tag, "2by3");
  EXPECT_TRUE(visible("TwoBy3"));
  finish(6);
  EXPECT_EQ(prefs().GetString("2by31"), "Completed");
  EXPECT_EQ(prefs().GetString("5by512"), "Completed");
}

TEST_F(Board, ResetStartsTheSamePuzzleAfresh) {
  board("3by4", "5");
  place(1);
  place(2);
  script("tap ResetButton\nwait 0.1");
  frames(2);
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(controller()->shuffleCount(), 12);
  EXPECT_EQ(controller()->folderName(), "5");
  EXPECT_EQ(int(pieces().size()), 12);
  EXPECT_FALSE(visible("ResetButton"));
}

TEST_F(Board, TheLeavePanelAsksFirst) {
  board("2by3", "1");
  script("tap BackToLevelSelection");
  run(1.05);
  EXPECT_FLOAT_EQ(find("LeavePanel")->localScale.x, 1);
  EXPECT_EQ(engine->audio().spoken().back(), "leave_puzzle");
  // The panel covers the board: a tap on a piece does nothing.
  pf::Object* p = piece(1);
  tapOn(*p);
  run(1);
  EXPECT_EQ(controller()->shuffleCount(), 6);
  // A child who stops on the panel is shown the way out (8 s after the tap on the piece).
  run(7.2);
  pf::Object* hinter = find("LeavePanel")->FindChild("IdleHint");
  ASSERT_NE(hinter, nullptr);
  auto* hint = hinter->Get<IdleHint>();
  EXPECT_EQ(hint->pulses(), 1);
  EXPECT_TRUE(hint->ring->activeInHierarchy());
  EXPECT_LT((centre(*hint->ring.get()) - centre(*find("YesLeaveBtn"))).length(), 1.f);
  script("tap NoLeaveBtn");
  EXPECT_FALSE(visible("LeavePanel"));
  EXPECT_EQ(scene(), scenes::puzzle::kBoardScene);
  script("tap BackToLevelSelection\nwait 1.05\ntap YesLeaveBtn\nwait 0.1");
  EXPECT_EQ(scene(), SceneNames::PuzzleSelection);
}

TEST_F(Board, TheIdleHintShowsAPieceTravellingToItsSlot) {
  board("4by4", "6");
  place(1);
  run(8.2);
  auto* hint = find("IdleHint")->Get<IdleHint>();
  ASSERT_TRUE(hint->next);
  IdleHint::Target t = hint->next();
  ASSERT_NE(t.touch, nullptr);
  EXPECT_EQ(t.touch, controller()->pieceToPlace());
  EXPECT_EQ(t.goal, slot(std::stoi(t.touch->name.substr(6))));
  EXPECT_EQ(hint->pulses(), 1);
}

// A stored choice that the board cannot play safely sends the child back to the choice
// screen with a log line, before anything is laid out or read.
TEST_F(Board, AChoiceThatIsNotToBeTrustedGoesBackToTheChoice) {
  struct Case {
    const char* what;
    std::string tag, path, folder;
  };
  const Case cases[] = {
      {"nothing stored", "", "", ""},
      {"an unknown size", "7by7", "__UI/Puzzles/7by7/1/", "1"},
      {"a climbing path", "2by3", "../../../etc/", "1"},
      {"an absolute path", "3by4", "/home/", "1"},
      {"a folder that is no number", "4by4", "__UI/Puzzles/4by4/abc/", "abc"},
      {"a folder never shipped", "4by4", "__UI/Puzzles/4by4/13/", "13"},
      {"a path of another folder", "5by5", "__UI/Puzzles/5by5/3/", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().DeleteAll();
    if (!c.tag.empty()) prefs().SetString("SelectedPuzzle", c.tag);
    if (!c.path.empty()) prefs().SetString("SelectedPuzzlePath", c.path);
    if (!c.folder.empty()) prefs().SetString("FolderName", c.folder);
    pf::log::Capture log;
    load(scenes::puzzle::kBoardScene);
    frames(1);
    EXPECT_TRUE(log.contains("back to the puzzle choice"));
    EXPECT_TRUE(pieces().empty());
    frames(1);
    EXPECT_EQ(scene(), SceneNames::PuzzleSelection);
  }
}

// A puzzle with a picture missing would never finish: the board checks every one first.
TEST_F(Board, APuzzleWithAMissingPieceIsNotStarted) {
  TempDir res("md-puzzle-res");
  const auto real = pf::Resources::root();
  std::filesystem::create_directories(res.path() / "pictures/puzzle/2by3/1");
  std::ofstream index(res.path() / "pictures/puzzle/index.txt");
  for (const char* n : {"1A", "1", "2", "3", "4", "5", "6"}) {
    index << "__UI/Puzzles/2by3/1/" << n << " puzzle/2by3/1/" << n << "\n";
    if (std::string(n) != "5")
      std::filesystem::copy_file(real / "pictures/puzzle/2by3/1" / (std::string(n) + ".png"),
                                 res.path() / "pictures/puzzle/2by3/1" / (std::string(n) + ".png"));
  }
  index.close();
  pf::Resources::setRoot(res.path());
  puzzle::storeChoice({"2by3", "1"});
  pf::log::Capture log;
  load(scenes::puzzle::kBoardScene);
  frames(2);
  EXPECT_TRUE(log.contains("has no picture __UI/Puzzles/2by3/1/5"));
  EXPECT_EQ(scene(), SceneNames::PuzzleSelection);
  pf::Resources::setRoot(real);
}

}  // namespace
