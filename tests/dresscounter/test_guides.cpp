// The spoken guides of the dress counter's screens: what each says, what its idle hint
// points at as the child goes on, and the reward when a screen's task is done.
#include <gtest/gtest.h>

#include "dresscounter/put_coins.h"
#include "platform/ui/button.h"
#include "platform/ui/selection.h"
#include "shell/screen/celebration.h"
#include "shell/screen/screen_guide.h"
#include "tests/dresscounter/dress_fixture.h"

namespace {

class Guides : public DressTest {
 protected:
  ScreenGuide& guide(const std::string& name) { return *obj(name)->Get<ScreenGuide>(); }
  std::string pointsAt(const std::string& name) {
    frames(1);
    pf::Object* t = guide(name).hintTarget();
    return t ? t->name : "";
  }
  void press(const std::string& screen, const std::string& button) {
    pf::Object* b = in(screen, button);
    pf::EventSystem::SetSelectedGameObject(b);
    b->Get<pf::Button>()->onClick.front()();
    run(1.1);
  }
  const std::string& said() { return engine->audio().spoken().back(); }
};

// Clothes: a category, then a picture while the pop-up is open, then, with something
// chosen, the forward button; the girl is celebrated once.
TEST_F(Guides, TheClothesGuideLeadsFromACategoryToAPictureToTheArrow) {
  wardrobe();
  EXPECT_EQ(pointsAt("clothesGuide"), "Froks");
  press("ClothesScreen", "Shirts");
  EXPECT_EQ(pointsAt("clothesGuide"), "PopUpImages0");
  in("ClothesScreen", "PopUpImages2")->Get<pf::Button>()->onClick.front()();
  run(0.3);
  EXPECT_EQ(guide("clothesGuide").step(), 1);
  EXPECT_EQ(said(), "counter_dress_next");
  EXPECT_TRUE(obj("girlCelebration")->Get<Celebration>()->playing());
  EXPECT_EQ(pointsAt("clothesGuide"), "nextMakeUpScreen");
}

TEST_F(Guides, TheMakeUpGuidePointsAtWhatIsStillMissing) {
  wardrobe();
  obj("MakeUpScreen")->SetActive(true);
  frames(1);
  EXPECT_EQ(said(), "counter_makeup");
  EXPECT_EQ(pointsAt("makeUpGuide"), "EyeShead");
  press("MakeUpScreen", "EyeShead");
  in("MakeUpScreen", "PopUpImages0")->Get<pf::Button>()->onClick.front()();
  the<LoadBabyMakeUp>().ClosePopUpPanel();
  run(1.1);
  EXPECT_EQ(pointsAt("makeUpGuide"), "Blush");
  press("MakeUpScreen", "Blush");
  in("MakeUpScreen", "PopUpImages0")->Get<pf::Button>()->onClick.front()();
  the<LoadBabyMakeUp>().ClosePopUpPanel();
  run(1.1);
  EXPECT_EQ(pointsAt("makeUpGuide"), "LipsStick");
  press("MakeUpScreen", "LipsStick");
  in("MakeUpScreen", "PopUpImages0")->Get<pf::Button>()->onClick.front()();
  run(0.3);
  EXPECT_EQ(said(), "counter_makeup_next");
  EXPECT_EQ(pointsAt("makeUpGuide"), "nextBtn");
}

// The till: the price's digits in turn, each kind of money onto its compartment, the
// slip onto the spike; praise and a celebration at the end.
TEST_F(Guides, TheCashierGuideFollowsTheVisit) {
  cashier();
  ScreenGuide& g = guide("cashierGuide");
  EXPECT_EQ(pointsAt("cashierGuide"), "ButtonCount1");
  type("1");
  EXPECT_EQ(pointsAt("cashierGuide"), "ButtonCount2");
  type("2");
  EXPECT_EQ(pointsAt("cashierGuide"), "ButtonCount5");
  type("5");
  run(1.1);
  EXPECT_EQ(said(), "counter_money");
  EXPECT_EQ(pointsAt("cashierGuide"), "Cash1");
  EXPECT_EQ(g.steps[size_t(g.step())].goal->name, "CashTray");
  // Gold first: the guide stays with the notes until they are in.
  for (const char* p : {"Gold1", "Gold2", "Gold3"}) act(std::string("drag ") + p + " to GoldTray");
  run(1.1);
  EXPECT_EQ(pointsAt("cashierGuide"), "Cash1");
  for (const char* p : {"Cash1", "Cash2", "Cash3"}) act(std::string("drag ") + p + " to CashTray");
  run(1.3);
  EXPECT_EQ(said(), "counter_silver");
  EXPECT_EQ(pointsAt("cashierGuide"), "Silver1");
  for (const char* p : {"Silver1", "Silver2", "Silver3"}) act(std::string("drag ") + p + " to SilverTray");
  run(1.3);
  EXPECT_EQ(said(), "counter_receipt") << "the gold coins were in already";
  EXPECT_EQ(pointsAt("cashierGuide"), "Slip");
  run(1.0);
  act("drag Slip to SlipDrop");
  run(1.3);
  EXPECT_TRUE(g.finished());
  EXPECT_EQ(said(), "well_done");
  EXPECT_TRUE(obj("endCelebration")->Get<Celebration>()->playing());
}

}  // namespace
