// Cashier mode in the first mall scene and the dress cashier in the second: the goods
// weighed, tagged and sent off the belt, rung up at the till and bagged, the sum typed
// on the calculator; leaving half-way and coming back; the pieces by drag and by tap.
#include <gtest/gtest.h>

#include <functional>

#include "mall/pieces/cashier_pieces.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "shell/constants.h"
#include "shell/screen/idle_hint.h"
#include "shell/screen/pulse_in_turn.h"
#include "shell/screen/shake.h"
#include "tests/mall/test_shop_fixture.h"

namespace {

class Cashier : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    openFirst();
  }
  void openFirst() {
    load(SceneNames::Gameplay);
    run(0.1);
  }
  // Supermarket mode 2, through the 4 s entry, the first good at rest on the belt.
  void openCashier() {
    tap("ActivateModePanl");
    tap("Mode2");
    run(4.2);
    ASSERT_TRUE(visible("ModeCashierPanel"));
    run(1.1);
  }
  // NAME or tag:TAG, as the automation script reads them.
  bool visible(const std::string& selector) const { return pf::script::Runner::resolve(selector) != nullptr; }
  // The one shown object with this tag, or nullptr.
  pf::Object* shownWith(const std::string& tag) { return engine->FindWithTag(tag); }
  int shownCount(const std::string& tag) { return int(engine->FindAllWithTag(tag).size()); }
  int kindOf(const std::string& tag) {
    pf::Object* o = shownWith(tag);
    return o ? o->Get<DragPiece>()->index : -1;
  }
  bool areaOn(const MallController::Panel& p) { return p->Get<pf::Collider2D>()->enabled(); }
  bool pressable(const std::vector<pf::Ref<pf::Button>>& keys) {
    for (auto& k : keys)
      if (!k->interactable) return false;
    return true;
  }
  bool refused(const std::vector<pf::Ref<pf::Button>>& keys) {
    for (auto& k : keys)
      if (k->interactable) return false;
    return true;
  }
  pf::Object& tag() { return *ctrl().priceTag->object(); }
  bool celebrating() { return ctrl().cashierCelebration->playing(); }
  int saidCount(const std::string& id) {
    int n = 0;
    for (auto& s : spoken()) n += s == id ? 1 : 0;
    return n;
  }
  bool printedFace() {
    return tag().child(0)->Get<pf::Image>()->enabled() && !tag().child(1)->Get<pf::Image>()->enabled();
  }

  // The button with the right icon for the good just put on the machine: the first
  // after an even number of earlier placements, the second after an odd one.
  std::string rightIcon() { return "machineLocations" + std::to_string((statics().rand - 1) % 2); }
  std::string wrongIcon() { return "machineLocations" + std::to_string(statics().rand % 2); }
  // The label of that name that shows (several goods share a name).
  pf::Text& shownText(const std::string& name) { return *pf::script::Runner::resolve(name)->Get<pf::Text>(); }

  // One good from the belt to the tray: weighed, the right icon, the tag stuck, sent off.
  void tagOne() {
    drag("tag:Arriving", "tag:Machine");
    ASSERT_TRUE(visible("tag:Item"));
    tap(rightIcon());
    ASSERT_TRUE(visible("PriceTag"));
    drag("PriceTag", "tag:Item");
    ASSERT_TRUE(visible("tag:Tagged"));
    run(1.6);
  }
  // The goods after the first `done` through the machine, each once it has arrived,
  // then the loading panel's 4 s to the till.
  void finishTagging(int done) {
    for (int n = done; n < 5; ++n) {
      if (n > 0) run(1.1);
      tagOne();
    }
    ASSERT_TRUE(visible("S_loadingPanel"));
    run(4.1);
    ASSERT_TRUE(visible("CheckoutPanel"));
  }
  // The whole tagging phase, then the till, its first good at rest.
  void toTill() {
    finishTagging(0);
    run(1.1);
  }
  // Till keys by their faces: digits, '=' the total.
  void key(const std::string& keys) {
    for (char k : keys) tap(k == '=' ? "cashMachine10" : std::string("cashMachine") + k);
  }
  // One good rung up: onto the till, its price, the total, into the bag.
  void ringUp(const std::string& price) {
    drag("tag:Waiting", "tag:Checkout");
    ASSERT_TRUE(visible("tag:AtTill"));
    key(price + "=");
    drag("tag:AtTill", "bag");
    ASSERT_FALSE(visible("tag:AtTill"));
  }
  void leaveAndComeBack() {
    tap("BackFromGrocery");
    run(4.1);
    ASSERT_TRUE(visible("levelSelection"));
    openCashier();
  }

  // What every opening shows, whatever the last visit left.
  void expectFreshDesk() {
    MallController& c = ctrl();
    EXPECT_TRUE(visible("ModeCashierPanel"));
    EXPECT_FALSE(visible("CheckoutPanel"));
    EXPECT_FALSE(visible("calculatorPanel"));
    EXPECT_FALSE(visible("S_loadingPanel"));
    EXPECT_EQ(shownCount("Arriving"), 1);
    for (const char* t : {"Item", "Tagged", "Waiting", "AtTill", "Bagged"}) EXPECT_EQ(shownCount(t), 0) << t;
    EXPECT_FALSE(visible("PriceTag"));
    EXPECT_TRUE(printedFace());
    EXPECT_EQ(countShownButtons(), 0);
    EXPECT_TRUE(areaOn(c.tagMachineObj));
    EXPECT_TRUE(areaOn(c.cashMachineObj));
    EXPECT_FALSE(areaOn(c.bag));
    EXPECT_TRUE(refused(c.weightMachine));
    EXPECT_TRUE(refused(c.cashMachine));
    EXPECT_EQ(text("checkoutAmount").text, "");
    EXPECT_EQ(statics().r, 1);
    EXPECT_EQ(statics().cashierSum, 0);
    EXPECT_EQ(text("amountText_C").text, "$");
    EXPECT_EQ(text("payText_C").text, "$");
    // The good that arrived is at its place on the belt, and every good will arrive
    // again, whatever a drag of the last visit switched off.
    pf::Object* good = shownWith("Arriving");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->localPosition, restOf(*good));
    for (const auto* list : {&c.groceryM2Items, &c.list2Items})
      for (auto& g : *list) EXPECT_TRUE(g->Get<pf::Animator>()->enabled()) << g->name;
  }
  int countShownButtons() {
    int n = 0;
    for (auto& b : ctrl().machineLocations) n += b->object()->activeInHierarchy() ? 1 : 0;
    return n;
  }
  // Where an arriving good comes to rest: the end of its "Arrive" clip.
  pf::Vec3 restOf(pf::Object& good) {
    auto* a = good.Get<pf::Animator>();
    const pf::AnimationClip* clip = a->runtimeAnimatorController->find("Arrive");
    pf::Vec3 saved = good.localPosition;
    clip->sample(good, clip->length);
    pf::Vec3 rest = good.localPosition;
    good.localPosition = saved;
    return rest;
  }
};

