// A voice on every mall screen: the question of the store selection and both mode
// panels, the grade choice, the tills, the bags' done panel, "Try again" on a wrong PIN
// and a wrong bill, and the bill's amount after its prompt.
#include "tests/mall/test_candy_fixture.h"

namespace {

class MallVoice : public CandyShopTest {
 protected:
  // The prompts asked for since the last call.
  std::vector<std::string> newlySaid() {
    auto& s = spoken();
    std::vector<std::string> out(s.begin() + long(mark_), s.end());
    mark_ = s.size();
    return out;
  }
  size_t mark_ = 0;
};

TEST_F(MallVoice, EachScreenSpeaksWhenItShows) {
  load(SceneNames::Gameplay);
  run(0.1);
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"pick_store"});
  tap("ActivateModePanl");
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"pick_store"});
  tap("CancelMode");
  tap("ActivateDressModePanl");
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"pick_store"});
  tap("CancelDressMode");

  tap("LoadGasStation");
  run(4.2);
  newlySaid();
  tap("SetPin1");
  tap("Done");
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"try_again"}) << "a PIN too short";
  for (const char* k : {"SetPin2", "SetPin3", "SetPin4", "Done"}) tap(k);
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"pick_grade"});
}

TEST_F(MallVoice, TheTillTheBillAndAWrongPayment) {
  openFirst();
  fillCartAndGoToTill(0);  // five goods of $2
  EXPECT_EQ(spoken().back(), "bag_it");
  newlySaid();
  checkOut(0, 5);
  EXPECT_EQ(newlySaid(), (std::vector<std::string>{"pay_bill", "amount_10"}));
  type("9");
  ctrl().EndOfCandyShop();
  EXPECT_EQ(newlySaid(), std::vector<std::string>{"try_again"});
}

TEST_F(MallVoice, TheBagsDonePanelPraisesAndTheShoeTillSpeaks) {
  openSecond();
  for (int k = 0; k < 5; ++k) dragToCart(k);
  run(2.1);
  EXPECT_TRUE(visible("C_donePanel"));
  EXPECT_EQ(spoken().back(), "well_done");
  tap("C_Cross");
  run(4.1);
  for (int k = 5; k < 10; ++k) dragToCart(k);
  run(2.1);
  tap("C_Cross");
  run(4.1);
  ASSERT_TRUE(visible("cashierPanel"));
  EXPECT_EQ(spoken().back(), "bag_it");
}

}  // namespace
