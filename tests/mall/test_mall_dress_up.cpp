// The dress-up store of the second mall scene: choices and their highlights, the
// outfit shown after ShowDressedUp, and the way back to the first scene.
#include "tests/mall/test_mall_fixture.h"

namespace {

class DressUp : public MallTest {
 protected:
  // The panel is up as soon as this returns, because `openSecond` runs the first frame. The
  // reference holds only until the next scene load.
  MallController& enter() {
    MallController& m = openSecond("DressUp");
    EXPECT_TRUE(shown(m.dressupPanel));
    return m;
  }
  // Indices of the shown entries of a list.
  template <class List>
  static std::vector<int> which(const List& list) {
    // Collecting the indices lets one comparison check the whole list: `V{0}` means that the first
    // entry shows and no other does.
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
      if (shown(list[i])) out.push_back(int(i));
    return out;
  }
};

using V = std::vector<int>;

TEST_F(DressUp, DressZeroIsChosenFromTheStartAndTheHighlightMoves) {
  MallController& m = enter();
  EXPECT_EQ(m.dressItemsBG.size(), 4u);
  EXPECT_EQ(which(m.dressItemsBG), V{0});
  EXPECT_EQ(which(m.shoesItemsBG), V{});
  EXPECT_EQ(which(m.bagItemsBG), V{});
  heard();
  tap("DressUp3");
  EXPECT_EQ(which(m.dressItemsBG), V{3});
  EXPECT_EQ(Gameplays::currentIndex, 3);
  tap("DressUp1");
  EXPECT_EQ(which(m.dressItemsBG), V{1});
  tap("Bags2");
  tap("Bags0");
  EXPECT_EQ(which(m.bagItemsBG), V{0});
  // Four taps since the last `heard()`, two dresses and two bags, give one "Button" each.
  EXPECT_EQ(count(heard(), "Button"), 4);
}

TEST_F(DressUp, ShoesChosenTwiceShowOnlyTheLastInTheResult) {
  MallController& m = enter();
  tap("DressUp2");
  tap("Shoes1");
  EXPECT_EQ(which(m.shoesItemsBG), V{1});
  tap("Shoes3");
  EXPECT_EQ(which(m.shoesItemsBG), V{3});
  heard();
  tap("ShowDressedUp");
  EXPECT_EQ(heard(), std::vector<std::string>{"Done"});
  EXPECT_FALSE(shown(m.dressupPanel));
  EXPECT_TRUE(shown(m.Q_loadingPanel));
  run(1.9);
  EXPECT_FALSE(shown(m.congratsPanel));
  run(0.2);
  EXPECT_TRUE(shown(m.congratsPanel));
  EXPECT_FALSE(shown(m.Q_loadingPanel));
  // The result uses the last index of each kind: dress 2, and shoes 3 in place of the earlier 1.
  EXPECT_EQ(which(m.dresses), V{2});
  EXPECT_EQ(which(m.shoes), V{3});
  EXPECT_EQ(which(m.bags), V{});  // no bag was chosen
  EXPECT_EQ(spoken().back(), "look");
}

// The way back has two stages: the result stays for 2 s, then the loading panel shows for 4 s. The
// checks fall at 1.9, 2.1, 5.9 and 6.2 s after the press.
TEST_F(DressUp, BackFromQuickLoadsTheFirstSceneAfterSixSeconds) {
  MallController& m = enter();
  tap("ShowDressedUp");
  run(2.1);
  EXPECT_EQ(which(m.dresses), V{0});  // the dress chosen from the start
  tap("BackFromQuick");
  run(1.9);
  EXPECT_TRUE(shown(m.congratsPanel));
  run(0.2);
  EXPECT_FALSE(shown(m.congratsPanel));
  EXPECT_TRUE(shown(m.Q_loadingPanel));
  run(3.8);
  EXPECT_EQ(sceneName(), SceneNames::GamePlayP2);
  run(0.3);
  EXPECT_EQ(sceneName(), SceneNames::Gameplay);
  frames(1);
  EXPECT_TRUE(shown(ctrl().levelSelection));
}

TEST_F(DressUp, EnteringAgainForgetsTheLastOutfit) {
  enter();
  tap("DressUp3");
  tap("Shoes2");
  tap("Bags1");
  MallController& m = enter();  // the scene comes round again
  // The choices are static and outlive the scene, so the scene start must reset them: the dress to
  // 0, which is worn from the start, and shoes and bag to -1 for none.
  EXPECT_EQ(Gameplays::currentIndex, 0);
  EXPECT_EQ(Gameplays::currentShoesIndex, -1);
  EXPECT_EQ(Gameplays::currentBagIndex, -1);
  EXPECT_EQ(which(m.dressItemsBG), V{0});
  EXPECT_EQ(which(m.shoesItemsBG), V{});
  EXPECT_EQ(which(m.shoes), V{});
  EXPECT_FALSE(shown(m.congratsPanel));
}

TEST_F(DressUp, OutOfRangeChoicesAreIgnored) {
  MallController& m = enter();
  // With four dresses the valid indices are 0 to 3, so 7 must leave both the choice and its
  // highlight alone.
  m.DressUp(7);
  m.Shoes(-1);
  m.Bags(4);
  EXPECT_EQ(which(m.dressItemsBG), V{0});
  EXPECT_EQ(Gameplays::currentShoesIndex, -1);
  EXPECT_EQ(Gameplays::currentBagIndex, -1);
}

// The operations exist on the shared controller but must do nothing in the first scene: no choice
// stored, no sound, no scene load.
TEST_F(DressUp, FirstSceneHasNoDressUpOperations) {
  MallController& m = open(SceneNames::Gameplay);
  const int before = Gameplay::S.currentIndex;
  m.DressUp(2);
  m.ShowDressedUp();
  m.BackFromQuick();
  // Longer than the 6 s that `BackFromQuick` takes in the second scene, so a load started by
  // mistake would show.
  run(6.5);
  EXPECT_EQ(sceneName(), SceneNames::Gameplay);
  EXPECT_EQ(Gameplay::S.currentIndex, before);
  EXPECT_TRUE(heard().empty());
}

}  // namespace
