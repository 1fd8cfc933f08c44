// The supermarket's ground floor: a pair of shelves emptied on every showing, the two
// fill buttons in turn with their waits, the girl and the fade, the way up; bad scene
// data and leaving at any point.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "mall/pieces/ground_floor_manager.h"
#include "platform/services/random.h"
#include "platform/ui/button.h"
#include "shell/constants.h"
#include "tests/mall/test_shop_fixture.h"

namespace {

const char* const kShelves[8] = {"shelfA", "shelfB", "shelfC", "shelfD", "shelfE", "shelfF", "shelfG", "shelfH"};

class GroundFloor : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    load(SceneNames::Gameplay);
    run(0.1);
  }
  SMGroundFloorManager& mgr() { return *ctrl().groceryGroundFloorPanel->Get<SMGroundFloorManager>(); }
  // Mode 0 from the store selection, up to the frame the floor shows.
  void enter() {
    tap("ActivateModePanl");
    tap("Mode0");
    for (int f = 0; f < 300 && !visible("groceryGroundFloorPanel"); ++f) frames(1);
    ASSERT_TRUE(visible("groceryGroundFloorPanel"));
  }
  void leave() {
    tap("BackFromGrocery");
    run(4.1);
    ASSERT_TRUE(visible("levelSelection"));
  }
  bool goodsShown(int shelf) { return obj(kShelves[shelf])->child(0)->activeInHierarchy(); }
  int emptyShelves() {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += goodsShown(k) ? 0 : 1;
    return n;
  }
  bool anyFillButton() { return visible("Fill_Items_Shelffalse") || visible("Fill_Items_Shelftrue"); }
  pf::Animator& girl() { return *obj("girlsCh")->Get<pf::Animator>(); }
  // Both shelves of the pair in play filled, from the frame the floor shows.
  void fillBoth() {
    run(5.05);
    tap("Fill_Items_Shelffalse");
    run(5.15);
    tap("Fill_Items_Shelftrue");
    ASSERT_TRUE(visible("secondFloorBtn"));
  }
};

TEST_F(GroundFloor, WithIsTestTheChosenPairIsEmptiedAndTheOtherSixKeepTheirGoods) {
  for (int pair = 0; pair < 4; ++pair) {
    SCOPED_TRACE(pair);
    mgr().isTest = true;
    mgr().shelfNo = pair;
    enter();
    EXPECT_EQ(mgr().pairNo, pair);
    EXPECT_EQ(mgr().currentShelfA.get(), obj(kShelves[2 * pair]));
    EXPECT_EQ(mgr().currentShelfB.get(), obj(kShelves[2 * pair + 1]));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(goodsShown(k), k / 2 != pair) << kShelves[k];
    EXPECT_EQ(girl().runtimeAnimatorController, mgr()._larkiAnim[size_t(pair)]);
    EXPECT_EQ(girl().currentState(), "GirlAnim1");
    leave();
  }
}

TEST_F(GroundFloor, AFixedSeedRepeatsThePair) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    pf::Random::Seed(seed);
    enter();
    const int first = mgr().pairNo;
    seen.insert(first);
    leave();
    pf::Random::Seed(seed);
    enter();
    EXPECT_EQ(mgr().pairNo, first);
    EXPECT_EQ(emptyShelves(), 2);
    leave();
  }
  EXPECT_GT(seen.size(), 1u) << "the pair is drawn, not fixed";
}

TEST_F(GroundFloor, TheButtonsComeInTurnAndTheSecondFloorAtTheEnd) {
  enter();
  EXPECT_TRUE(played("Quick2"));
  EXPECT_TRUE(said("fill_empty"));
  EXPECT_FALSE(visible("secondFloorBtn"));
  run(4.9);
  EXPECT_FALSE(anyFillButton());
  run(0.15);
  ASSERT_TRUE(visible("Fill_Items_Shelffalse"));
  EXPECT_EQ(find("Fill_Items_Shelffalse"), mgr().currentShelfA->child(1));
  EXPECT_FALSE(visible("Fill_Items_Shelftrue"));

  sounds();
  tap("Fill_Items_Shelffalse");
  EXPECT_EQ(sounds(), std::vector<std::string>{"Quick2"});
  EXPECT_EQ(obj("fadeAnim")->Get<pf::Animator>()->currentState(), "Fade");
  EXPECT_TRUE(mgr().currentShelfA->child(0)->activeInHierarchy());
  EXPECT_FALSE(anyFillButton());
  run(1.05);
  EXPECT_EQ(girl().currentState(), "GirlAnim1");
  run(0.1);
  EXPECT_EQ(girl().currentState(), "GirlAnim2");
  run(3.85);
  EXPECT_FALSE(anyFillButton());
  run(0.15);
  ASSERT_TRUE(visible("Fill_Items_Shelftrue"));
  EXPECT_EQ(find("Fill_Items_Shelftrue"), mgr().currentShelfB->child(1));

  tap("Fill_Items_Shelftrue");
  EXPECT_EQ(sounds(), std::vector<std::string>{"Done"});
  EXPECT_TRUE(said("well_done"));
  EXPECT_EQ(emptyShelves(), 0);
  EXPECT_FALSE(anyFillButton());
  EXPECT_TRUE(visible("secondFloorBtn"));

  // Up to the shopping floor, which opens as mode 1 does.
  tap("secondFloorBtn");
  EXPECT_TRUE(played("Button"));
  EXPECT_TRUE(visible("S_loadingPanel"));
  run(4.1);
  EXPECT_TRUE(visible("groceryShoppingPanel"));
  EXPECT_FALSE(visible("groceryGroundFloorPanel"));
  EXPECT_EQ(text("leftItemsText").text, "5");
}

