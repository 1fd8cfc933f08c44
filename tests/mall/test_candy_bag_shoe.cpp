// The bag-and-shoe shop of the second mall scene: five bags, five shoes, one till.
#include <gtest/gtest.h>

#include "tests/mall/test_candy_fixture.h"

namespace {

class BagShoe : public CandyShopTest {
 protected:
  void SetUp() override {
    CandyShopTest::SetUp();
    openSecond();
  }
  void bagsDone(int bag = 0) {
    for (int k = 0; k < 5; ++k) dragToCart(bag);
    run(2.1);
    ASSERT_TRUE(visible("C_Cross"));
  }
};

TEST_F(BagShoe, FiveBagsThenFiveShoesThenTenAtTheTillAndTheBillAtTheTenth) {
  EXPECT_EQ(text("C_leftItemsText").text, "5");
  EXPECT_FALSE(visible("shoeShopPanel"));
  EXPECT_EQ(Gameplays::shoppingState, "Bags");

  for (int k = 0; k < 5; ++k) dragToCart(k);
  EXPECT_EQ(text("C_leftItemsText").text, "0");
  sounds();
  run(2.1);
  EXPECT_TRUE(played("Done"));
  EXPECT_TRUE(visible("C_donePanel"));
  EXPECT_FALSE(said("to_till"));  // this panel leads to the shoes, not the till

  tap("C_Cross");
  EXPECT_EQ(Gameplays::shoppingState, "Shoes");
  run(4.1);
  EXPECT_TRUE(visible("shoeShopPanel"));
  EXPECT_FALSE(visible("candyShoppingPanel"));
  EXPECT_EQ(text("C_shoeLeftItemsText").text, "5");
  EXPECT_TRUE(said("shoes"));
  // Mend 6: only the shoes come on; the bags stay off.
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(shelf(k).enabled()) << k;
  for (int k = 5; k < 10; ++k) EXPECT_TRUE(shelf(k).enabled()) << k;

  for (int k = 5; k < 10; ++k) dragToCart(k);
  EXPECT_EQ(text("C_shoeLeftItemsText").text, "0");
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(visible("shoeCart" + std::to_string(k)));
  run(2.1);
  EXPECT_TRUE(said("to_till"));
  tap("C_Cross");
  run(4.1);
  ASSERT_TRUE(visible("cashierPanel"));
  EXPECT_FALSE(visible("shoeShopPanel"));
  // Bags in the first five till slots, shoes after them.
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(visible("candyCollectedItems" + std::to_string(k))) << k;
    EXPECT_EQ(obj("candyCollectedItems" + std::to_string(k))->Get<pf::Image>()->sprite,
              ctrl().candyShopimages[size_t(k)])
        << k;
  }
  int total = 0;
  for (int k = 0; k < 10; ++k) total += ctrl().candyPrices[size_t(k)];
  EXPECT_EQ(Gameplays::candy_sum, total);

  checkOut(0, 5);
  EXPECT_FALSE(visible("candyBillPanel"));  // five copies are not yet a bill here
  EXPECT_EQ(BaseBhaviour::candy_count, 5);
  checkOut(5, 10);
  EXPECT_TRUE(visible("candyBillPanel"));
  EXPECT_EQ(text("candy_amount").text, "$" + std::to_string(total));
  EXPECT_EQ(BaseBhaviour::candy_count, 0);

  const int ads = adverts("interstitial:complete");
  type(std::to_string(total));
  ctrl().EndOfCandyShop();
  EXPECT_EQ(text("candy_payment").color, pf::Color::green());
  EXPECT_EQ(adverts("interstitial:complete"), ads);  // no adverts in the second scene
  run(3.9);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::GamePlayP2);
  run(0.2);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::Gameplay);
}

TEST_F(BagShoe, SameBagAndShoeFiveTimesEachGivesTwentyDollars) {
  bagsDone(0);
  tap("C_Cross");
  run(4.1);
  for (int k = 0; k < 5; ++k) dragToCart(5);
  EXPECT_EQ(Gameplays::candy_sum, 5 * 2 + 5 * 2);
}

// Mend 6: a bag reported during the hand-over neither counts nor finishes the bags
// again, so the shoes still finish.
TEST_F(BagShoe, StrayBagDuringHandOverChangesNothing) {
  bagsDone();
  tap("C_Cross");
  run(1.0);
  ctrl().GetCandy(2);
  EXPECT_FALSE(Constants::complete);
  EXPECT_EQ(statics().cartIndex, 5);
  run(3.2);
  EXPECT_FALSE(visible("C_donePanel"));
  ASSERT_TRUE(visible("shoeShopPanel"));
  for (int k = 5; k < 10; ++k) dragToCart(k);
  run(2.1);
  EXPECT_TRUE(visible("C_donePanel"));
  EXPECT_EQ(statics().cartIndex, 10);
}

TEST_F(BagShoe, DraggingAShoeLeavesTheOtherShoesShown) {
  bagsDone();
  tap("C_Cross");
  run(4.1);
  auto& in = engine->input();
  in.pointerDown({obj("candyShopItems6")->position().x, obj("candyShopItems6")->position().y});
  frames(1);
  in.pointerMove({400, 400});
  frames(1);
  EXPECT_TRUE(shelf(6).held());
  for (int k = 5; k < 10; ++k) EXPECT_TRUE(visible("candyShopItems" + std::to_string(k))) << k;
  in.pointerUp({400, 400});
  frames(1);
}

TEST_F(BagShoe, DonePanelButtonTwiceStartsOneHandOver) {
  bagsDone();
  ctrl().C_Cross();
  ctrl().C_Cross();
  run(4.1);
  EXPECT_TRUE(visible("shoeShopPanel"));
  EXPECT_FALSE(visible("cashierPanel"));
  EXPECT_EQ(Gameplays::shoppingState, "Shoes");
}

}  // namespace
