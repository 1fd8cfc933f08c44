// The two puzzle classes no scene carries, on small scenes of their own: the older
// fixed-slot board GameplayManager (its stored path form, its piece order and its
// shuffle) and the sizing aid GetImageBounds.
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/prefs.h"
#include "platform/ui/sprite.h"
#include "puzzle/gameplay_manager.h"
#include "puzzle/get_image_bounds.h"
#include "puzzle/puzzle_pictures.h"
#include "tests/support/game_fixture.h"

namespace {

// The stored form is the resource path behind a 17-character folder prefix, with an
// extension; a short or odd text gives an empty or shorter path, never a throw.
TEST(GameplayManagerPath, IsTrimmedWithItsLengthsChecked) {
  struct Case {
    std::string stored, trimmed;
  };
  // The prefix "Assets/Resources/" is 17 characters, so a text of that length or less has nothing
  // left after it. What remains ends at its first dot, not its last: "a.b.c" gives "a", and ".png"
  // gives an empty path. A text without a dot is kept to its end.
  const Case cases[] = {
      {"Assets/Resources/__UI/Puzzles/2by3/1/1A.png", "__UI/Puzzles/2by3/1/1A"},
      {"Assets/Resources/__UI/Puzzles/3by4/12/12A", "__UI/Puzzles/3by4/12/12A"},
      {"Assets/Resources/a.b.c", "a"},
      {"Assets/Resources/.png", ""},
      {"Assets/Resources/", ""},
      {"short", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GameplayManager::trimmedPath(c.stored), c.trimmed) << c.stored;
}

TEST(GameplayManagerPath, PiecePrefixLengthDependsOnSizeAndPath) {
  const std::string thirty(30, 'x'), twentyNine(29, 'x');
  struct Case {
    const char* tag;
    const std::string& trimmed;
    std::size_t length;
  };
  // For 2by3 the length is 25 for both paths. The other three sizes take one character more when
  // the path has 30 characters instead of 29: 3by4 goes from 27 to 28, 4by4 and 5by5 from 26 to
  // 27. The unknown tag 6by6 gives an empty prefix.
  const Case cases[] = {
      {"2by3", thirty, 25}, {"2by3", twentyNine, 25}, {"3by4", thirty, 28}, {"3by4", twentyNine, 27},
      {"4by4", thirty, 27}, {"4by4", twentyNine, 26}, {"5by5", thirty, 27}, {"5by5", twentyNine, 26},
      {"6by6", thirty, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameplayManager::piecePrefix(c.tag, c.trimmed).size(), c.length) << c.tag << " " << c.trimmed.size();
  // This path has only 22 characters, against the 27 that a 3by4 path of 29 is cut to.
  EXPECT_EQ(GameplayManager::piecePrefix("3by4", "__UI/Puzzles/3by4/1/1A"), "__UI/Puzzles/3by4/1/1A")
      << "a prefix longer than the path is the whole path";
}

// build() must run before m or fixed() is used: m is null until then, and fixed() goes through it.
// The GetImageBounds test registers a scene of its own and touches neither.
class FixedSlots : public GameFixture {
 protected:
  // A board of one size with its fixed piece images in a row, and a second board.
  void build(const std::string& stored, bool twoControllers = false) {
    engine->RegisterScene("FixedSlots", [this, twoControllers](pf::Scene&) {
      auto& m = engine->Create("GameplayManager").Add<GameplayManager>();
      pf::Object* boards[] = {&engine->Create("TwoBy3"), &engine->Create("ThreeBy4"), &engine->Create("FourBy4"),
                              &engine->Create("FiveBy5")};
      for (pf::Object* b : boards) b->Add<pf::Image>();
      m.TwoBy3 = boards[0]->ref();
      m.ThreeBy4 = boards[1]->ref();
      m.FourBy4 = boards[2]->ref();
      m.FiveBy5 = boards[3]->ref();
      auto& tray = engine->Create("Puzzles2by3Obj");
      m.Puzzles2by3Obj = tray.ref();
      m.Puzzles3by4Obj = engine->Create("Puzzles3by4Obj").ref();
      for (int i = 0; i < 6; ++i) {
        auto& p = engine->Create("Piece", &tray);
        // The x values run 100, 250 and so on up to 850, all different, so a piece's x tells which
        // place it holds.
        p.setPosition({100.f + 150 * float(i), 500, 0});
        m.Puzzles2by3.push_back(p.Add<pf::Image>().ref<pf::Image>());
      }
      if (twoControllers) engine->Create("Second").Add<GameplayManager>();
    });
    // Both keys are stored before the scene loads, so they are in place when the manager starts.
    pf::Prefs::instance().SetString("SelectedPuzzle", "2by3");
    pf::Prefs::instance().SetString("SelectedPuzzlePath", stored);
    load("FixedSlots");
    frames(1);
    m = GameplayManager::instance.get();
  }
  std::vector<pf::Object*> fixed() {
    std::vector<pf::Object*> out;
    for (auto& p : m->Puzzles2by3) out.push_back(p->object());
    return out;
  }
  GameplayManager* m = nullptr;
};

TEST_F(FixedSlots, NamesEveryFixedPieceOnceAndShowsTheSize) {
  build("Assets/Resources/__UI/Puzzles/2by3/1/1A.png");
  ASSERT_NE(m, nullptr);
  // The pieces are all created with the name "Piece", so the six names have to come from the
  // manager. In a set, a name given twice would leave fewer than six.
  std::set<std::string> names;
  for (pf::Object* p : fixed()) names.insert(p->name);
  EXPECT_EQ(names, (std::set<std::string>{"Puzzle1", "Puzzle2", "Puzzle3", "Puzzle4", "Puzzle5", "Puzzle6"}));
  EXPECT_TRUE(m->TwoBy3->activeSelf());
  EXPECT_FALSE(m->ThreeBy4->activeSelf());
  EXPECT_FALSE(m->Puzzles3by4Obj->activeSelf());
  ASSERT_NE(m->activeSize(), nullptr);
  EXPECT_EQ(m->activeSize()->tag, "2by3");
  // The trimmed path is the complete picture, found through the baked index.
  EXPECT_EQ(m->TwoBy3->Get<pf::Image>()->sprite, puzzle::PuzzlePictures::find("__UI/Puzzles/2by3/1/1A"));
}

TEST_F(FixedSlots, AShortStoredPathGivesNoPicturesAndNoCrash) {
  // Three characters are fewer than the 17 of the folder prefix, so the trimmed path is empty and
  // leads to no picture.
  build("abc");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->TwoBy3->Get<pf::Image>()->sprite, nullptr);
  for (pf::Object* p : fixed()) EXPECT_EQ(p->Get<pf::Image>()->sprite, nullptr);
}

TEST_F(FixedSlots, AShuffleMovesThePiecesAmongTheirPlaces) {
  build("Assets/Resources/__UI/Puzzles/2by3/1/1A.png");
  std::multiset<float> before;
  for (pf::Object* p : fixed()) before.insert(p->position().x);
  m->StartCoroutine(m->waitAndShuffle());
  // The first run ends at 1.9 seconds with nothing moved, and the second goes on to 2.1, so the
  // two bracket the moment of the shuffle.
  run(1.9);
  std::multiset<float> still;
  for (pf::Object* p : fixed()) still.insert(p->position().x);
  EXPECT_EQ(still, before);
  // This list keeps which piece holds which place, in the order of the manager's list. The
  // multisets sort that away and can only show that the places themselves are unchanged.
  std::vector<float> order;
  for (pf::Object* p : fixed()) order.push_back(p->position().x);
  run(0.2);
  std::multiset<float> after;
  std::vector<float> moved;
  for (pf::Object* p : fixed()) {
    after.insert(p->position().x);
    moved.push_back(p->position().x);
  }
  EXPECT_EQ(after, before) << "the same places, handed round";
  EXPECT_NE(moved, order);
}

TEST_F(FixedSlots, ASecondControllerStandsDown) {
  build("Assets/Resources/__UI/Puzzles/2by3/1/1A.png", true);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->object()->name, "GameplayManager");
  // The second controller's whole object has to go, not just its component.
  EXPECT_EQ(find("Second"), nullptr);
}

TEST_F(FixedSlots, GetImageBoundsTakesThePicturesPixelSize) {
  engine->RegisterScene("Bounds", [this](pf::Scene&) {
    auto& from = engine->Create("testImage2").Add<pf::Image>(pf::Resources::sprite("puzzle/grid_4by4"));
    auto& to = engine->Create("dirtImage").Add<pf::Image>();
    auto& b = engine->Create("GetImageBounds").Add<GetImageBounds>();
    b.testImage2 = from.ref<pf::Image>();
    b.dirtImage = to.ref<pf::Image>();
    // This one has no testImage2 but shares dirtImage, so the unset reference is met on the same
    // target.
    engine->Create("noPicture").Add<GetImageBounds>().dirtImage = to.ref<pf::Image>();
  });
  load("Bounds");
  frames(1);
  EXPECT_EQ(find("dirtImage")->size, (pf::Vec2{200, 200}));
}

}  // namespace