// ---- the tagging phase -------------------------------------------------------------

TEST_F(Cashier, ModeTwoOpensOnOneArrivingGoodWithTheIconsHidden) {
  pf::log::Capture log;
  openFirst();  // the scene as its builder makes it
  EXPECT_FALSE(log.contains("cashier setup"));
  tap("ActivateModePanl");
  tap("Mode2");
  sounds();
  run(4.2);
  EXPECT_TRUE(played("Machine"));
  EXPECT_TRUE(said("weigh"));
  EXPECT_EQ(text("CashierRibbonText").text, "Be the Cashier");
  EXPECT_FALSE(visible("groceryGroundFloorPanel"));
  EXPECT_FALSE(visible("groceryShoppingPanel"));
  EXPECT_TRUE(visible("BackFromGrocery"));
  run(1.1);
  expectFreshDesk();
  EXPECT_EQ(ctrl().currentItems[0], kindOf("Arriving"));
}

// The right icon is on the first button after an even number of placements and on the
// second after an odd one; the other two show the neighbouring kinds.
TEST_F(Cashier, IconLayout) {
  struct Row {
    int kind, rand;
    int right;
    int icons[3];  // the kinds shown on buttons 0, 1, 2
  } rows[] = {
      {0, 0, 0, {0, 1, 2}}, {0, 1, 1, {2, 0, 1}},  // kind 0: 0, then 1, then 2
      {2, 4, 0, {2, 3, 1}}, {2, 7, 1, {1, 2, 3}},  // a middle kind: its neighbours
      {5, 2, 0, {5, 3, 4}}, {5, 3, 1, {4, 5, 3}},  // the last kind: n - 3 next, n - 2 remaining
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind) + ", rand " + std::to_string(row.rand));
    openFirst();
    openCashier();
    MallController& c = ctrl();
    shownWith("Arriving")->SetActive(false);
    statics().rand = row.rand;
    c.MachineIems(row.kind);
    EXPECT_EQ(statics().rand, row.rand + 1);
    EXPECT_EQ(statics().currentItem, row.kind);
    EXPECT_TRUE(visible("machineItems" + std::to_string(row.kind)));
    EXPECT_TRUE(pressable(c.weightMachine));
    for (int b = 0; b < 3; ++b) {
      pf::Object* face = c.machineLocations[size_t(b)]->object()->child(0);
      EXPECT_EQ(face->Get<pf::Image>()->sprite, c.machineIcons[size_t(row.icons[b])]) << b;
      EXPECT_EQ(face->size, (pf::Vec2{160, 160})) << b;  // the icon's own size
    }
    // The wrong ones warn and leave the buttons armed; the right one prints the tag.
    for (int b = 0; b < 3; ++b) {
      if (b == row.right) continue;
      sounds();
      tap("machineLocations" + std::to_string(b));
      EXPECT_EQ(sounds(), std::vector<std::string>{"Warning"});
      EXPECT_FALSE(visible("PriceTag"));
      EXPECT_EQ(countShownButtons(), 3);
    }
    sounds();
    tap("machineLocations" + std::to_string(row.right));
    EXPECT_EQ(sounds(), std::vector<std::string>{"PriceTag"});
    EXPECT_TRUE(visible("PriceTag"));
    EXPECT_TRUE(printedFace());
    EXPECT_FALSE(areaOn(c.tagMachineObj));
    EXPECT_TRUE(said("price_tag"));
  }
}

