// A child who pays a bill wrong twice in one visit is helped: the amount is said digit
// by digit after "Try again", and the keys to press are ringed in turn (delete for each
// digit typed, the amount's digits, confirm). The typed digits stay; every wrong
// payment shakes the display. The candy bill, the bag-and-shoe bill, the grocery's and the
// dress shop's; each says its amount as it opens.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/prefs/prefs.h"
#include "shell/constants.h"
#include "shell/screen/shake.h"
#include "tests/mall/test_shop_fixture.h"

namespace {

struct BillCase {
  const char* what;
  std::string levelStatus;  // second scene: the stored choice; empty: the first scene
  std::string entry;        // script lines that open the shop (none in the second scene)
  std::vector<std::vector<int>> fills;  // the goods picked, shelf by shelf
  std::string shelf, next, handles;     // goods, the done panel's button, the till's pieces
  int goods;
  std::string amountName, amount;       // the bill and what it reads
  std::string digitKey, deleteKey, confirmKey, payment, plate;
  std::vector<std::string> digitsSaid;
  std::string amountSaid;  // after "pay_bill" as the bill opens: the phrase, or the digits
};

const BillCase kBills[] = {
    {"candy shop", "", "tap LoadCandyShop\nwait 4.2", {{0, 5, 7, 10, 3}},  // 2 + 3 + 5 + 5 + 2
     "candyShopItems", "C_Cross", "candyCollectedFG", 5, "candy_amount", "$17", "CalculateCandyBill",
     "ClearCandyAmount", "EndOfCandyShop", "candy_payment", "candyPaymentScreen", {"digit_1", "digit_7"}, "amount_17"},
    {"bag-and-shoe shop", "ShoeShop", "", {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}},  // 15 + 15
     "candyShopItems", "C_Cross", "candyCollectedFG", 10, "candy_amount", "$30", "CalculateCandyBill",
     "ClearCandyAmount", "EndOfCandyShop", "candy_payment", "candyPaymentScreen", {"digit_3", "digit_0"}, "amount_30"},
    {"grocery", "", "tap ActivateModePanl\ntap Mode1\nwait 4.2", {{0, 1, 2, 3, 0}},  // 3 + 5 + 2 + 4 + 3
     "groceryShopItems", "S_Cross", "groceryCollectedFG", 5, "amount", "$17", "CalculateGroceryBill",
     "ClearAmount", "EndOfGroceryStore", "payment", "groceryPaymentScreen", {"digit_1", "digit_7"}, "amount_17"},
    // Beyond the baked amount phrases the opening says the digits.
    {"dress shop", "DressShop", "", {{0, 1, 2, 3, 4}},  // 12 + 15 + 8 + 20 + 10
     "groceryShopItems", "S_Cross", "groceryCollectedFG", 5, "amount", "$65", "CalculateGroceryBill",
     "ClearAmount", "EndOfGroceryStore", "payment", "groceryPaymentScreen", {"digit_6", "digit_5"}, ""},
};

class BillTest : public ShopTest {
 protected:
  // From nothing to the open bill, by pointer.
  void toBill(const BillCase& b) {
    if (!b.levelStatus.empty()) pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, b.levelStatus);
    load(b.levelStatus.empty() ? SceneNames::Gameplay : SceneNames::GamePlayP2);
    run(0.1);
    shopToBill(b);
  }
  // From the store selection (first scene) or the shop's first shelf to the open bill.
  void shopToBill(const BillCase& b) {
    if (!b.entry.empty()) script(b.entry);
    for (auto& goods : b.fills) {
      for (int g : goods) drag(b.shelf + std::to_string(g), "tag:Cart");
      run(2.5);
      tap(b.next);
      run(4.2);
    }
    for (int k = 0; k < b.goods; ++k) {
      drag(b.handles + std::to_string(k), "tag:Counter");
      run(1.1);
    }
    ASSERT_EQ(text(b.amountName).text, b.amount) << b.what;
  }
  std::vector<std::string> newlySaid() {
    auto& s = spoken();
    std::vector<std::string> out(s.begin() + long(mark_), s.end());
    mark_ = s.size();
    return out;
  }
  PulseInTurn& pulses() {
    PulseInTurn* p = engine->FindObjectOfType<PulseInTurn>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  size_t mark_ = 0;
};

class BillHelp : public BillTest, public ::testing::WithParamInterface<BillCase> {
 protected:
  Shake& shake() { return *obj(GetParam().plate)->Get<Shake>(); }
};

TEST_P(BillHelp, TwoWrongPaymentsBringTheSpokenAmountAndTheKeysInTurn) {
  const BillCase& b = GetParam();
  toBill(b);
  ASSERT_EQ(text(b.payment).text, "$") << b.what;
  std::vector<std::string> opening = newlySaid();
  std::vector<std::string> expected = {"pay_bill"};
  if (b.amountSaid.empty())
    expected.insert(expected.end(), b.digitsSaid.begin(), b.digitsSaid.end());
  else
    expected.push_back(b.amountSaid);
  ASSERT_GE(opening.size(), expected.size());
  opening.erase(opening.begin(), opening.end() - long(expected.size()));
  EXPECT_EQ(opening, expected) << "the bill's opening says its amount";

  tap(b.digitKey + "9");
  tap(b.confirmKey);
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"try_again"}) << "the first wrong bill only says try again";
  EXPECT_TRUE(shake().playing()) << "a wrong answer shakes the display";
  run(1);
  EXPECT_FALSE(shake().playing());
  EXPECT_TRUE(pulses().pulsed().empty());

  tap(b.digitKey + "4");
  tap(b.confirmKey);
  std::vector<std::string> said = {"try_again"};
  said.insert(said.end(), b.digitsSaid.begin(), b.digitsSaid.end());
  EXPECT_EQ(newlySaid(), said) << "then the amount, digit by digit";
  EXPECT_EQ(text(b.payment).text, "$94") << "the typed digits stay";
  EXPECT_TRUE(pulses().playing());
  run(6);
  std::vector<std::string> keys = {b.deleteKey, b.deleteKey};
  for (const std::string& d : b.digitsSaid) keys.push_back(b.digitKey + d.substr(6));
  keys.push_back(b.confirmKey);
  EXPECT_EQ(pulses().pulsed(), keys) << "delete for each typed digit, the amount, confirm";
  EXPECT_FALSE(pulses().playing()) << "then it settles";

  // Following the rings pays the bill.
  for (const std::string& k : keys) tap(k);
  EXPECT_EQ(text(b.payment).text, b.amount);
  EXPECT_EQ(text(b.payment).color, pf::Color::green());
}

INSTANTIATE_TEST_SUITE_P(Bills, BillHelp, ::testing::ValuesIn(kBills),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           std::erase_if(n, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return n;
                         });

TEST_F(BillTest, TheNextVisitNeedsTwoWrongPaymentsAgainBeforeTheHelp) {
  toBill(kBills[0]);
  for (int k = 0; k < 2; ++k) script("tap CalculateCandyBill9\ntap EndOfCandyShop\ntap ClearCandyAmount");
  PulseInTurn* p = engine->FindObjectOfType<PulseInTurn>();
  ASSERT_TRUE(p && p->playing());
  // Leave by the home arrow and shop again.
  script("tap LeaveStore\nwait 4.2");
  shopToBill(kBills[0]);
  auto& s = engine->audio().spoken();
  const size_t before = s.size();
  script("tap CalculateCandyBill9\ntap EndOfCandyShop");
  EXPECT_EQ(std::vector<std::string>(s.begin() + long(before), s.end()), std::vector<std::string>{"try_again"});
}

}  // namespace
