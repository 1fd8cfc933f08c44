// The baked puzzle pictures: all 48 puzzles are there with every piece, each piece is
// drawn at its slot's size, and the index leads nowhere but to the baked files.
#include <gtest/gtest.h>

#include "puzzle/puzzle_pictures.h"
#include "scenes/puzzle/puzzle_setup.h"
#include "tests/support/game_fixture.h"

namespace {

class PuzzlePicturesTest : public GameFixture {};

TEST_F(PuzzlePicturesTest, EveryPuzzleOfEverySizeIsBakedWhole) {
  int pieces = 0;
  for (const auto& s : puzzle::kSizes)
    for (int n = 1; n <= puzzle::kFolders; ++n) {
      const puzzle::Choice c{std::string(s.tag), std::to_string(n)};
      SCOPED_TRACE(c.tag + "/" + c.folder);
      EXPECT_TRUE(puzzle::PuzzlePictures::missing(c).empty());
      for (int k = 1; k <= s.pieces; ++k, ++pieces) {
        pf::SpriteRef p = puzzle::PuzzlePictures::find(puzzle::piecePicture(c.tag, c.folder, k));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width / pf::Resources::kPixelsPerDesignUnit, s.cell);
        EXPECT_EQ(p->height / pf::Resources::kPixelsPerDesignUnit, s.cell);
      }
      // The complete picture has the board's shape, and the choice button its picture.
      pf::SpriteRef whole = puzzle::PuzzlePictures::find(puzzle::completePicture(c.tag, c.folder));
      ASSERT_TRUE(whole);
      EXPECT_EQ(whole->width * s.rows, whole->height * s.columns);
      EXPECT_FALSE(pf::Resources::sprite(scenes::puzzle::thumbnail(s.tag, n))->missing);
    }
  EXPECT_EQ(pieces, 648);
  EXPECT_EQ(puzzle::PuzzlePictures::size(), 648u + 48u);
}

TEST_F(PuzzlePicturesTest, OnlyIndexedPathsHavePictures) {
  for (const char* p : {"", "__UI/Puzzles/2by3/1", "__UI/Puzzles/2by3/1/7", "__UI/Puzzles/2by3/13/1",
                        "__UI/Puzzles/2by3/1/../1/1", "puzzle/2by3/1/1", "/__UI/Puzzles/2by3/1/1",
                        "__UI/Puzzles/2by3/1/1.png", "ui/star"})
    EXPECT_FALSE(puzzle::PuzzlePictures::find(p)) << p;
  EXPECT_TRUE(puzzle::PuzzlePictures::find("__UI/Puzzles/2by3/1/1"));
}

}  // namespace