// In a fresh process the right button alternates 0, 1, 0, 1, 0 over a visit, and goes
// on alternating into the next visit: the count of placements is never reset.
TEST_F(Cashier, TheRightButtonAlternatesAcrossVisits) {
  statics().rand = 0;
  openCashier();
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(statics().rand, n);
    tagOne();
    if (n < 4) run(1.1);
  }
  run(4.1);
  tap("BackFromGrocery");
  run(4.1);
  openCashier();
  EXPECT_EQ(statics().rand, 5);
  drag("tag:Arriving", "tag:Machine");
  sounds();
  tap("machineLocations0");  // right for the last good of the visit before
  EXPECT_EQ(sounds(), std::vector<std::string>{"Warning"});
  tap("machineLocations1");
  EXPECT_TRUE(visible("PriceTag"));
}

TEST_F(Cashier, TheTaggedGoodTravelsIntoTheTrayAndTheNextOneArrives) {
  openCashier();
  const int kind = kindOf("Arriving");
  drag("tag:Arriving", "tag:Machine");
  EXPECT_FALSE(visible("tag:Arriving"));
  tap(rightIcon());
  drag("PriceTag", "tag:Item");
  EXPECT_FALSE(visible("PriceTag"));
  EXPECT_FALSE(visible("machineItems" + std::to_string(kind)));
  EXPECT_TRUE(visible("taggedItems" + std::to_string(kind)));
  EXPECT_EQ(countShownButtons(), 0);  // the icons go with the tag
  EXPECT_TRUE(areaOn(ctrl().tagMachineObj));
  EXPECT_TRUE(refused(ctrl().weightMachine));
  run(1.2);
  EXPECT_TRUE(visible("taggedItems" + std::to_string(kind)));  // still on its way
  EXPECT_EQ(statics().r, 1);
  sounds();
  run(0.4);
  EXPECT_FALSE(visible("tag:Tagged"));
  EXPECT_EQ(statics().r, 2);
  EXPECT_EQ(shownCount("Arriving"), 1);
  EXPECT_TRUE(played("Machine"));
  EXPECT_EQ(ctrl().currentItems[1], kindOf("Arriving"));
}

// A drop anywhere but on the machine changes nothing; the good goes back to where that
// drag began, even while it was still arriving, and its arrival stops there.
TEST_F(Cashier, AGoodDroppedAwayGoesBackToWhereTheDragBegan) {
  tap("ActivateModePanl");
  tap("Mode2");
  run(4.25);  // on its way along the belt
  pf::Object* good = shownWith("Arriving");
  const pf::Vec3 halfWay = good->localPosition;
  const pf::Vec3 rest = restOf(*good);
  ASSERT_LT(halfWay.x, rest.x - 80);
  drag("tag:Arriving", "CashierRibbon");
  // Back where the drag began, a few frames further along than halfWay.
  const pf::Vec3 back = good->localPosition;
  EXPECT_NEAR(back.x, halfWay.x, 30);
  EXPECT_LT(back.x, rest.x - 20);
  EXPECT_EQ(good->localScale, (pf::Vec3{1, 1, 1}));
  run(1);
  EXPECT_EQ(good->localPosition, back);
  EXPECT_EQ(countShownButtons(), 0);
  drag("tag:Arriving", "tag:Machine");
  EXPECT_TRUE(visible("tag:Item"));
  // Consumed, the good has its arrival back for the next time its kind comes.
  EXPECT_TRUE(good->Get<pf::Animator>()->enabled());
}

// A good that comes again (the same kind twice in a visit) makes its journey again.
TEST_F(Cashier, AGoodShownAgainMakesItsJourneyAgain) {
  openCashier();
  for (const char* name : {"groceryM2Items3", "taggedItems3", "list2Items3"}) {
    SCOPED_TRACE(name);
    pf::Object* g = obj(name);
    g->parent()->SetActive(true);
    g->SetActive(false);
    g->SetActive(true);
    const pf::Vec3 start = g->localPosition;
    run(2);
    EXPECT_NE(g->localPosition, start);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g->localPosition, start);
    g->SetActive(false);
  }
}

