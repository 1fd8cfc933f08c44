// The puzzle's fixed rules without a scene: the next puzzle after every size and the
// last folder, folder names, and which stored choices the board accepts.
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/prefs.h"
#include "platform/services/random.h"
#include "puzzle/puzzle_board.h"
#include "puzzle/puzzle_sizes.h"

namespace {

using puzzle::Choice;

TEST(PuzzleNext, FollowsTheTableAcrossSizesAndTheLastFolder) {
  struct Case {
    const char* tag;
    const char* folder;
    Choice next;
  };
  // 2by3 moves to folder 1 of 3by4 whichever folder was played, while the other sizes walk up
  // their folders first. So 3by4/11 gives 3by4/12, and only 3by4/12 goes on to 4by4/1. After
  // 5by5/12 the table wraps round to 2by3/1.
  const Case cases[] = {
      {"2by3", "1", {"3by4", "1"}},   {"2by3", "7", {"3by4", "1"}},   {"2by3", "12", {"3by4", "1"}},
      {"3by4", "1", {"3by4", "2"}},   {"3by4", "11", {"3by4", "12"}}, {"3by4", "12", {"4by4", "1"}},
      {"4by4", "5", {"4by4", "6"}},   {"4by4", "12", {"5by5", "1"}},  {"5by5", "11", {"5by5", "12"}},
      {"5by5", "12", {"2by3", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + "/" + c.folder);
    EXPECT_EQ(puzzle::nextPuzzle(c.tag, c.folder), c.next);
  }
}

// A folder that is not 1..12 never throws and never leads to an unshipped folder: it
// starts again at folder 1 of the size played.
TEST(PuzzleNext, AFolderThatIsNoNumberStartsTheSizeAgain) {
  // A lenient number parser would read "07", "+4" and " 3" as values in range, but only the plain
  // digits that std::to_string writes count. "13" is one past the last folder, and 99999999999
  // does not fit a 32-bit int.
  for (const char* bad : {"", "abc", "0", "-5", "13", "99999999999", "07", " 3", "3 ", "+4", "4.0", "1e1"}) {
    SCOPED_TRACE(std::string("'") + bad + "'");
    EXPECT_FALSE(puzzle::folderNumber(bad));
    EXPECT_EQ(puzzle::nextPuzzle("4by4", bad), (Choice{"4by4", "1"}));
  }
  for (int n = 1; n <= puzzle::kFolders; ++n) EXPECT_EQ(puzzle::folderNumber(std::to_string(n)), n);
}

TEST(PuzzleNext, StoresTheFourKeysInTheFolderForm) {
  // Prefs is one shared instance, so keys left by another test could otherwise satisfy the checks
  // below.
  pf::Prefs::instance().DeleteAll();
  puzzle::storeChoice(puzzle::nextPuzzle("3by4", "12"));
  const pf::Prefs& p = pf::Prefs::instance();
  EXPECT_EQ(p.GetString("SelectedPuzzle"), "4by4");
  EXPECT_EQ(p.GetString("SelectedImageTag"), "4by4");
  EXPECT_EQ(p.GetString("FolderName"), "1");
  EXPECT_EQ(p.GetString("SelectedPuzzlePath"), "__UI/Puzzles/4by4/1/");
}

TEST(PuzzlePaths, FollowTheResourceLayout) {
  EXPECT_EQ(puzzle::folderPath("3by4", "3"), "__UI/Puzzles/3by4/3/");
  EXPECT_EQ(puzzle::completePicture("3by4", "3"), "__UI/Puzzles/3by4/3/3A");
  EXPECT_EQ(puzzle::piecePicture("5by5", "12", 20), "__UI/Puzzles/5by5/12/20");
  EXPECT_EQ(puzzle::progressKey("3by4", "3"), "3by43");
  EXPECT_EQ(puzzle::sizeOf("5by5")->pieces, 20);
  EXPECT_EQ(puzzle::sizeOf("5by5")->columns * puzzle::sizeOf("5by5")->rows, 20);
  // The lookup is case-sensitive and an unknown tag gives null, so a caller with an unchecked tag
  // has to test the result first.
  EXPECT_EQ(puzzle::sizeOf("5BY5"), nullptr);
}

// The stored path is outside input: the board takes a choice only when it is exactly
// the folder that a known size and a folder 1..12 make.
TEST(PuzzleChoice, OnlyAConsistentChoiceIsAccepted) {
  struct Case {
    const char* what;
    std::string tag, path, folder;
    bool accepted;
  };
  // The length is passed because a plain C string would end at the NUL, leaving the first 20
  // characters, which are exactly the accepted path. Those 20, the NUL and "../" make 24.
  const std::string nul("__UI/Puzzles/2by3/1/\0../", 24);
  // In several refused rows the path does agree with the tag and folder, as with "../2by3",
  // "../.." and "13". Comparing the path alone would let them through, so the size and the folder
  // must each be checked as well.
  const Case cases[] = {
      {"as the choice screen stores it", "2by3", "__UI/Puzzles/2by3/1/", "1", true},
      {"the last folder of the last size", "5by5", "__UI/Puzzles/5by5/12/", "12", true},
      {"nothing stored", "", "", "", false},
      {"an unknown size", "6by6", "__UI/Puzzles/6by6/1/", "1", false},
      {"a size tag with a path in it", "../2by3", "__UI/Puzzles/../2by3/1/", "1", false},
      {"a climbing path", "2by3", "../../../etc/", "1", false},
      {"an absolute path", "2by3", "/etc/passwd/", "1", false},
      {"a path with a NUL", "2by3", nul, "1", false},
      {"a very long path", "2by3", "__UI/Puzzles/2by3/1/" + std::string(100000, 'a'), "1", false},
      {"the path of another folder", "2by3", "__UI/Puzzles/2by3/2/", "1", false},
      {"the path of another size", "3by4", "__UI/Puzzles/2by3/1/", "1", false},
      {"a folder that climbs", "2by3", "__UI/Puzzles/2by3/../../", "../..", false},
      {"a folder out of range", "2by3", "__UI/Puzzles/2by3/13/", "13", false},
      {"a huge folder", "2by3", "__UI/Puzzles/2by3/99999999999/", "99999999999", false},
      {"a folder with a leading zero", "2by3", "__UI/Puzzles/2by3/01/", "01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& p = pf::Prefs::instance();
    p.DeleteAll();
    // An empty field leaves its key unset after the DeleteAll, which is how the "nothing stored"
    // row is made.
    if (!c.tag.empty()) p.SetString("SelectedPuzzle", c.tag);
    if (!c.path.empty()) p.SetString("SelectedPuzzlePath", c.path);
    if (!c.folder.empty()) p.SetString("FolderName", c.folder);
    std::string why;
    auto choice = puzzle::readChoice(why);
    EXPECT_EQ(choice.has_value(), c.accepted) << why;
    if (choice) {
      EXPECT_EQ(choice->tag, c.tag);
      EXPECT_EQ(choice->folder, c.folder);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
}

// Every piece once, in an order the seed fixes.
TEST(PuzzleShuffle, DrawsEveryPieceOnceInAnOrderTheSeedFixes) {
  for (int n : {6, 12, 16, 20}) {
    pf::Random::Seed(7);
    auto order = PuzzleBoard::drawOrder(n);
    ASSERT_EQ(int(order.size()), n);
    // Together with the two checks below this proves a permutation: n different whole numbers from
    // 0 to n - 1 must be each of them once. For 6 pieces that is 0 to 5.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), size_t(n));
    EXPECT_EQ(*std::min_element(order.begin(), order.end()), 0);
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), n - 1);
    // The first draw has moved the generator on, so without the same seed again the second draw
    // would start from another state.
    pf::Random::Seed(7);
    EXPECT_EQ(PuzzleBoard::drawOrder(n), order);
  }
  EXPECT_TRUE(PuzzleBoard::drawOrder(0).empty());
}

}  // namespace
