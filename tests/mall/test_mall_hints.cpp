// The mall screens' idle hints point at what the visit needs next: the next PIN key or
// confirm, the first grade, a good to drag into the cart or onto the counter, the next
// digit of the bill, the dress-up picks; and nothing at all while a loading panel is up.
#include "shell/screen/idle_hint.h"
#include "tests/mall/test_mall_fixture.h"

namespace {

class MallHints : public MallTest {
 protected:
  IdleHint& hint(const std::string& name) {
    auto all = engine->FindAllNamed(name, true);
    EXPECT_EQ(all.size(), 1u) << name;
    return *all.front()->Get<IdleHint>();
  }
  // After 8 s without input: the centre of the ring (and of the hand, for a drag).
  pf::Vec2 ringAt(IdleHint& h) {
    run(8.2);
    EXPECT_GE(h.pulses(), 1);
    return {h.ring->position().x, h.ring->position().y};
  }
  static pf::Vec2 centre(const std::string& name) {
    pf::Rect r = pf::Engine::get().Find(name)->worldRect();
    return r.center();
  }
  void expectAt(pf::Vec2 at, const std::string& name) {
    pf::Vec2 c = centre(name);
    EXPECT_NEAR(at.x, c.x, 2) << name;
    EXPECT_NEAR(at.y, c.y, 2) << name;
  }
};

TEST_F(MallHints, TheGasStationPointsAtTheNextKeyThenTheGrade) {
  open(SceneNames::Gameplay);
  tap("LoadGasStation");
  IdleHint& h = hint("gasStationHint");
  run(3);
  EXPECT_EQ(h.pulses(), 0) << "nothing under the loading panel";
  run(1.1);
  expectAt(ringAt(h), "SetPin1");
  tap("SetPin7");
  tap("SetPin7");
  expectAt(ringAt(h), "SetPin3");
  tap("SetPin7");
  tap("SetPin7");
  expectAt(ringAt(h), "Done");
  tap("Done");
  expectAt(ringAt(h), "grade1");
  run(12);
  EXPECT_EQ(spoken().back(), "pick_grade") << "the prompt repeats with the third pulse";
  tap("grade1");
  run(9);
  EXPECT_EQ(h.pulses(), 0) << "nothing to touch while the car fills up";
}

TEST_F(MallHints, TheCandyShopShowsADragIntoTheCartAndTheBillsNextDigit) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadCandyShop");
  run(4.1);
  IdleHint& h = hint("candyShopHint");
  run(8.6);
  ASSERT_EQ(h.pulses(), 1);
  EXPECT_TRUE(h.hand->activeInHierarchy()) << "a drag: the hand travels to the cart";
  script("drag candyShopItems0 to tag:Cart\ndrag candyShopItems5 to tag:Cart\ndrag candyShopItems7 to tag:Cart\n"
         "drag candyShopItems10 to tag:Cart\ndrag candyShopItems3 to tag:Cart\nwait 2.1");
  expectAt(ringAt(h), "C_Cross");
  tap("C_Cross");
  run(4.1);
  EXPECT_TRUE(visible("cashierPanel"));
  run(4.5);  // 8.6 s after the last input
  EXPECT_TRUE(h.hand->activeInHierarchy()) << "till: a good onto the counter";
  for (int k = 0; k < 5; ++k) script("drag candyCollectedFG" + std::to_string(k) + " to tag:Counter\nwait 1");
  ASSERT_TRUE(shown(m.candyBillPanel));
  ASSERT_EQ(m.candy_amount->text, "$17");
  expectAt(ringAt(h), "CalculateCandyBill1");
  tap("CalculateCandyBill1");
  expectAt(ringAt(h), "CalculateCandyBill7");
  tap("CalculateCandyBill2");
  expectAt(ringAt(h), "ClearCandyAmount");
  tap("ClearCandyAmount");
  tap("CalculateCandyBill7");
  expectAt(ringAt(h), "EndOfCandyShop");
}

TEST_F(MallHints, DressUpPointsAtTheShoesTheBagAndTheResult) {
  openSecond("DressUp");
  frames(2);
  IdleHint& h = hint("dressUpHint");
  expectAt(ringAt(h), "Shoes0");
  tap("Shoes2");
  expectAt(ringAt(h), "Bags0");
  tap("Bags1");
  expectAt(ringAt(h), "ShowDressedUp");
}

TEST_F(MallHints, TheStoreSelectionAsksAgainUnlessAPanelCoversIt) {
  open(SceneNames::Gameplay);
  run(20.5);
  EXPECT_EQ(spoken().back(), "pick_store");
  tap("ActivateModePanl");
  EXPECT_EQ(spoken().back(), "pick_store") << "the mode panel asks it when it shows";
  const size_t said = spoken().size();
  run(21);
  EXPECT_EQ(spoken().size(), said) << "the store selection does not ask again under the mode panel";
}

}  // namespace