// The price tag: dropped away it comes back printed; while carried it shows its second
// face; it is never dragged before it is printed, since it is hidden.
TEST_F(Cashier, PriceTagFacesAndDropsAwayFromTheGood) {
  openCashier();
  EXPECT_FALSE(visible("PriceTag"));
  drag("tag:Arriving", "tag:Machine");
  tap(rightIcon());
  const pf::Vec3 start = tag().localPosition;
  drag("PriceTag", "CashierRibbon");
  EXPECT_TRUE(visible("PriceTag"));
  EXPECT_TRUE(printedFace());
  EXPECT_EQ(tag().localPosition, start);
  EXPECT_TRUE(visible("tag:Item"));

  auto& in = engine->input();
  const pf::Vec3 at = tag().position();
  in.pointerDown({at.x, at.y});
  frames(1);
  in.pointerMove({at.x - 60, at.y - 60});
  frames(2);
  EXPECT_FALSE(tag().child(0)->Get<pf::Image>()->enabled());
  EXPECT_TRUE(tag().child(1)->Get<pf::Image>()->enabled());
  in.pointerUp({at.x - 60, at.y - 60});
  frames(1);
  EXPECT_TRUE(printedFace());
}

// Once the tag is stuck, the icon buttons are gone: a right-icon press that still came
// (a click on its way) prints nothing and leaves the tag machine's area on. Before the
// tag is stuck, pressing the right icon again only draws the eye to the printed tag.
TEST_F(Cashier, IconPressesOnlyCountWhileTheGoodWaitsUntagged) {
  openCashier();
  const int kind = kindOf("Arriving");
  drag("tag:Arriving", "tag:Machine");
  tap(rightIcon());
  sounds();
  tap(rightIcon());
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(visible("PriceTag"));
  EXPECT_FALSE(areaOn(ctrl().tagMachineObj));

  drag("PriceTag", "tag:Item");
  ASSERT_EQ(countShownButtons(), 0);
  ctrl().Icon(kind);
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(visible("PriceTag"));
  EXPECT_TRUE(areaOn(ctrl().tagMachineObj));
  run(1.6);
  // The next good is weighed and tagged as usual.
  tagOne();
  EXPECT_EQ(statics().r, 3);
}

// ModeTwo counts each good once: a report for a good that is not on its way (a second
// object reaching the belt's end, or one during the till phase) changes nothing.
TEST_F(Cashier, ModeTwoCountsOnlyAGoodOnItsWay) {
  openCashier();
  tagOne();
  ASSERT_EQ(statics().r, 2);
  for (int k = 0; k < 6; ++k) ctrl().ModeTwo(k);
  EXPECT_EQ(statics().r, 2);
  EXPECT_EQ(shownCount("Arriving"), 1);
  finishTagging(1);
  ASSERT_EQ(statics().r, 1);
  for (int k = 0; k < 6; ++k) ctrl().ModeTwo(k);
  run(4.2);
  EXPECT_EQ(statics().r, 1);
  EXPECT_FALSE(visible("ModeCashierPanel"));
  EXPECT_FALSE(visible("S_loadingPanel"));
  EXPECT_EQ(shownCount("Waiting"), 1);
}

// ---- the till phase ----------------------------------------------------------------

TEST_F(Cashier, TheTillReplaysTheTaggedGoodsInTheirOrder) {
  openCashier();
  toTill();
  const std::vector<int> order = ctrl().currentItems;
  const char* prices[] = {"12", "5", "30", "100", "7"};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(kindOf("Waiting"), order[size_t(n)]);
    EXPECT_EQ(shownCount("Waiting"), 1);
    EXPECT_TRUE(refused(ctrl().cashMachine));
    drag("tag:Waiting", "tag:Checkout");
    EXPECT_EQ(kindOf("AtTill"), order[size_t(n)]);
    EXPECT_TRUE(pressable(ctrl().cashMachine));
    EXPECT_FALSE(visible("itemAmount"));  // its tag waits for the price
    EXPECT_TRUE(said("type_price"));
    key(std::string(prices[n]) + "=");
    EXPECT_TRUE(visible("itemAmount"));
    EXPECT_EQ(shownText("itemAmount").text, std::string("$") + prices[n]);
    EXPECT_FALSE(areaOn(ctrl().cashMachineObj));
    EXPECT_TRUE(areaOn(ctrl().bag));
    EXPECT_TRUE(said("bag_it"));
    drag("tag:AtTill", "bag");
    EXPECT_TRUE(visible("shoppedItems" + std::to_string(order[size_t(n)])));
    EXPECT_TRUE(areaOn(ctrl().cashMachineObj));
    EXPECT_FALSE(areaOn(ctrl().bag));
    if (n < 4) run(1.1);
  }
  EXPECT_EQ(statics().cashierSum, 154);
  EXPECT_EQ(text("amountText_C").text, "$154");
  EXPECT_FALSE(visible("calculatorPanel"));  // only after the loading panel's half second
  EXPECT_TRUE(visible("S_loadingPanel"));
  run(0.6);
  EXPECT_TRUE(visible("calculatorPanel"));
  EXPECT_FALSE(visible("S_loadingPanel"));
  EXPECT_TRUE(said("add_up"));
  EXPECT_EQ(text("amount").text, "$");  // the shopping bill stays untouched
}

