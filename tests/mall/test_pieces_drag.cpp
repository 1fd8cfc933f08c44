// Shelf pieces and counter pieces driven through the real pointer path: grow while
// held, follow the pointer, jump back, report only drops on their area; taps glide.
#include <gtest/gtest.h>

#include "mall/pieces/counter_piece.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "scenes/kit.h"
#include "tests/mall/test_candy_fixture.h"

namespace {

class Pieces : public CandyShopTest {
 protected:
  void SetUp() override {
    CandyShopTest::SetUp();
    openFirst();
  }
  pf::Vec2 cartCentre() { return centre("candyShopCart"); }
};

TEST_F(Pieces, HeldGoodGrowsFollowsThePointerHidesTheOthersAndShowsItsHighlight) {
  pf::Object* good = obj("candyShopItems3");
  const pf::Vec3 start = good->localPosition;
  hold("candyShopItems3", {700, 900});
  ShelfPieceBase& p = shelf(3);
  EXPECT_TRUE(p.held());
  EXPECT_FLOAT_EQ(good->localScale.x, 1 + p.enlargingVal);
  EXPECT_FLOAT_EQ(good->localScale.y, 1 + p.enlargingVal);
  EXPECT_EQ(good->position().xy(), (pf::Vec2{700, 900}));
  EXPECT_FLOAT_EQ(good->position().z, 100);  // the pointer is taken at depth 100
  EXPECT_TRUE(good->child(0)->Get<pf::Image>()->enabled());
  for (int k = 0; k < 12; ++k) EXPECT_EQ(visible("candyShopItems" + std::to_string(k)), k == 3) << k;

  // Let go away from the cart: back in place, nothing in the cart, the shelf full again.
  letGo({700, 900});
  EXPECT_FALSE(p.held());
  EXPECT_EQ(good->localPosition, start);
  EXPECT_FALSE(good->child(0)->Get<pf::Image>()->enabled());
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(visible("candyShopItems" + std::to_string(k))) << k;
  EXPECT_EQ(statics().cartIndex, 0);
  EXPECT_FALSE(visible("cart0"));
}

// Dropped with its trigger area only partly over the cart's, a good counts as in it.
TEST_F(Pieces, DropCountsWhenTheAreasTouchAndNotOtherwise) {
  pf::Rect cart = obj("candyShopCart")->Get<pf::Collider2D>()->worldRect();
  const float half = 140 * (1 + shelf(5).enlargingVal) / 2;
  struct Case {
    const char* what;
    float x;
    bool counts;
  } cases[] = {
      {"half over the left edge", cart.x - half + 30, true},
      {"just clear of the left edge", cart.x - half - 30, false},
      {"over the middle", cart.x + cart.w / 2, true},
  };
  int expected = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    hold("candyShopItems5", {c.x, cart.y + cart.h / 2});
    letGo({c.x, cart.y + cart.h / 2});
    frames(3);
    if (c.counts) ++expected;
    EXPECT_EQ(statics().cartIndex, expected);
    EXPECT_FALSE(shelf(5).inside());  // the jump back ended the contact
  }
}