// Every showing of the floor is a new round: left before the first fill, after it or
// at the end, the floor comes back with a pair emptied and plays through again.
TEST_F(GroundFloor, LeftAtAnyPointTheFloorStartsAgainOnTheNextEntry) {
  struct Case {
    const char* where;
    std::function<void()> play;
  } cases[] = {
      {"after the start", [this] { run(1); }},
      {"after the first fill", [this] { run(5.05), tap("Fill_Items_Shelffalse"), run(0.5); }},
      {"after the second fill", [this] { fillBoth(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    enter();
    c.play();
    leave();
    enter();
    EXPECT_EQ(emptyShelves(), 2);
    EXPECT_FALSE(anyFillButton());
    EXPECT_FALSE(visible("secondFloorBtn"));
    fillBoth();
    EXPECT_EQ(emptyShelves(), 0);
    leave();
  }
}

TEST_F(GroundFloor, BadSceneDataKeepsADrawnPairAndTheGirlsOwnAnimations) {
  struct Case {
    const char* what;
    int shelfNo;
    size_t animationSets;
  } cases[] = {
      {"shelfNo past the pairs", 4, 4},
      {"shelfNo below them", -1, 4},
      {"two animation sets for pair 3", 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mgr().isTest = true;
    mgr().shelfNo = c.shelfNo;
    const auto all = mgr()._larkiAnim;
    mgr()._larkiAnim.resize(c.animationSets);
    auto before = std::make_shared<pf::AnimatorController>();
    girl().runtimeAnimatorController = before;
    enter();
    const int pair = mgr().pairNo;
    EXPECT_GE(pair, 0);
    EXPECT_LT(pair, 4);
    EXPECT_EQ(emptyShelves(), 2);
    EXPECT_FALSE(goodsShown(2 * pair));
    EXPECT_FALSE(goodsShown(2 * pair + 1));
    if (size_t(pair) < c.animationSets)
      EXPECT_EQ(girl().runtimeAnimatorController, mgr()._larkiAnim[size_t(pair)]);
    else
      EXPECT_EQ(girl().runtimeAnimatorController, before);
    fillBoth();
    leave();
    mgr()._larkiAnim = all;
  }
}

// The floor left with its way up showing stays behind when another mode opens.
TEST_F(GroundFloor, AnotherModeHidesTheFloor) {
  enter();
  fillBoth();
  leave();
  tap("ActivateModePanl");
  tap("Mode2");
  run(4.2);
  EXPECT_TRUE(visible("ModeCashierPanel"));
  EXPECT_FALSE(visible("groceryGroundFloorPanel"));
  EXPECT_FALSE(visible("secondFloorBtn"));
}

// Everything a child can tap is big enough, every picture is baked, and the fade over
// the floor never takes a tap.
TEST_F(GroundFloor, TheFloorsButtonsAreBigEnoughAndItsPicturesBaked) {
  int buttons = 0;
  forEachUnder("groceryGroundFloorPanel", [&](pf::Object& o) {
    if (!o.Get<pf::Button>()) return;
    ++buttons;
    const pf::Rect r = o.worldRect();
    EXPECT_GE(std::min(r.w, r.h), 120) << o.name;
  });
  EXPECT_EQ(buttons, 9);  // a fill button on each shelf, and the way up
  expectPicturesBaked("groceryGroundFloorPanel");
  EXPECT_FALSE(obj("fadeAnim")->Get<pf::Image>()->raycastTarget);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(obj(kShelves[k])->childCount(), 2u) << kShelves[k];
}

}  // namespace