// The till's keys: a price of one to three digits that never starts with 0, booked by
// the total key.
TEST_F(Cashier, TillKeys) {
  struct Case {
    const char* keys;
    const char* shows;  // the display after the keys
    pf::Color colour;
    std::vector<std::string> sounds;
    const char* booked;  // the good's price label after them, "" while not booked
  } cases[] = {
      {"0", "", pf::Color::white(), {"Warning"}, ""},  // a leading 0: dropped, no red
      {"100", "100", pf::Color::white(), {"Calculator", "Calculator", "Calculator"}, ""},
      {"1234", "123", pf::Color::red(), {"Calculator", "Calculator", "Calculator", "Warning"}, ""},
      {"=", "", pf::Color::white(), {"Warning"}, ""},  // a total with nothing typed
      {"07=", "", pf::Color::white(), {"Warning", "Calculator", "Button"}, "$7"},
      {"105=", "", pf::Color::white(), {"Calculator", "Calculator", "Calculator", "Button"}, "$105"},
      {"9=1=", "", pf::Color::white(), {"Calculator", "Button"}, "$9"},  // keys off after the total
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    openFirst();
    openCashier();
    toTill();
    drag("tag:Waiting", "tag:Checkout");
    sounds();
    key(c.keys);
    EXPECT_EQ(text("checkoutAmount").text, c.shows);
    EXPECT_EQ(text("checkoutAmount").color, c.colour);
    EXPECT_EQ(sounds(), c.sounds);
    const bool booked = *c.booked != 0;
    EXPECT_EQ(visible("itemAmount"), booked);
    if (booked) {
      EXPECT_EQ(shownText("itemAmount").text, c.booked);
    }
    EXPECT_EQ(statics().cashierSum, booked ? std::stoi(c.booked + 1) : 0);
    EXPECT_EQ(refused(ctrl().cashMachine), booked);
    run(0.6);
    EXPECT_EQ(text("checkoutAmount").color, pf::Color::white());  // a red flash is over
  }
}

// The good at the till has no animation of its own: its drag into the bag must not reach
// for one. Before its total it cannot be moved at all.
TEST_F(Cashier, TheGoodAtTheTillMovesOnlyAfterItsTotal) {
  openCashier();
  toTill();
  drag("tag:Waiting", "tag:Checkout");
  pf::Object* atTill = shownWith("AtTill");
  ASSERT_NE(atTill, nullptr);
  EXPECT_EQ(atTill->Get<pf::Animator>(), nullptr);
  EXPECT_FALSE(atTill->Get<CashierPieceBase>()->enabled());
  const pf::Vec3 rest = atTill->localPosition;
  drag("tag:AtTill", "bag");
  tap("tag:AtTill");
  run(0.5);
  EXPECT_EQ(atTill->localPosition, rest);
  EXPECT_TRUE(visible("tag:AtTill"));
  key("4=");
  // Dropped back on the till (its area is off now) it books nothing a second time.
  drag("tag:AtTill", "cashMachineObj");
  EXPECT_TRUE(visible("tag:AtTill"));
  EXPECT_EQ(statics().cashierSum, 4);
  EXPECT_TRUE(refused(ctrl().cashMachine));
  drag("tag:AtTill", "bag");
  EXPECT_FALSE(visible("tag:AtTill"));
  EXPECT_EQ(shownCount("Bagged"), 1);
}

// A good dragged over the till and away before the release reports nothing; a good
// waiting beside the till dropped on the bag does nothing, since the bag's area is off.
TEST_F(Cashier, OnlyADropOnAnAreaThatIsOnReports) {
  openCashier();
  toTill();
  pf::Object* waiting = shownWith("Waiting");
  const pf::Vec3 rest = waiting->localPosition;
  auto& in = engine->input();
  const pf::Vec3 from = waiting->position();
  const pf::Vec3 till = obj("cashMachineObj")->position();
  in.pointerDown({from.x, from.y});
  frames(1);
  for (int k = 1; k <= 8; ++k) {
    in.pointerMove(pf::Vec2{from.x, from.y} + (pf::Vec2{till.x, till.y} - pf::Vec2{from.x, from.y}) * (float(k) / 8));
    frames(1);
  }
  frames(2);
  EXPECT_TRUE(waiting->Get<DragPiece>()->inside());
  in.pointerMove({till.x, 200});
  frames(3);
  in.pointerUp({till.x, 200});
  frames(1);
  EXPECT_EQ(waiting->localPosition, rest);
  EXPECT_TRUE(visible("tag:Waiting"));
  EXPECT_EQ(shownCount("AtTill"), 0);

  drag("tag:Waiting", "bag");
  EXPECT_TRUE(visible("tag:Waiting"));
  EXPECT_EQ(shownCount("Bagged"), 0);
}

