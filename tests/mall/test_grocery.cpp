// The supermarket's shopping mode in the first mall scene and the dress shop in the
// second: shelves to cart, the done panel, the counter, the bill and its keypad, and
// the two ways out.
#include <gtest/gtest.h>

#include <functional>

#include "mall/pieces/copy_travel.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "shell/constants.h"
#include "tests/mall/test_shop_fixture.h"

namespace {

const std::vector<int> kAcceptancePicks = {0, 1, 2, 3, 0};  // 3 + 5 + 2 + 4 + 3 = 17

class Grocery : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    load(SceneNames::Gameplay);
    run(0.1);
  }
  // Supermarket, mode 1, through the 4 s entry to the shelves.
  void openShopping() {
    tap("ActivateModePanl");
    tap("Mode1");
    run(4.2);
    ASSERT_TRUE(visible("groceryShoppingPanel"));
  }
  void pick(const std::vector<int>& kinds) {
    for (int k : kinds) drag("groceryShopItems" + std::to_string(k), "tag:Cart");
  }
  // The cart filled with the acceptance picks, on to the counter.
  void toCounter(const std::vector<int>& kinds = kAcceptancePicks) {
    pick(kinds);
    run(2.4);
    ASSERT_TRUE(visible("S_Cross"));
    tap("S_Cross");
    run(4.1);
    ASSERT_TRUE(visible("groceryCashierPanel"));
  }
  void checkOut(int from, int to) {
    for (int k = from; k < to; ++k) {
      drag("groceryCollectedFG" + std::to_string(k), "tag:Counter");
      run(1.05);  // the copy's one second into the tray
    }
  }
  // Keys by their faces: digits, 'x' delete, '=' confirm.
  void press(const std::string& keys) {
    for (char k : keys) {
      if (k == 'x')
        tap("ClearAmount");
      else if (k == '=')
        tap("EndOfGroceryStore");
      else
        tap(std::string("CalculateGroceryBill") + k);
    }
  }
  pf::Object& parent() { return *ctrl().checkoutParent.get(); }
  bool shown(const MallController::Panel& p) { return p && p->activeInHierarchy(); }

  // What a fresh visit shows, whatever the last one left.
  void expectFreshShelves() {
    MallController& c = ctrl();
    EXPECT_TRUE(visible("groceryShoppingPanel"));
    EXPECT_FALSE(visible("S_donePanel"));
    EXPECT_FALSE(visible("groceryCashierPanel"));
    EXPECT_FALSE(visible("billPanel"));
    EXPECT_FALSE(visible("S_loadingPanel"));
    EXPECT_EQ(text("leftItemsText").text, "5");
    EXPECT_EQ(statics().groceryCartIndex, 0);
    EXPECT_EQ(statics().sum, 0);
    EXPECT_EQ(BaseBhaviour::count_G, 0);
    EXPECT_FALSE(Constants::complete);
    EXPECT_EQ(parent().childCount(), 0u);
    EXPECT_EQ(text("payment").text, "$");
    EXPECT_EQ(text("payment").color, pf::Color::white());
    EXPECT_EQ(text("amount").text, "$");
    for (int k = 0; k < 5; ++k) {
      EXPECT_FALSE(obj("groceryCart" + std::to_string(k))->activeSelf()) << k;
      EXPECT_TRUE(obj("groceryCollectedFG" + std::to_string(k))->activeSelf()) << k;
    }
    for (int k = 0; k < 6; ++k) {
      EXPECT_TRUE(visible("groceryShopItems" + std::to_string(k))) << k;
      EXPECT_TRUE(c.groceryShopItems[size_t(k)]->Get<ShelfPieceBase>()->enabled()) << k;
    }
  }
};

