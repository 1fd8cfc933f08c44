// The home arrow LeaveStore of the store screens that have no way back: "Button", the
// mall loading panel at once, the store selection 4 s later (the second scene loads
// "Gameplay"), nothing of the visit left running, and a clean next visit.
#include "tests/mall/test_mall_fixture.h"

namespace {

class LeaveStore : public MallTest {
 protected:
  void leave() {
    heard();
    tap("LeaveStore");
    EXPECT_EQ(heard(), std::vector<std::string>{"Button"});
    EXPECT_TRUE(shown(ctrl().L_loadingPanel)) << "at once";
  }
};

TEST_F(LeaveStore, MidFuellingTheStaleSequenceStaysQuietAndTheNextVisitStartsClean) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadGasStation");
  run(4.1);
  for (const char* k : {"SetPin1", "SetPin2", "SetPin3", "SetPin4", "Done", "grade2"}) tap(k);
  run(1);
  leave();
  run(3.9);
  EXPECT_TRUE(shown(m.gasStation)) << "the store closes after the 4 s";
  run(0.2);
  EXPECT_FALSE(shown(m.gasStation));
  EXPECT_TRUE(shown(m.levelSelection));
  EXPECT_FALSE(shown(m.L_loadingPanel));
  // The fuelling of the visit that ended would have said "Done!" and closed the store.
  run(12);
  auto after = heard();
  EXPECT_EQ(count(after, "Success"), 0);
  EXPECT_EQ(count(after, "Done"), 0);
  EXPECT_TRUE(shown(m.levelSelection));
  EXPECT_FALSE(source() && source()->isPlaying() && source()->clip && source()->clip->name == "Fueling");

  tap("LoadGasStation");
  run(4.1);
  EXPECT_TRUE(shown(m.pinPanel));
  EXPECT_FALSE(shown(m.fillingPanel));
  EXPECT_EQ(m.statics().pinIndex, 0);
  EXPECT_TRUE(m.grade1->interactable);
  EXPECT_FLOAT_EQ(m.fuelGauge->fillAmount, 0);
  EXPECT_FALSE(shown(m.G_loadingPanel));
  // The whole visit plays through as the first one would have.
  for (const char* k : {"SetPin1", "SetPin2", "SetPin3", "SetPin4", "Done", "grade1"}) tap(k);
  run(4.1);
  EXPECT_TRUE(played("Success"));
  run(8.5);
  EXPECT_TRUE(shown(m.levelSelection));
}

TEST_F(LeaveStore, FromAHalfFilledCartTheNextVisitStartsEmpty) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadCandyShop");
  run(4.1);
  script("drag candyShopItems0 to tag:Cart\ndrag candyShopItems1 to tag:Cart");
  EXPECT_EQ(m.statics().cartIndex, 2);
  leave();
  run(4.1);
  EXPECT_FALSE(shown(m.candyShop));
  EXPECT_TRUE(shown(m.levelSelection));
  tap("LoadCandyShop");
  run(4.1);
  EXPECT_TRUE(shown(m.candyShoppingPanel));
  EXPECT_EQ(m.statics().cartIndex, 0);
  EXPECT_EQ(m.statics().candy_sum, 0);
  EXPECT_EQ(countShown(m.cart), 0);
  EXPECT_EQ(m.C_leftItemsText->text, "5");
}

TEST_F(LeaveStore, PressesWhileLeavingAreIgnored) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadGasStation");
  run(4.1);
  leave();
  // Behind the panel nothing can be pressed; a second call (not through the panel)
  // starts no second leave.
  heard();
  m.LeaveStore();
  m.LoadCandyShop();
  EXPECT_TRUE(heard().empty());
  run(4.1);
  EXPECT_TRUE(shown(m.levelSelection));
  EXPECT_FALSE(shown(m.candyShop));
  EXPECT_FALSE(shown(m.L_loadingPanel));
}

TEST_F(LeaveStore, TheSecondSceneGoesBackToTheFirst) {
  struct Case {
    const char* levelStatus;
    const char* screen;
  };
  for (const Case& c : {Case{"ShoeShop", "candyShoppingPanel"}, Case{"DressUp", "dressupPanel"}}) {
    SCOPED_TRACE(c.levelStatus);
    openSecond(c.levelStatus);
    frames(2);
    ASSERT_TRUE(visible(c.screen));
    leave();
    run(3.9);
    EXPECT_EQ(sceneName(), SceneNames::GamePlayP2);
    run(0.3);
    EXPECT_EQ(sceneName(), SceneNames::Gameplay);
  }
}

}  // namespace
