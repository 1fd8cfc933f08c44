// The candy shop of the first mall scene: cart, till, bill and keypad.
#include <gtest/gtest.h>

#include "mall/pieces/counter_piece.h"
#include "platform/services/log.h"
#include "tests/mall/test_candy_fixture.h"

namespace {

class CandyFirst : public CandyShopTest {
 protected:
  void SetUp() override {
    CandyShopTest::SetUp();
    openFirst();
  }
  // The bill as it reads after the till: "$" + total, with the keypad shown.
  void openBill(int total) {
    statics().candy_sum = total;
    ctrl().CandyPayBill();
    run(0.05);
  }
};

TEST_F(CandyFirst, EntryShowsShelfWithPricesAndEmptyCart) {
  EXPECT_EQ(text("C_leftItemsText").text, "5");
  EXPECT_EQ(text("candyShopItems0Price").text, "$2");
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(visible("cart" + std::to_string(k)));
  for (int k = 0; k < 8; ++k) {
    int p = ctrl().candyPrices[size_t(k)];
    EXPECT_GE(p, 1);
    EXPECT_LE(p, 5);
  }
  EXPECT_TRUE(said("fill_cart"));
}

TEST_F(CandyFirst, SameCandyFiveTimesFillsCartSlotBySlotAndBillsFiveTimesItsPrice) {
  for (int k = 0; k < 5; ++k) {
    dragToCart(0);
    EXPECT_TRUE(visible("cart" + std::to_string(k))) << k;
    if (k < 4) {
      EXPECT_FALSE(visible("cart" + std::to_string(k + 1))) << k;
    }
  }
  EXPECT_EQ(statics().candy_sum, 10);
  EXPECT_EQ(text("C_leftItemsText").text, "0");
  EXPECT_TRUE(Constants::complete);
  EXPECT_EQ(obj("cart4")->Get<pf::Image>()->sprite, ctrl().candyShopimages[0]);
  EXPECT_EQ(obj("candyCollectedItems4")->Get<pf::Image>()->sprite, ctrl().candyShopimages[0]);

  // The shelf is switched off at once; the done panel comes 2 s later with "Done".
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(shelf(k).enabled());
  sounds();
  run(1.9);
  EXPECT_FALSE(visible("C_donePanel"));
  run(0.2);
  EXPECT_TRUE(visible("C_donePanel"));
  EXPECT_TRUE(played("Done"));
  EXPECT_TRUE(said("to_till"));
}

TEST_F(CandyFirst, DropsOnAFullCartAreIgnored) {
  for (int k = 0; k < 5; ++k) dragToCart(k);
  const int sum = statics().candy_sum;
  ctrl().GetCandy(7);  // what a drop would report
  EXPECT_EQ(statics().cartIndex, 5);
  EXPECT_EQ(statics().candy_sum, sum);
  EXPECT_EQ(text("C_leftItemsText").text, "0");
}

TEST_F(CandyFirst, TillCheckoutCopiesTravelIntoTheBagAndTheFifthOpensTheBill) {
  dragToCart(0);
  dragToCart(2);
  dragToCart(4);
  dragToCart(7);
  dragToCart(0);
  const int total = 2 + 3 + 1 + 5 + 2;
  ASSERT_EQ(statics().candy_sum, total);
  run(2.1);
  tap("C_Cross");
  EXPECT_TRUE(visible("C_loadingPanel"));
  run(3.9);
  EXPECT_FALSE(visible("cashierPanel"));
  run(0.2);
  EXPECT_TRUE(visible("cashierPanel"));
  EXPECT_FALSE(visible("candyShoppingPanel"));
  EXPECT_FALSE(visible("C_loadingPanel"));

  for (int k = 0; k < 5; ++k) {
    sounds();
    drag("candyCollectedFG" + std::to_string(k), "tag:Counter");
    EXPECT_TRUE(played("Machine")) << k;
    EXPECT_FALSE(visible("candyCollectedItems" + std::to_string(k)));
    EXPECT_FALSE(visible("candyCollectedFG" + std::to_string(k)));
    EXPECT_EQ(ctrl().candycheckoutParent->childCount(), size_t(k + 1));
    EXPECT_FALSE(visible("candyBillPanel"));
    run(1.0);  // a copy needs at most 1 s to land
    if (k < 4) {
      EXPECT_EQ(BaseBhaviour::candy_count, k + 1);
    }
  }
  EXPECT_TRUE(visible("candyBillPanel"));
  EXPECT_EQ(text("candy_amount").text, "$" + std::to_string(total));
  EXPECT_EQ(BaseBhaviour::candy_count, 0);
  EXPECT_TRUE(said("pay_bill"));
}

TEST_F(CandyFirst, EachTillSlotGoesToTheCounterOnce) {
  fillCartAndGoToTill(1);
  ctrl().CandyCheckout(2, 0);
  ctrl().CandyCheckout(2, 0);
  EXPECT_EQ(ctrl().candycheckoutParent->childCount(), 1u);
}

// The payment is compared as text with the bill: a leading zero is wrong.
TEST_F(CandyFirst, TypedPaymentAgainstTwelveDollarBill) {
  struct Case {
    const char* typed;
    bool right;
  } cases[] = {{"12", true}, {"012", false}, {"1", false}, {"21", false}, {"120", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    openFirst();
    openBill(12);
    ASSERT_EQ(text("candy_amount").text, "$12");
    type(c.typed);
    EXPECT_EQ(text("candy_payment").text, std::string("$") + c.typed);
    sounds();
    ctrl().EndOfCandyShop();
    auto s = sounds();
    if (c.right) {
      EXPECT_EQ(text("candy_payment").color, pf::Color::green());
      EXPECT_EQ(s, (std::vector<std::string>{"Success", "Button"}));
      EXPECT_TRUE(said("well_done"));
    } else {
      EXPECT_EQ(text("candy_payment").color, pf::Color::red());
      EXPECT_EQ(s, std::vector<std::string>{"Warning"});
      EXPECT_EQ(text("candy_payment").text, std::string("$") + c.typed);  // the digits stay
      run(0.6);
      EXPECT_EQ(text("candy_payment").color, pf::Color::white());
    }
    run(4.2);
    // Only a right payment closes the store.
    EXPECT_EQ(visible("levelSelection"), c.right);
    EXPECT_EQ(visible("candyShop"), !c.right);
  }
}

TEST_F(CandyFirst, RightPaymentTimingsRunOnRealTime) {
  openBill(10);
  type("10");
  const int before = adverts("interstitial:complete");
  ctrl().EndOfCandyShop();
  EXPECT_EQ(adverts("interstitial:complete"), before + 1);
  // Real-time waits: a stopped game clock changes nothing.
  engine->timeScale = 0;
  run(2.2);
  EXPECT_FALSE(visible("C_loadingPanel"));
  run(0.2);
  EXPECT_TRUE(visible("C_loadingPanel"));
  run(1.5);
  EXPECT_TRUE(visible("candyShop"));
  run(0.2);
  EXPECT_FALSE(visible("candyShop"));
  EXPECT_TRUE(visible("levelSelection"));
  engine->timeScale = 1;
}

TEST_F(CandyFirst, KeypadRefusesFifthDigitWithRedFlashAndNoSound) {
  openBill(10);
  type("1234");
  sounds();
  ctrl().CalculateCandyBill(5);
  EXPECT_EQ(text("candy_payment").text, "$1234");
  EXPECT_EQ(text("candy_payment").color, pf::Color::red());
  EXPECT_TRUE(sounds().empty());
  run(0.45);
  EXPECT_EQ(text("candy_payment").color, pf::Color::red());
  run(0.1);
  EXPECT_EQ(text("candy_payment").color, pf::Color::white());
}

TEST_F(CandyFirst, ClearRemovesLastDigitAndWarnsWhenEmpty) {
  openBill(10);
  type("19");
  ctrl().ClearCandyAmount();
  EXPECT_EQ(text("candy_payment").text, "$1");
  ctrl().ClearCandyAmount();
  EXPECT_EQ(text("candy_payment").text, "$");
  sounds();
  ctrl().ClearCandyAmount();
  EXPECT_EQ(text("candy_payment").text, "$");
  EXPECT_EQ(text("candy_payment").color, pf::Color::red());
  EXPECT_EQ(sounds(), std::vector<std::string>{"Warning"});
}

TEST_F(CandyFirst, ConfirmWithNothingTypedNeverPays) {
  // Before the bill opens both texts read "$": that is no payment.
  ctrl().EndOfCandyShop();
  EXPECT_EQ(text("candy_payment").color, pf::Color::red());
  run(4.2);
  EXPECT_TRUE(visible("candyShop"));
}

// Mend 7: after a right payment the keypad is locked until the next reset.
TEST_F(CandyFirst, KeypadLockedAfterRightPayment) {
  openBill(10);
  type("10");
  ctrl().EndOfCandyShop();
  const int ads = adverts("interstitial:complete");
  sounds();
  ctrl().EndOfCandyShop();
  ctrl().CalculateCandyBill(3);
  ctrl().ClearCandyAmount();
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(adverts("interstitial:complete"), ads);
  EXPECT_EQ(text("candy_payment").text, "$10");
  EXPECT_EQ(text("candy_payment").color, pf::Color::green());

  // The next visit starts unlocked and white (mend 8).
  run(4.2);
  ctrl().LoadCandyShop();
  run(4.2);
  EXPECT_EQ(text("candy_payment").color, pf::Color::white());
  EXPECT_EQ(text("candy_payment").text, "$");
  ctrl().CalculateCandyBill(3);
  EXPECT_EQ(text("candy_payment").text, "$3");
}

// Mend 8: a pending red flash never turns a right amount's green white.
TEST_F(CandyFirst, RedFlashNeverOverwritesGreen) {
  openBill(10);
  type("1");
  ctrl().EndOfCandyShop();  // wrong: red, white again in 0.5 s
  run(0.1);
  type("0");
  ctrl().EndOfCandyShop();  // right, while the flash is pending
  run(1.0);
  EXPECT_EQ(text("candy_payment").color, pf::Color::green());
}

// Mend 9: the bill text is set, never appended to.
TEST_F(CandyFirst, BillOpenedTwiceReadsTheTotalOnce) {
  openBill(10);
  ctrl().CandyPayBill();
  EXPECT_EQ(text("candy_amount").text, "$10");
}

// Mend 10: an index outside its list is skipped with a log line, never read.
TEST_F(CandyFirst, OutOfRangeIndexesAreIgnoredWithALogLine) {
  struct Case {
    const char* what;
    std::function<void(MallController&)> call;
  } cases[] = {
      {"GetCandy(99)", [](MallController& c) { c.GetCandy(99); }},
      {"GetCandy(-1)", [](MallController& c) { c.GetCandy(-1); }},
      {"CandyBill(40)", [](MallController& c) { c.CandyBill(40); }},
      {"CandyCheckout(9)", [](MallController& c) { c.CandyCheckout(9, 0); }},
      {"CandyCheckout(-3)", [](MallController& c) { c.CandyCheckout(-3, 0); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::log::Capture log;
    c.call(ctrl());
    EXPECT_TRUE(log.contains("outside its list")) << c.what;
    EXPECT_EQ(statics().cartIndex, 0);
    EXPECT_EQ(statics().candy_sum, 0);
    EXPECT_EQ(ctrl().candycheckoutParent->childCount(), 0u);
  }
  // A cart shorter than `items` takes what fits and skips the rest.
  ctrl().cart.resize(2);
  for (int k = 0; k < 3; ++k) ctrl().GetCandy(1);
  EXPECT_EQ(statics().cartIndex, 2);
  EXPECT_EQ(statics().candy_sum, 2);
}

TEST_F(CandyFirst, ResetEmptiesEverythingForTheNextVisit) {
  fillCartAndGoToTill(3);
  checkOut(0, 5);
  ASSERT_TRUE(visible("candyBillPanel"));
  ctrl().ResetCandyShop();
  run(0.05);
  EXPECT_EQ(statics().cartIndex, 0);
  EXPECT_EQ(statics().candy_sum, 0);
  EXPECT_EQ(BaseBhaviour::candy_count, 0);
  EXPECT_FALSE(Constants::complete);
  EXPECT_EQ(ctrl().candycheckoutParent->childCount(), 0u);
  EXPECT_EQ(text("candy_amount").text, "$");
  EXPECT_EQ(text("C_leftItemsText").text, "5");
  for (int k = 0; k < 5; ++k) {
    EXPECT_FALSE(obj("cart" + std::to_string(k))->activeSelf());
    EXPECT_TRUE(obj("candyCollectedFG" + std::to_string(k))->activeSelf());
  }
  for (auto& item : ctrl().candyShopItems) EXPECT_TRUE(item->Get<ShelfPieceBase>()->enabled());
}

}  // namespace