// The scale after a full cycle is exactly the one before, whatever the values.
TEST_F(Pieces, ScaleAfterAFullCycleEqualsTheScaleBefore) {
  struct Case {
    const char* what;
    float rest, grow;
    bool tap, overCart;
  } cases[] = {
      // Values for which adding and then subtracting in floats would drift.
      {"drag, outside", 0.7f, 0.15f, false, false},
      {"drag, into cart", 0.45f, 0.1f, false, true},
      {"tap", 1.1f, 0.3f, true, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::Object* good = obj("candyShopItems1");
    good->localScale = {c.rest, c.rest, 1};
    shelf(1).enlargingVal = c.grow;
    const pf::Vec3 before = good->localScale;
    if (c.tap) {
      tap("candyShopItems1");
      run(0.6);
    } else {
      pf::Vec2 to = c.overCart ? cartCentre() : pf::Vec2{600, 950};
      hold("candyShopItems1", to);
      letGo(to);
    }
    EXPECT_EQ(good->localScale, before);
  }
}

TEST_F(Pieces, SwitchedOffPieceTakesNoDragAndNoTap) {
  pf::Object* good = obj("candyShopItems2");
  const pf::Vec3 start = good->localPosition;
  shelf(2).SetEnabled(false);
  hold("candyShopItems2", cartCentre());
  EXPECT_FALSE(shelf(2).held());
  EXPECT_EQ(good->localPosition, start);
  EXPECT_EQ(good->localScale, (pf::Vec3{1, 1, 1}));
  letGo(cartCentre());
  tap("candyShopItems2");
  run(1.0);
  EXPECT_EQ(good->localPosition, start);
  EXPECT_EQ(statics().cartIndex, 0);
}

TEST_F(Pieces, TapGlidesTheGoodIntoTheCartAndCallsWhatADropCalls) {
  pf::Object* good = obj("candyShopItems1");
  const pf::Vec3 start = good->localPosition;
  const pf::Vec2 from = centre("candyShopItems1");
  tap("candyShopItems1");
  ShelfPieceBase& p = shelf(1);
  EXPECT_TRUE(p.gliding());
  EXPECT_FALSE(visible("candyShopItems0"));  // the others go while it is held
  run(0.2);
  pf::Vec2 mid = centre("candyShopItems1");
  EXPECT_GT(mid.x, from.x);
  EXPECT_LT(mid.x, cartCentre().x);
  // A second tap and a drag on the gliding good change nothing.
  tap("candyShopItems1");
  run(0.3);
  EXPECT_FALSE(p.gliding());
  EXPECT_EQ(statics().cartIndex, 1);
  EXPECT_EQ(obj("cart0")->Get<pf::Image>()->sprite, ctrl().candyShopimages[1]);
  EXPECT_EQ(good->localPosition, start);
  EXPECT_TRUE(visible("candyShopItems0"));
  EXPECT_EQ(statics().candy_sum, ctrl().candyPrices[1]);
}

TEST_F(Pieces, GoodHiddenWhileHeldGoesBackToItsPlace) {
  pf::Object* good = obj("candyShopItems4");
  const pf::Vec3 start = good->localPosition;
  hold("candyShopItems4", {500, 500});
  obj("candyShoppingPanel")->SetActive(false);
  frames(1);
  EXPECT_FALSE(shelf(4).held());
  EXPECT_EQ(good->localPosition, start);
  EXPECT_EQ(good->localScale, (pf::Vec3{1, 1, 1}));
  letGo({500, 500});
  obj("candyShoppingPanel")->SetActive(true);
  // The next visit's reset brings back the goods that the interrupted hold hid.
  ctrl().ResetCandyShop();
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(obj("candyShopItems" + std::to_string(k))->activeSelf()) << k;
}

TEST_F(Pieces, TillGoodCarriesItsPictureAndGoesBackWithItWhenDroppedAway) {
  fillCartAndGoToTill(6);
  pf::Object* fg = obj("candyCollectedFG1");
  pf::Object* item = obj("candyCollectedItems1");
  const pf::Vec3 start = fg->localPosition;
  sounds();
  hold("candyCollectedFG1", {900, 300});
  EXPECT_EQ(item->position().xy(), fg->position().xy());
  EXPECT_FLOAT_EQ(fg->localScale.x, 1 + fg->Get<CounterPieceBase>()->enlargingVal);
  letGo({900, 300});
  EXPECT_EQ(fg->localPosition, start);
  EXPECT_EQ(item->localPosition, fg->localPosition);
  EXPECT_EQ(fg->localScale, (pf::Vec3{1, 1, 1}));
  EXPECT_TRUE(visible("candyCollectedItems1"));
  EXPECT_FALSE(played("Machine"));
  EXPECT_EQ(ctrl().candycheckoutParent->childCount(), 0u);
}

TEST_F(Pieces, TappedTillGoodGlidesOntoTheCounterAndIsCheckedOut) {
  fillCartAndGoToTill(6);
  sounds();
  tap("candyCollectedFG2");
  run(0.2);
  EXPECT_EQ(obj("candyCollectedItems2")->position().xy(), obj("candyCollectedFG2")->position().xy());
  run(0.3);
  EXPECT_TRUE(played("Machine"));
  EXPECT_FALSE(visible("candyCollectedFG2"));
  EXPECT_EQ(ctrl().candycheckoutParent->childCount(), 1u);
  run(1.0);
  EXPECT_EQ(BaseBhaviour::candy_count, 1);
}

// A piece in a scene without its controller only logs.
TEST_F(CandyShopTest, PieceWithoutControllerLogsAndDoesNothing) {
  engine->RegisterScene("PieceAlone", [](pf::Scene&) {
    pf::Object& cart = kit::node(nullptr, "cartAlone", {1400, 500}, {300, 300});
    cart.tag = "Cart";
    cart.Add<pf::Image>();
    cart.Add<pf::Collider2D>();
    pf::Object& good = kit::node(nullptr, "goodAlone", {400, 500}, {150, 150});
    good.Add<pf::Image>();
    good.Add<pf::Collider2D>();
    good.Add<DragAndDrop>();
  });
  load("PieceAlone");
  run(0.1);
  pf::log::Capture log;
  script("drag goodAlone to cartAlone");
  EXPECT_TRUE(log.contains("no controller"));
  EXPECT_EQ(find("goodAlone")->position().xy(), (pf::Vec2{400, 500}));
}

}  // namespace
