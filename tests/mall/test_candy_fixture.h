// Shared set-up for the candy-shop and piece tests: the real mall scenes with the
// candy shop (or the bag-and-shoe shop) open, and short ways to drive it.
#pragma once
#include <string>

#include "mall/pieces/shelf_piece.h"
#include "platform/prefs/prefs.h"
#include "shell/constants.h"
#include "tests/mall/test_shop_fixture.h"

class CandyShopTest : public ShopTest {
 protected:
  // The first scene, on the store selection, then through the 4 s entry to the shelf.
  void openFirst() {
    load(SceneNames::Gameplay);
    run(0.1);
    ctrl().LoadCandyShop();
    run(4.2);
    ASSERT_TRUE(visible("candyShoppingPanel"));
  }
  // The second scene entered as the dress-mode panel leaves it: the bag shelf at once.
  void openSecond() {
    pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, "ShoeShop");
    load(SceneNames::GamePlayP2);
    run(0.1);
    ASSERT_TRUE(visible("candyShoppingPanel"));
  }

  ShelfPieceBase& shelf(int i) { return *obj("candyShopItems" + std::to_string(i))->Get<ShelfPieceBase>(); }

  void dragToCart(int i) { drag("candyShopItems" + std::to_string(i), "tag:Cart"); }

  // Fills the cart with good `i` (five times) and goes on to the till.
  void fillCartAndGoToTill(int i = 0, int count = 5) {
    for (int k = 0; k < count; ++k) dragToCart(i);
    run(2.1);
    ASSERT_TRUE(visible("C_Cross"));
    tap("C_Cross");
    run(4.1);
    ASSERT_TRUE(visible("cashierPanel"));
  }
  // Drags till slots [from, to) onto the counter and lets each copy land.
  void checkOut(int from, int to) {
    for (int k = from; k < to; ++k) {
      drag("candyCollectedFG" + std::to_string(k), "tag:Counter");
      run(1.0);
    }
  }
  void type(const std::string& digits) {
    for (char d : digits) ctrl().CalculateCandyBill(d - '0');
  }
};