// ---- the bill ----------------------------------------------------------------------

// The calculator on a bill of $7: a fifth digit and a wrong amount flash red with no sound,
// delete on "$" does nothing, a right amount earns stars and praise and closes the store.
TEST_F(Cashier, Calculator) {
  struct Case {
    const char* keys;  // digits, 'x' delete, '=' confirm
    const char* shows;
    pf::Color colour;
    std::vector<std::string> sounds;
    bool pays;
  } cases[] = {
      {"7=", "$7", pf::Color::white(), {"Calculator"}, true},
      {"07=", "$07", pf::Color::red(), {"Calculator", "Calculator"}, false},
      {"=", "$", pf::Color::red(), {}, false},
      {"12345", "$1234", pf::Color::red(), {"Calculator", "Calculator", "Calculator", "Calculator"}, false},
      {"x", "$", pf::Color::white(), {}, false},
      {"8x7=", "$7", pf::Color::white(), {"Calculator", "Calculator"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    openFirst();
    openCashier();
    text("amountText_C").setText("$7");
    obj("calculatorPanel")->SetActive(true);
    const int ads = adverts("interstitial:complete");
    const int praised = saidCount("well_done");
    sounds();
    for (char k : std::string(c.keys))
      tap(k == 'x' ? "ClearAmount_C" : k == '=' ? "EndOfCashierStore" : std::string("CalculateCashierBill") + k);
    EXPECT_EQ(text("payText_C").text, c.shows);
    EXPECT_EQ(text("payText_C").color, c.colour);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(adverts("interstitial:complete"), ads + (c.pays ? 1 : 0));
    EXPECT_EQ(celebrating(), c.pays);
    EXPECT_EQ(saidCount("well_done"), praised + (c.pays ? 1 : 0));
    run(0.6);
    EXPECT_EQ(text("payText_C").color, pf::Color::white());
    EXPECT_EQ(text("payText_C").text, c.shows);
    run(3.5);
    EXPECT_EQ(visible("levelSelection"), c.pays);
  }
}

// After a right amount the calculator takes nothing more: no second close, no second
// advert, no digits over the paid amount.
TEST_F(Cashier, TheCalculatorIsLockedAfterARightAmount) {
  openCashier();
  text("amountText_C").setText("$12");
  obj("calculatorPanel")->SetActive(true);
  for (const char* k : {"CalculateCashierBill1", "CalculateCashierBill2", "EndOfCashierStore"}) tap(k);
  const int ads = adverts("interstitial:complete");
  sounds();
  ctrl().EndOfCashierStore();
  ctrl().CalculateCashierBill(3);
  ctrl().ClearAmount_C();
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(adverts("interstitial:complete"), ads);
  EXPECT_EQ(text("payText_C").text, "$12");
  run(4.1);
  ASSERT_TRUE(visible("levelSelection"));
  openCashier();
  ctrl().CalculateCashierBill(3);
  EXPECT_EQ(text("payText_C").text, "$3");
  EXPECT_FALSE(celebrating());
}

// The calculator helps like the shops' bills: "Try again" and a shake for each wrong
// sum, then from the second the sum said digit by digit and its keys ringed in turn.
TEST_F(Cashier, TwoWrongSumsBringTheSpokenSumAndTheKeysInTurn) {
  openCashier();
  text("amountText_C").setText("$12");
  obj("calculatorPanel")->SetActive(true);
  const size_t before = spoken().size();
  for (const char* k : {"CalculateCashierBill9", "EndOfCashierStore", "EndOfCashierStore"}) tap(k);
  EXPECT_EQ(std::vector<std::string>(spoken().begin() + long(before), spoken().end()),
            (std::vector<std::string>{"try_again", "try_again", "digit_1", "digit_2"}));
  EXPECT_TRUE(obj("cashierPaymentScreen")->Get<Shake>()->playing());
  auto* rings = obj("cashierBillPulses")->Get<PulseInTurn>();
  run(6);
  const std::vector<std::string> keys = {"ClearAmount_C", "CalculateCashierBill1", "CalculateCashierBill2",
                                         "EndOfCashierStore"};
  EXPECT_EQ(rings->pulsed(), keys);
  for (const std::string& k : keys) tap(k);
  EXPECT_TRUE(celebrating());
}

// ---- leaving and coming back -------------------------------------------------------

// Left by the back button at any point of a visit, the next visit starts clean: one good
// on the belt, no tag, every area and key as at the start, nothing typed.
TEST_F(Cashier, LeavingHalfWayLeavesACleanDeskForTheNextVisit) {
  struct Point {
    const char* what;
    std::function<void()> reach;
  } points[] = {
      {"a good on the machine", [&] { drag("tag:Arriving", "tag:Machine"); }},
      {"the tag printed",
       [&] {
         drag("tag:Arriving", "tag:Machine");
         tap(rightIcon());
       }},
      {"a good dropped away", [&] { drag("tag:Arriving", "CashierRibbon"); }},
      {"a price half typed",
       [&] {
         toTill();
         drag("tag:Waiting", "tag:Checkout");
         key("12");
       }},
      {"a price booked",
       [&] {
         toTill();
         drag("tag:Waiting", "tag:Checkout");
         key("12=");
       }},
      {"the bill open",
       [&] {
         toTill();
         for (const char* p : {"1", "2", "3", "4"}) {
           ringUp(p);
           run(1.1);
         }
         ringUp("5");
         run(0.6);
         tap("CalculateCashierBill1");
       }},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    openFirst();
    openCashier();
    p.reach();
    leaveAndComeBack();
    expectFreshDesk();
    // And the visit can be played to its end with only its own prices.
    toTill();
    for (int n = 0; n < 5; ++n) {
      ringUp("2");
      run(1.1);
    }
    EXPECT_EQ(text("amountText_C").text, "$10");
    tap("CalculateCashierBill1");
    tap("CalculateCashierBill0");
    tap("EndOfCashierStore");
    run(4.1);
    EXPECT_TRUE(visible("levelSelection"));
  }
}

// The ground floor left by the back button must not show under cashier mode (its
// button there would start a shopping visit), nor the calculator under another mode.
TEST_F(Cashier, EachEntryHidesTheOtherModesPanels) {
  tap("ActivateModePanl");
  tap("Mode0");
  run(4.2);
  ASSERT_TRUE(visible("groceryGroundFloorPanel"));
  tap("BackFromGrocery");
  run(4.1);
  openCashier();
  EXPECT_FALSE(visible("groceryGroundFloorPanel"));

  obj("calculatorPanel")->SetActive(true);
  tap("BackFromGrocery");
  run(4.1);
  tap("ActivateModePanl");
  tap("Mode1");
  run(4.2);
  EXPECT_TRUE(visible("groceryShoppingPanel"));
  EXPECT_FALSE(visible("calculatorPanel"));
  EXPECT_FALSE(visible("ModeCashierPanel"));
}

// The visit's sequences stop once the store closes: no till phase and no calculator
// over the store selection.
TEST_F(Cashier, SequencesOfALeftVisitDoNothing) {
  openCashier();
  for (int n = 0; n < 5; ++n) {
    tagOne();
    if (n < 4) run(1.1);
  }
  ASSERT_TRUE(visible("S_loadingPanel"));
  ctrl().BackFromGrocery();
  run(4.5);
  EXPECT_TRUE(visible("levelSelection"));
  EXPECT_FALSE(obj("CheckoutPanel")->activeSelf());
  EXPECT_EQ(shownCount("Waiting"), 0);
}

// ---- taps --------------------------------------------------------------------------

// Every move of a visit can be made by a tap: the piece glides where its drop would go.
TEST_F(Cashier, EachPieceCanBePlacedByATap) {
  openCashier();
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    tap("tag:Arriving");
    run(0.5);
    ASSERT_TRUE(visible("tag:Item"));
    tap(rightIcon());
    tap("PriceTag");
    run(0.5);
    ASSERT_TRUE(visible("tag:Tagged"));
    run(1.6);
    if (n < 4) run(1.1);
  }
  run(4.1);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    run(1.1);
    tap("tag:Waiting");
    run(0.5);
    ASSERT_TRUE(visible("tag:AtTill"));
    key("3=");
    tap("tag:AtTill");
    run(0.5);
    EXPECT_FALSE(visible("tag:AtTill"));
  }
  run(0.6);
  EXPECT_EQ(text("amountText_C").text, "$15");
  run(3);
  EXPECT_TRUE(said("add_up"));
  EXPECT_TRUE(said("amount_15")) << "the amount follows the prompt";
}

