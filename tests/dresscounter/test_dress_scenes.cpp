// The dress counter's two scenes as the game builds them: reached from the main menu's
// button, every picture baked, everything a child can touch big enough, a way home
// from every screen.
#include <gtest/gtest.h>

#include <vector>

#include "dresscounter/put_coins.h"
#include "house/drag_chalk.h"
#include "platform/ui/button.h"
#include "scenes/registry.h"
#include "tests/dresscounter/dress_fixture.h"

namespace {

class DressScenes : public DressTest {
 protected:
  // Every picture of the scene (shown or not) is baked; every button, piece and drag
  // that shows with a size is at least 120 design px a side (`screens` are shown first).
  void checkScene(std::initializer_list<const char*> screens) {
    for (const char* s : screens) obj(s)->SetActive(true);
    int pictures = 0, touchables = 0;
    engine->forEachObject([&](pf::Object& o) {
      if (auto* img = o.Get<pf::Image>(); img && img->sprite) {
        ++pictures;
        EXPECT_FALSE(img->sprite->missing) << o.name << ": " << img->sprite->key;
      }
      bool touchable = o.Get<pf::Button>() || o.Get<PutCoins>() || o.Get<DragChalk>();
      pf::Rect r = o.worldRect();
      if (touchable && o.activeInHierarchy() && r.w > 0) {  // a closed pop-up's entries are of no size
        ++touchables;
        EXPECT_GE(std::min(r.w, r.h), 120) << o.name;
      }
      return true;
    });
    EXPECT_GT(pictures, 20);
    EXPECT_GT(touchables, 8);
  }
};

TEST_F(DressScenes, TheMenuButtonOpensTheWardrobe) {
  load(SceneNames::MainMenu);
  frames(2);
  EXPECT_EQ(scenes::gameButtonName(SceneNames::CounterGirl), "LoadSceneCounterGirl");
  EXPECT_TRUE(visible("LoadSceneCounterGirl"));
  EXPECT_EQ(obj("LoadSceneDressCounter"), nullptr) << "the cashier is reached through the wardrobe";
  script("tap LoadSceneCounterGirl\nexpect sound Button\nwait 4.1\nexpect scene CounterGirl\n");
}

TEST_F(DressScenes, TheWardrobeIsAllPicturesAndBigEnoughToTouch) {
  wardrobe();
  checkScene({"MakeUpScreen", "NailsScreen", "nextBtn"});
}

TEST_F(DressScenes, TheCashierIsAllPicturesAndBigEnoughToTouch) {
  cashier();
  checkScene({});
  // The money lies clear of every compartment, so nothing is taken before it is moved.
  pf::Object* drawer = counter().Galla.get();
  for (auto* p : engine->FindObjectsOfType<PutCoins>(true))
    for (auto& tray : drawer->children()) {
      pf::Rect a = p->object()->worldRect(), b = tray->worldRect();
      EXPECT_FALSE(a.overlaps(b)) << p->object()->name << " over " << tray->name;
    }
}

// Each screen's home arrow leaves for the main menu at once, behind the loading panel.
TEST_F(DressScenes, EveryScreenHasAWayHome) {
  struct Case {
    const char* scene;
    const char* screen;
  };
  const Case cases[] = {{"CounterGirl", "ClothesScreen"},
                        {"CounterGirl", "MakeUpScreen"},
                        {"CounterGirl", "NailsScreen"},
                        {"DressCounter", "CashierScreen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    load(c.scene);
    frames(2);
    obj(c.screen)->SetActive(true);
    frames(1);
    pf::Object* home = in(c.screen, "LeaveStore");
    ASSERT_NE(home, nullptr);
    EXPECT_GE(std::min(home->worldRect().w, home->worldRect().h), 120);
    home->Get<pf::Button>()->onClick.front()();
    EXPECT_TRUE(obj("loadingPanel")->activeSelf());
    frames(1);
    EXPECT_EQ(engine->activeScene().name(), SceneNames::MainMenu);
  }
}

// The first frame drawn is the scene as built: whatever the game hides when it starts
// (the slip's and the parcel's hands, the drawer) is built hidden, so nothing flashes
// up for a frame on the way in.
TEST_F(DressScenes, NothingShownAtTheStartIsHiddenAFrameLater) {
  for (const char* scene : {"CounterGirl", "DressCounter"}) {
    SCOPED_TRACE(scene);
    load(scene);
    std::vector<pf::Object*> shown;
    engine->forEachObject([&](pf::Object& o) {
      if (o.activeInHierarchy()) shown.push_back(&o);
      return true;
    });
    frames(2);
    for (pf::Object* o : shown) EXPECT_TRUE(o->activeInHierarchy()) << o->name;
  }
}

}  // namespace
