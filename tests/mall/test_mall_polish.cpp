// What the mall's shop screens add for a child beyond their steps: payment displays
// that read in every answer colour, the stars of a right grocery bill, and the idle
// hint through the supermarket's shopping visit (the dress shop's in the second scene).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/prefs/prefs.h"
#include "shell/constants.h"
#include "mall/pieces/drag_piece.h"
#include "platform/physics/physics.h"
#include "shell/screen/celebration.h"
#include "shell/screen/idle_hint.h"
#include "tests/mall/test_shop_fixture.h"

namespace {

// Relative luminance and contrast ratio of two opaque colours (WCAG 2).
double luminance(pf::Color c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(pf::Color a, pf::Color b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class MallPolish : public ShopTest {};

TEST_F(MallPolish, EveryAnswerColourReadsOnThePaymentDisplays) {
  EXPECT_NEAR(contrast(pf::Color::white(), pf::Color::black()), 21, 1e-6);  // the formula itself
  for (const std::string& scene : {SceneNames::Gameplay, SceneNames::GamePlayP2}) {
    load(scene);
    run(0.1);
    for (const char* name : {"candy_payment", "payment", "payText_C", "checkoutAmount"}) {
      pf::Text& t = text(name);
      pf::Object* plate = t.object()->parent();
      ASSERT_NE(plate, nullptr);
      auto* img = plate->Get<pf::Image>();
      ASSERT_NE(img, nullptr) << name << " stands on a plate of its own";
      EXPECT_EQ(img->color.a, 1.f) << "opaque: nothing behind changes it";
      EXPECT_EQ(t.color, pf::Color::white());
      for (pf::Color c : {pf::Color::red(), pf::Color::green(), pf::Color::white()})
        EXPECT_GE(contrast(c, img->color), 3.0) << scene << " " << name << " " << c.r << c.g << c.b;
    }
  }
}

class SuperStoreHint : public ShopTest {
 protected:
  IdleHint& hint() { return *obj("superStoreHint")->Get<IdleHint>(); }
  // 8 s after the last input: where the ring is, and whether a hand travels.
  pf::Vec2 ringAt() {
    run(8.2);
    EXPECT_GE(hint().pulses(), 1);
    return {hint().ring->position().x, hint().ring->position().y};
  }
  void expectAt(pf::Vec2 at, const std::string& name) {
    pf::Vec2 c = obj(name)->worldRect().center();
    EXPECT_NEAR(at.x, c.x, 2) << name;
    EXPECT_NEAR(at.y, c.y, 2) << name;
  }
};

TEST_F(SuperStoreHint, FollowsTheShoppingVisitToTheStarsOfARightBill) {
  load(SceneNames::Gameplay);
  run(0.1);
  script("tap ActivateModePanl\ntap Mode1\nwait 4.2");
  expectAt(ringAt(), "groceryShopItems0");
  EXPECT_TRUE(hint().hand->activeInHierarchy()) << "a drag into the cart";
  for (int k : {0, 1, 2, 3, 0}) drag("groceryShopItems" + std::to_string(k), "tag:Cart");
  run(2.4);
  expectAt(ringAt(), "S_Cross");
  tap("S_Cross");
  run(4.1);
  EXPECT_EQ(spoken().back(), "to_counter") << "the counter says what to do";
  run(4.2);  // 8.3 s after the last input
  EXPECT_TRUE(hint().hand->activeInHierarchy()) << "a drag onto the counter";
  expectAt({hint().ring->position().x, hint().ring->position().y}, "groceryCollectedFG0");
  for (int k = 0; k < 5; ++k) {
    drag("groceryCollectedFG" + std::to_string(k), "tag:Counter");
    run(1.1);
  }
  expectAt(ringAt(), "CalculateGroceryBill1");
  script("tap CalculateGroceryBill1\ntap CalculateGroceryBill7");
  expectAt(ringAt(), "EndOfGroceryStore");
  Celebration* stars = obj("paidCelebration")->Get<Celebration>();
  EXPECT_FALSE(stars->playing());
  tap("EndOfGroceryStore");
  EXPECT_TRUE(stars->playing()) << "a right bill is rewarded";
  run(2.3);
  EXPECT_FALSE(stars->playing()) << "over before the loading panel";
}

}  // namespace

namespace {

TEST_F(MallPolish, TheGradePressedIsMarkedAndTheLockedOnesFadeUntilTheNextVisit) {
  load(SceneNames::Gameplay);
  run(0.1);
  auto pinAndGrade = [this] { script("tap LoadGasStation\nwait 4.2\ntap SetPin1\ntap SetPin2\ntap SetPin3\ntap SetPin4\ntap Done"); };
  auto alpha = [this](const char* name) { return obj(name)->Get<pf::Image>()->color.a; };
  pinAndGrade();
  for (const char* g : {"grade1Chosen", "grade2Chosen", "grade3Chosen"}) EXPECT_FALSE(visible(g)) << g;
  tap("grade2");
  EXPECT_TRUE(visible("grade2Chosen"));
  EXPECT_FALSE(visible("grade1Chosen"));
  EXPECT_EQ(alpha("grade2"), 1.f);
  EXPECT_LT(alpha("grade1"), 0.5f) << "locked and not chosen: faded";
  EXPECT_LT(alpha("grade3"), 0.5f);
  run(12.5);  // the fuelling and the close
  ASSERT_TRUE(visible("levelSelection"));
  pinAndGrade();
  for (const char* g : {"grade1Chosen", "grade2Chosen", "grade3Chosen"}) EXPECT_FALSE(visible(g)) << g;
  for (const char* g : {"grade1", "grade2", "grade3"}) EXPECT_EQ(alpha(g), 1.f) << g;
}

}  // namespace

namespace {

// Pictures of what the girl wears, by layer.
TEST_F(MallPolish, TheGirlWearsEachPickAtOnceAndStandsBehindTheResultPictures) {
  pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, "DressUp");
  load(SceneNames::GamePlayP2);
  run(0.1);
  auto sprite = [this](const std::string& name) { return obj(name)->Get<pf::Image>()->sprite; };
  auto near = [this](const std::string& a, const std::string& b) {
    pf::Vec2 p = obj(a)->worldRect().center(), q = obj(b)->worldRect().center();
    return std::abs(p.x - q.x) < 1 && std::abs(p.y - q.y) < 1;
  };
  ASSERT_TRUE(visible("Model"));
  EXPECT_TRUE(visible("ModelDress")) << "dress 0 is chosen from the start";
  EXPECT_EQ(sprite("ModelDress"), sprite("DressUp0"));
  EXPECT_FALSE(visible("ModelShoeLeft"));
  EXPECT_FALSE(visible("ModelBag"));

  tap("DressUp2");
  tap("Shoes1");
  EXPECT_EQ(sprite("ModelDress"), sprite("DressUp2"));
  EXPECT_TRUE(visible("ModelShoeLeft") && visible("ModelShoeRight"));
  EXPECT_EQ(sprite("ModelShoeLeft"), sprite("Shoes1"));
  tap("Shoes3");
  EXPECT_EQ(sprite("ModelShoeRight"), sprite("Shoes3")) << "a new pick replaces the last";
  tap("Bags0");
  EXPECT_TRUE(visible("ModelBag"));
  EXPECT_EQ(sprite("ModelBag"), sprite("Bags0"));

  tap("ShowDressedUp");
  run(2.1);
  ASSERT_TRUE(visible("congratsPanel"));
  EXPECT_TRUE(visible("Model")) << "she stands behind the result";
  EXPECT_TRUE(visible("dresses2") && visible("shoes3") && visible("bags0"));
  pf::Object* outfit = obj("dresses2")->parent();
  EXPECT_EQ(obj("Model")->parent(), outfit);
  EXPECT_LT(obj("Model")->siblingIndex(), obj("dresses2")->siblingIndex()) << "drawn before the result";
  EXPECT_GT(obj("ModelArms")->siblingIndex(), obj("bags0")->siblingIndex()) << "her arms over what she wears";
  EXPECT_TRUE(near("dresses2", "ModelDress"));
  EXPECT_TRUE(near("shoes3", "ModelShoeLeft"));
  EXPECT_TRUE(near("bags0", "ModelBag"));
}

}  // namespace

namespace {

// Both mall scenes as built: every picture baked, everything a child can touch at least
// 120 design px a side (the bag-and-shoe till's ten goods included), every till's drop
// mat clear of the bill area its goods travel into, and cashier mode's till mat clear of
// its bag, so a good carried to the bag is never booked at the till again.
TEST_F(MallPolish, EveryTouchableThingIsBigEnoughAndNoMatTouchesItsBillArea) {
  for (const std::string& scene : {SceneNames::Gameplay, SceneNames::GamePlayP2}) {
    SCOPED_TRACE(scene);
    load(scene);
    run(0.1);
    std::vector<pf::Rect> mats, billAreas, tills, bags;
    engine->forEachObject([&](pf::Object& o) {
      if (auto* img = o.Get<pf::Image>(); img && img->sprite)
        EXPECT_FALSE(img->sprite->missing) << o.name << ": " << img->sprite->key;
      if (o.Get<pf::Button>() || o.Get<DragPiece>()) {
        pf::Rect r = o.worldRect();
        EXPECT_GE(std::min(r.w, r.h), 120) << o.name;
      }
      if (auto* area = o.Get<pf::Collider2D>()) {
        if (o.tag == "Counter") mats.push_back(area->worldRect());
        if (o.Get<BaseBhaviour>()) billAreas.push_back(area->worldRect());
        if (o.tag == "Checkout") tills.push_back(area->worldRect());
        if (o.tag == "Bag") bags.push_back(area->worldRect());
      }
      return true;
    });
    EXPECT_EQ(mats.size(), 2u) << "the candy (bag-and-shoe) till's and the grocery's";
    EXPECT_EQ(billAreas.size(), 2u);
    for (auto& m : mats)
      for (auto& b : billAreas) EXPECT_FALSE(m.overlaps(b)) << m.x << " " << b.x;
    ASSERT_EQ(tills.size(), 1u);
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_FALSE(tills[0].overlaps(bags[0]));
  }
}

}  // namespace