// ---- idle hints --------------------------------------------------------------------

// A child who stops is shown the next step: the good onto the machine, the right icon,
// the tag onto the good; the good onto the till, a price key, the total, the bag; the
// bill's next digit.
TEST_F(Cashier, IdleHintsPointAtTheNextStep) {
  auto hintOf = [&](const std::string& name) -> IdleHint& { return *obj(name)->Get<IdleHint>(); };
  // After 8 s without input: where the ring is, and whether a hand shows a drag.
  auto pulse = [&](IdleHint& h) {
    run(8.2);
    EXPECT_GE(h.pulses(), 1);
    return std::make_pair(h.ring->position().xy(), h.hand->activeInHierarchy());
  };
  auto at = [&](const std::string& name) { return obj(name)->worldRect().center(); };
  auto ringOn = [&](IdleHint& h, const std::string& name) {
    auto [ring, drag] = pulse(h);
    EXPECT_FALSE(drag) << name;
    EXPECT_NEAR(ring.x, at(name).x, 2) << name;
    EXPECT_NEAR(ring.y, at(name).y, 2) << name;
  };
  auto handShown = [&](IdleHint& h, const char* what) { EXPECT_TRUE(pulse(h).second) << what; };

  openCashier();
  IdleHint& tagging = hintOf("taggingHint");
  handShown(tagging, "the good onto the machine");
  drag("tag:Arriving", "tag:Machine");
  ringOn(tagging, rightIcon());
  tap(rightIcon());
  handShown(tagging, "the tag onto the good");
  drag("PriceTag", "tag:Item");
  run(1.6);
  finishTagging(1);
  IdleHint& till = hintOf("tillHint");
  handShown(till, "the good onto the till");
  drag("tag:Waiting", "tag:Checkout");
  ringOn(till, "cashMachine1");
  key("2");
  ringOn(till, "cashMachine10");
  key("=");
  handShown(till, "the good into the bag");
  drag("tag:AtTill", "bag");
  for (int n = 1; n < 5; ++n) {
    run(1.1);
    ringUp("3");
  }
  run(0.6);
  ASSERT_EQ(text("amountText_C").text, "$14");
  IdleHint& calc = hintOf("calculatorHint");
  ringOn(calc, "CalculateCashierBill1");
  tap("CalculateCashierBill1");
  ringOn(calc, "CalculateCashierBill4");
  tap("CalculateCashierBill5");
  ringOn(calc, "ClearAmount_C");
  tap("ClearAmount_C");
  tap("CalculateCashierBill4");
  ringOn(calc, "EndOfCashierStore");
  run(12);
  EXPECT_EQ(spoken().back(), "add_up") << "the prompt repeats with the third pulse";
}