TEST_F(Grocery, ModeOneOpensTheShelvesAfterTheTimedEntry) {
  pf::log::Capture log;
  load(SceneNames::Gameplay);  // the scene as its builder makes it
  run(0.1);
  EXPECT_FALSE(log.contains("supermarket setup"));
  tap("ActivateModePanl");
  tap("Mode1");
  EXPECT_TRUE(visible("L_loadingPanel"));
  sounds();
  run(3.9);
  EXPECT_FALSE(visible("suoerStore"));
  run(0.2);
  EXPECT_TRUE(visible("groceryShoppingPanel"));
  EXPECT_TRUE(visible("BackFromGrocery"));
  EXPECT_FALSE(visible("levelSelection"));
  EXPECT_FALSE(visible("ModePanel"));
  EXPECT_TRUE(played("Collect"));
  EXPECT_TRUE(said("fill_cart"));
  const char* prices[] = {"$3", "$5", "$2", "$4", "$6", "$1"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(text("groceryShopItems" + std::to_string(k) + "Price").text, prices[k]);
  expectFreshShelves();
}

TEST_F(Grocery, PicksFillTheCartSlotBySlotAndTheDonePanelComesAfterTwoPointThreeSeconds) {
  openShopping();
  for (size_t n = 0; n < kAcceptancePicks.size(); ++n) {
    const int kind = kAcceptancePicks[n];
    sounds();
    pick({kind});
    EXPECT_TRUE(played("Cart"));
    const std::string slot = "groceryCart" + std::to_string(n);
    EXPECT_TRUE(visible(slot)) << n;
    if (n + 1 < 5) EXPECT_FALSE(visible("groceryCart" + std::to_string(n + 1))) << n;
    EXPECT_EQ(obj(slot)->Get<pf::Image>()->sprite, ctrl().groceryShopimages[size_t(kind)]);
    EXPECT_EQ(obj("groceryCollectedItems" + std::to_string(n))->Get<pf::Image>()->sprite,
              ctrl().groceryShopimages[size_t(kind)]);
    EXPECT_EQ(ctrl().groceryShopImagesIndexes[n], kind);
    EXPECT_EQ(text("leftItemsText").text, std::to_string(4 - int(n)));
  }
  // First scene: the pictures take the good's own size (baked at twice the design size).
  EXPECT_EQ(obj("groceryCart0")->size, (pf::Vec2{160, 160}));
  EXPECT_EQ(statics().sum, 17);
  EXPECT_TRUE(Constants::complete);
  for (auto& item : ctrl().groceryShopItems) EXPECT_FALSE(item->Get<ShelfPieceBase>()->enabled());

  sounds();
  run(2.2);
  EXPECT_FALSE(visible("S_donePanel"));
  run(0.2);
  EXPECT_TRUE(visible("S_donePanel"));
  EXPECT_TRUE(played("Done"));
  EXPECT_TRUE(said("to_till"));

  // A sixth good changes nothing: its piece is off, and the controller refuses it too.
  ctrl().S_donePanel->SetActive(false);
  drag("groceryShopItems5", "tag:Cart");
  ctrl().GetGrocery(5);
  EXPECT_EQ(statics().groceryCartIndex, 5);
  EXPECT_EQ(statics().sum, 17);
  EXPECT_FALSE(played("Cart"));
}

TEST_F(Grocery, ADropAwayFromTheCartChangesNothingAndTheShelfComesBack) {
  openShopping();
  pf::Object* good = obj("groceryShopItems3");
  const pf::Vec3 start = good->localPosition;
  drag("groceryShopItems3", "groceryShoppingPanelRibbon");
  EXPECT_EQ(good->localPosition, start);
  EXPECT_EQ(good->localScale, (pf::Vec3{1, 1, 1}));
  EXPECT_EQ(statics().groceryCartIndex, 0);
  EXPECT_FALSE(visible("groceryCart0"));
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(visible("groceryShopItems" + std::to_string(k))) << k;
  pick({3, 3});  // and the same good may be picked again and again
  EXPECT_EQ(statics().sum, 8);
}

TEST_F(Grocery, EachGoodOnTheCounterTravelsIntoTheTrayAndTheFifthOpensTheBill) {
  openShopping();
  toCounter();
  EXPECT_FALSE(visible("groceryShoppingPanel"));
  EXPECT_FALSE(visible("S_loadingPanel"));
  for (int k = 0; k < 5; ++k) {
    const std::string n = std::to_string(k);
    sounds();
    drag("groceryCollectedFG" + n, "groceryBillTray");  // beside the counter: it comes back
    EXPECT_TRUE(visible("groceryCollectedFG" + n));
    EXPECT_EQ(parent().childCount(), size_t(k));
    drag("groceryCollectedFG" + n, "tag:Counter");
    EXPECT_TRUE(played("Machine"));
    EXPECT_FALSE(visible("groceryCollectedItems" + n));
    EXPECT_FALSE(visible("groceryCollectedFG" + n));
    ASSERT_EQ(parent().childCount(), size_t(k + 1));
    pf::Object* copy = parent().child(size_t(k));
    EXPECT_EQ(copy->tag, "GItem");
    EXPECT_FALSE(visible("billPanel"));
    run(1.05);
    pf::Rect tray = obj("groceryBillTray")->Get<pf::Collider2D>()->worldRect();
    EXPECT_TRUE(tray.contains(copy->position().xy())) << k;
    if (k < 4) {
      EXPECT_EQ(BaseBhaviour::count_G, k + 1);
    }
  }
  EXPECT_TRUE(visible("billPanel"));
  EXPECT_EQ(text("amount").text, "$17");
  EXPECT_EQ(BaseBhaviour::count_G, 0);
  EXPECT_TRUE(said("pay_bill"));
}

// One table for the bill keypad, on a bill of $7.
TEST_F(Grocery, BillKeypad) {
  struct Case {
    const char* keys;
    const char* shows;
    pf::Color colour;
    std::vector<std::string> sounds;
    bool pays;
  } cases[] = {
      {"7=", "$7", pf::Color::green(), {"Calculator", "Success"}, true},
      {"07=", "$07", pf::Color::red(), {"Calculator", "Calculator", "Warning"}, false},  // a leading zero
      {"=", "$", pf::Color::red(), {"Warning"}, false},                                 // nothing typed
      {"12345", "$1234", pf::Color::red(), {"Calculator", "Calculator", "Calculator", "Calculator"}, false},
      {"12x", "$1", pf::Color::white(), {"Calculator", "Calculator"}, false},
      {"x", "$", pf::Color::white(), {"Warning"}, false},  // delete on "$": no colour change
      {"70=", "$70", pf::Color::red(), {"Calculator", "Calculator", "Warning"}, false},
      {"8x7=", "$7", pf::Color::green(), {"Calculator", "Calculator", "Success"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    load(SceneNames::Gameplay);
    run(0.1);
    openShopping();
    statics().sum = 7;
    ctrl().PayBill();
    run(0.05);
    ASSERT_EQ(text("amount").text, "$7");
    const int ads = adverts("interstitial:complete");
    sounds();
    press(c.keys);
    EXPECT_EQ(text("payment").text, c.shows);
    EXPECT_EQ(text("payment").color, c.colour);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(adverts("interstitial:complete"), ads + (c.pays ? 1 : 0));
    run(0.6);  // a red flash is over; a right amount stays green
    EXPECT_EQ(text("payment").color, c.pays ? pf::Color::green() : pf::Color::white());
    EXPECT_EQ(text("payment").text, c.shows);  // typed digits stay
    run(3.5);
    EXPECT_EQ(visible("levelSelection"), c.pays);
    EXPECT_EQ(visible("suoerStore"), !c.pays);
  }
}

TEST_F(Grocery, ARightBillClosesTheStoreOnRealTime) {
  openShopping();
  toCounter();
  checkOut(0, 5);
  ASSERT_EQ(text("amount").text, "$17");
  press("17");
  engine->timeScale = 0;  // real-time waits: a stopped game clock changes nothing
  press("=");
  EXPECT_TRUE(said("well_done"));
  run(2.2);
  EXPECT_FALSE(visible("S_loadingPanel"));
  run(0.2);
  EXPECT_TRUE(visible("S_loadingPanel"));
  run(1.5);
  EXPECT_TRUE(visible("suoerStore"));
  run(0.2);
  EXPECT_FALSE(visible("suoerStore"));
  EXPECT_TRUE(visible("levelSelection"));
  engine->timeScale = 1;
}

// After a right amount the keypad takes nothing until the next reset: no second close,
// no second advert, no digits over the green amount.
TEST_F(Grocery, KeypadIsLockedAfterARightAmount) {
  openShopping();
  statics().sum = 12;
  ctrl().PayBill();
  press("12=");
  const int ads = adverts("interstitial:complete");
  sounds();
  press("=3x=");
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(adverts("interstitial:complete"), ads);
  EXPECT_EQ(text("payment").text, "$12");
  EXPECT_EQ(text("payment").color, pf::Color::green());
  run(4.1);
  ASSERT_TRUE(visible("levelSelection"));
  openShopping();  // the next visit types again, in white
  EXPECT_EQ(text("payment").color, pf::Color::white());
  ctrl().CalculateGroceryBill(3);
  EXPECT_EQ(text("payment").text, "$3");
}

// A red flash of a wrong amount never turns a right one's green white.
TEST_F(Grocery, APendingRedFlashLeavesARightAmountGreen) {
  openShopping();
  statics().sum = 5;
  ctrl().PayBill();
  press("4=");
  run(0.2);
  press("x5=");
  run(1.0);
  EXPECT_EQ(text("payment").color, pf::Color::green());
}

// Left with a full cart, the last visit's done panel (shown, or still to come) must not
// stand over the next visit's empty shelves: that led to a "$0" bill paid by typing 0.
TEST_F(Grocery, TheDonePanelOfALeftVisitNeverComesBack) {
  for (double before : {1.0, 2.5}) {  // back pressed before the done panel, and over it
    SCOPED_TRACE(before);
    load(SceneNames::Gameplay);
    run(0.1);
    openShopping();
    pick(kAcceptancePicks);
    run(before);
    EXPECT_EQ(visible("S_donePanel"), before > 2.3);
    tap("BackFromGrocery");
    run(4.1);
    ASSERT_TRUE(visible("levelSelection"));
    openShopping();
    run(3);
    expectFreshShelves();
    sounds();
    ctrl().S_Cross();  // what the stale panel's button would do
    run(4.1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(visible("groceryCashierPanel"));
    ctrl().EndOfGroceryStore();  // "$" against "$": no payment
    EXPECT_EQ(text("payment").color, pf::Color::red());
    run(4.2);
    EXPECT_TRUE(visible("suoerStore"));
  }
}

// The till's pictures and their counter pieces are walked each over its own length.
TEST_F(Grocery, AResetWalksEachTillListOverItsOwnLength) {
  openShopping();
  MallController& c = ctrl();
  // A fresh, shorter list (exactly three entries allocated), so that a read past its
  // end is a read outside the allocation.
  c.groceryCollectedFG = MallController::Objects(c.groceryCollectedFG.begin(), c.groceryCollectedFG.begin() + 3);
  for (auto& fg : c.groceryCollectedFG) fg->SetActive(false);
  for (auto& item : c.groceryCollectedItems) item->SetActive(false);
  c.ResetGroceryShop();
  for (auto& fg : c.groceryCollectedFG) EXPECT_TRUE(fg->activeSelf());
  for (auto& item : c.groceryCollectedItems) EXPECT_TRUE(item->activeSelf());
}

// The bill is set, never appended to, and a bill already open takes no more copies.
TEST_F(Grocery, TheBillReadsTheTotalOnceHoweverOftenItOpens) {
  openShopping();
  toCounter();
  checkOut(0, 5);
  ASSERT_EQ(text("amount").text, "$17");
  ctrl().PayBill();
  EXPECT_EQ(text("amount").text, "$17");

  // More copies reaching the tray while the bill shows are not counted.
  for (int k = 0; k < 5; ++k) {
    pf::Object* copy = pf::Instantiate(*ctrl().groceryAllItems[0].get(), &parent());
    copy->SetActive(true);
    run(1.05);
  }
  EXPECT_EQ(BaseBhaviour::count_G, 0);
  EXPECT_EQ(text("amount").text, "$17");
  press("17=");
  EXPECT_EQ(text("payment").color, pf::Color::green());
}

// The back button, at any moment of a visit, closes the store 4 s later and leaves it
// clean for the next visit. It is drawn over every panel of the visit, and under the
// supermarket's loading panel, which swallows the press while it shows.
TEST_F(Grocery, BackFromGroceryAtAnyMomentLeavesACleanStore) {
  struct Moment {
    const char* what;
    std::function<void()> reach;
    bool underLoadingPanel = false;
  } moments[] = {
      {"two goods in the cart", [&] { pick({4, 5}); }},
      {"the cart just full", [&] { pick(kAcceptancePicks); }},
      {"the done panel up",
       [&] {
         pick(kAcceptancePicks);
         run(2.4);
       }},
      {"on the way to the counter",
       [&] {
         pick(kAcceptancePicks);
         run(2.4);
         tap("S_Cross");
         run(1);
       },
       true},
      {"two goods checked out",
       [&] {
         toCounter();
         checkOut(0, 2);
       }},
      {"the bill half typed",
       [&] {
         toCounter();
         checkOut(0, 5);
         press("1");
       }},
      {"a wrong bill flashing",
       [&] {
         toCounter();
         checkOut(0, 5);
         press("71=");
       }},
      {"paid, closing",  // the payment's own close comes first: the store closes once
       [&] {
         toCounter();
         checkOut(0, 5);
         press("17=");
         run(1);
       }},
  };
  for (auto& m : moments) {
    SCOPED_TRACE(m.what);
    load(SceneNames::Gameplay);
    run(0.1);
    openShopping();
    m.reach();
    sounds();
    tap("BackFromGrocery");
    if (m.underLoadingPanel) {
      EXPECT_FALSE(played("Button"));
      ctrl().BackFromGrocery();  // what a press would do
    }
    EXPECT_TRUE(played("Button"));
    EXPECT_TRUE(visible("S_loadingPanel"));
    run(4.2);
    EXPECT_FALSE(visible("suoerStore"));
    EXPECT_TRUE(visible("levelSelection"));
    openShopping();
    run(3);
    expectFreshShelves();
    // And a whole visit goes through.
    toCounter();
    checkOut(0, 5);
    EXPECT_EQ(text("amount").text, "$17");
  }
}

class DressShop : public ShopTest {
 protected:
  void open(const std::string& status) {
    pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, status);
    load(SceneNames::GamePlayP2);
    run(0.1);
  }
};

TEST_F(DressShop, OpensAtOnceAndEndsBackInTheFirstScene) {
  open("DressShop");
  EXPECT_TRUE(visible("groceryShoppingPanel"));
  EXPECT_FALSE(visible("levelSelection"));
  EXPECT_EQ(text("leftItemsText").text, "5");
  const char* prices[] = {"$12", "$15", "$8", "$20", "$10", "$9"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(text("groceryShopItems" + std::to_string(k) + "Price").text, prices[k]);

  pf::log::Capture log;
  for (int k = 0; k < 5; ++k) drag("groceryShopItems" + std::to_string(k), "tag:Cart");
  EXPECT_TRUE(log.contains("groceryCartIndex: 0"));
  EXPECT_TRUE(log.contains("groceryCartIndex: 4"));
  EXPECT_EQ(statics().sum, 65);
  // The second scene's pictures keep the size the scene gives them.
  EXPECT_EQ(obj("groceryCart0")->size, (pf::Vec2{150, 150}));
  run(2.4);
  tap("S_Cross");
  run(4.1);
  for (int k = 0; k < 5; ++k) {
    drag("groceryCollectedFG" + std::to_string(k), "tag:Counter");
    run(1.05);
  }
  ASSERT_EQ(text("amount").text, "$65");
  const int ads = adverts("interstitial:complete");
  tap("CalculateGroceryBill6");
  tap("CalculateGroceryBill5");
  tap("EndOfGroceryStore");
  EXPECT_EQ(text("payment").color, pf::Color::green());
  EXPECT_EQ(adverts("interstitial:complete"), ads);  // no advert in the second scene
  run(3.9);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::GamePlayP2);
  run(0.2);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::Gameplay);
  EXPECT_EQ(pf::Prefs::instance().GetString(Constants::LEVEL_STATUS), "DressShop");  // never cleared
}

// A stored choice the second scene does not know leaves its store selection usable:
// the dress shop is one of its stores.
TEST_F(DressShop, AnUnknownChoiceLeavesTheStoreSelectionUsable) {
  for (const char* status : {"dressshop", "", "DressShop\n", "Dress Shop"}) {
    SCOPED_TRACE(std::string("'") + status + "'");
    open(status);
    EXPECT_TRUE(visible("levelSelection"));
    EXPECT_FALSE(visible("suoerStore"));
    tap("ActivateModePanl");
    tap("Mode0");
    run(0.1);
    EXPECT_TRUE(visible("groceryShoppingPanel"));
    EXPECT_TRUE(said("fill_cart"));
    drag("groceryShopItems2", "tag:Cart");
    EXPECT_EQ(statics().sum, 8);
  }
}

}  // namespace
