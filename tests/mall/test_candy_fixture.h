// Shared set-up for the candy-shop and piece tests: the real mall scenes with the
// candy shop (or the bag-and-shoe shop) open, and short ways to drive it.
#pragma once
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/shelf_piece.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "shell/constants.h"
#include "tests/support/game_fixture.h"

class CandyShopTest : public GameFixture {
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

  MallController& ctrl() {
    MallController* c = findMallController();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  MallStatics& statics() { return ctrl().statics(); }

  pf::Object* obj(const std::string& name) {
    for (auto* o : engine->FindAllNamed(name, true)) return o;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  pf::Text& text(const std::string& name) { return *obj(name)->Get<pf::Text>(); }
  ShelfPieceBase& shelf(int i) { return *obj("candyShopItems" + std::to_string(i))->Get<ShelfPieceBase>(); }

  void drag(const std::string& name, const std::string& target) { script("drag " + name + " to " + target); }
  void tap(const std::string& name) { script("tap " + name); }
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
  int adverts(const std::string& kind) {
    int n = 0;
    for (auto& c : pf::Ads::calls())
      if (c == kind) ++n;
    return n;
  }
  const std::vector<std::string>& spoken() { return engine->audio().spoken(); }
  bool said(const std::string& id) {
    for (auto& s : spoken())
      if (s == id) return true;
    return false;
  }
};
