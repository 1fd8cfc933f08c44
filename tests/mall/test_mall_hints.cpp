// The mall screens' idle hints point at what the visit needs next: the next PIN key or
// confirm, the first grade, a good to drag into the cart or onto the counter, the next
// digit of the bill, the dress-up picks; and nothing at all while a loading panel is up.
#include "mall/pieces/ground_floor_manager.h"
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

// Each stage of the quick mart shows a drag: a spoilt good still on the shelf into the
// bin, then a fresh good not yet placed onto its own outline; nothing while the store
// changes stage.
TEST_F(MallHints, TheQuickMartShowsASpoiltGoodIntoTheBinThenAFreshOneOntoItsOutline) {
  open(SceneNames::Gameplay);
  tap("LoadQuickMart");
  IdleHint& h = hint("quickMartHint");
  run(4.2);
  auto expectDrag = [&](const char* touch, const char* goal) {
    IdleHint::Target t = h.next();
    ASSERT_NE(t.touch, nullptr) << touch;
    EXPECT_EQ(t.touch->name, touch);
    ASSERT_NE(t.goal, nullptr) << goal;
    EXPECT_EQ(t.goal->name, goal);
  };
  expectDrag("quickMartItems0", "QuickMartBin");
  run(8.6);  // 8.6 s after the store shows
  ASSERT_EQ(h.pulses(), 1);
  EXPECT_TRUE(h.hand->activeInHierarchy()) << "a drag: the hand travels to the bin";
  script("drag quickMartItems0 to tag:Bin\ndrag quickMartItems2 to tag:Bin");
  expectDrag("quickMartItems1", "QuickMartBin");
  script("drag quickMartItems1 to tag:Bin\ndrag quickMartItems3 to tag:Bin");
  EXPECT_EQ(h.next().touch, nullptr) << "every spoilt good is in the bin";
  run(6.5);
  expectDrag("panelItems0", "blackItems0");
  script("drag panelItems0 to blackItems0\ndrag panelItems2 to blackItems2");
  expectDrag("panelItems1", "blackItems1");
  run(20.5);
  EXPECT_EQ(spoken().back(), "fill_shelf") << "the prompt repeats with the third pulse";
}

// The ground floor points at the fill button that shows, whichever pair was drawn, and
// at the way up once both shelves are full; nothing while the girl is at work.
TEST_F(MallHints, TheGroundFloorPointsAtEachFillButtonAsItComesThenTheWayUp) {
  MallController& m = open(SceneNames::Gameplay);
  tap("ActivateModePanl");
  tap("Mode0");
  IdleHint& h = hint("groundFloorHint");
  run(4.1);
  auto* floor = m.groceryGroundFloorPanel->Get<SMGroundFloorManager>();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(h.next().touch, nullptr) << "no button yet";
  run(5);
  EXPECT_EQ(h.next().touch, floor->currentShelfA->child(1));
  tap("Fill_Items_Shelffalse");
  EXPECT_EQ(h.next().touch, nullptr) << "the girl walks to the second shelf";
  run(5.2);
  EXPECT_EQ(h.next().touch, floor->currentShelfB->child(1));
  tap("Fill_Items_Shelftrue");
  ASSERT_TRUE(shown(floor->secondFloorBtn));
  expectAt(ringAt(h), "secondFloorBtn");
  run(12);
  EXPECT_EQ(spoken().back(), "fill_empty");
}

}  // namespace