// ---- the dress cashier -------------------------------------------------------------

TEST_F(Cashier, TheDressCashierOpensAtOnceAndEndsInTheFirstScene) {
  pf::log::Capture log;
  pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, "DressCashier");
  load(SceneNames::GamePlayP2);
  run(1.2);
  EXPECT_FALSE(log.contains("cashier setup"));
  EXPECT_TRUE(ctrl().traits().secondScene);
  EXPECT_EQ(text("CashierRibbonText").text, "Dress Cashier");
  expectFreshDesk();
  EXPECT_EQ(obj("groceryM2Items0")->Get<pf::Image>()->sprite->key, "dresses/dress_pink");
  EXPECT_NE(obj("groceryM2Items0")->Get<DragMode2s>(), nullptr);
  EXPECT_NE(obj("PriceTag")->Get<DragCards>(), nullptr);
  EXPECT_NE(obj("machineItems0")->Get<MyIDs>(), nullptr);

  // The icons keep the size the scene gives them.
  for (auto& b : ctrl().machineLocations) b->object()->child(0)->size = {120, 120};
  drag("tag:Arriving", "tag:Machine");
  for (auto& b : ctrl().machineLocations) EXPECT_EQ(b->object()->child(0)->size, (pf::Vec2{120, 120}));
  tap("machineLocations0");
  tap("machineLocations1");
  drag("PriceTag", "tag:Item");
  run(1.6);
  finishTagging(1);
  run(1.1);
  for (const char* p : {"20", "15", "8", "35", "2"}) {
    ringUp(p);
    run(1.1);
  }
  EXPECT_EQ(text("amountText_C").text, "$80");
  for (const char* k : {"CalculateCashierBill8", "CalculateCashierBill0", "EndOfCashierStore"}) tap(k);
  EXPECT_TRUE(celebrating());
  run(4.1);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::Gameplay);
  EXPECT_EQ(adverts("interstitial:complete"), 0);  // the second scene shows none
  EXPECT_EQ(pf::Prefs::instance().GetString(Constants::LEVEL_STATUS), "DressCashier");
}

// ---- the scene ---------------------------------------------------------------------

// Every picture of the cashier panels is baked and everything a child can touch there
// is at least 120 design pixels, in both scenes.
TEST_F(Cashier, EveryPictureIsBakedAndEveryTouchableThingIsBigEnough) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "GamePlayP2" : "Gameplay");
    if (second) pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, "");
    load(second ? SceneNames::GamePlayP2 : SceneNames::Gameplay);
    frames(1);
    int touchables = 0;
    for (const char* panel : {"ModeCashierPanel", "CheckoutPanel", "calculatorPanel"}) {
      std::vector<pf::Object*> all;
      std::function<void(pf::Object&)> walk = [&](pf::Object& o) {
        all.push_back(&o);
        for (auto& ch : o.children()) walk(*ch);
      };
      walk(*obj(panel));
      for (pf::Object* o : all) {
        if (auto* img = o->Get<pf::Image>(); img && img->sprite) {
          EXPECT_FALSE(img->sprite->missing) << o->name;
        }
        if (o->Get<pf::Button>() || o->Get<DragPiece>()) {
          ++touchables;
          const pf::Rect r = o->worldRect();
          EXPECT_GE(std::min(r.w, r.h), 120) << o->name;
        }
      }
    }
    EXPECT_GT(touchables, 40);
  }
}

}  // namespace
