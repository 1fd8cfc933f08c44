// The catching game: four lanes of falling items, the basket parked under the wanted
// item's lane or driven by the pointer, the count, the speed and the respawn points.
#include <gtest/gtest.h>

#include "house/collect_items.h"
#include "house/hat_controller.h"
#include "house/item_respawn.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "platform/ui/text.h"
#include "tests/house/house_fixture.h"

namespace {

// Runs the catching game in a HouseTest rig. open() builds the screen hidden, wires CollectItems
// with its items and basket, and either shows it or leaves it hidden so that a test can change
// GameVariables first. Tests then change the count through real falls into the basket, a direct
// OnTriggerEnter2D() call, SetCount(), or by writing Count. items[i] and game->FallingItems[i]
// belong to the same object, so either one reaches lane i.
class Catching : public HouseTest {
 protected:
  // The screen as the scene setup lays it out: lanes at x 480, 800, 1120, 1440, items
  // starting at the top, three spawn points in each lane, the floor across the bottom.
  void open(bool shownNow = true) {
    // A test may call open() more than once, and the old pointers belong to the scene of the
    // previous rig.
    items.clear();
    rig([&] {
      screen = node(nullptr, "NextScreen", {960, 540}, {1920, 1080}).ref();
      screen->SetActive(false);
      game = &screen->Add<CollectItems>();
      game->NextScreenMixture = backScreen;
      game->NextScreenDecor = backScreen;
      pf::Object& field = node(screen.get(), "MiniGame", {960, 540}, {1920, 1080}, false);
      game->MiniGame = field.ref();
      const float lanes[] = {480, 800, 1120, 1440};
      // The item numbers are not in lane order. Lane 0 carries 1, the item wanted at the start,
      // and lane 2 carries 0, the one that costs two.
      const int index[] = {1, 2, 0, 3};
      // Starting heights differ by 100, so the items come down one after another instead of side
      // by side.
      const float startY[] = {80, -20, -120, -220};
      for (int i = 0; i < 4; ++i) {
        pf::Object& item = node(&field, "FallingItems" + std::to_string(i), {lanes[i], startY[i]}, {140, 140});
        area(item);
        auto& r = item.Add<ItemRespawn>();
        r.ItemIndex = index[i];
        for (float y : {80.f, 30.f, -20.f})
          r.SpawnPoints.push_back(node(&field, "Spawn", {lanes[i], y}, {10, 10}, false).ref());
        items.push_back(&r);
        game->FallingItems.push_back(item.ref());
        // The decoration items get no collider and no ItemRespawn here; the tests look only at
        // whether they are shown.
        pf::Object& decor = node(&field, "FallingItemsDecor" + std::to_string(i), {lanes[i], startY[i]}, {140, 140});
        game->FallingItemsDecor.push_back(decor.ref());
      }
      for (int i = 0; i < 3; ++i) {
        game->FinishedItemsMixture.push_back(node(screen.get(), "FinishedItemsMixture" + std::to_string(i), {100, 100}, {90, 90}).ref());
        game->FinishedItemsDecor.push_back(node(screen.get(), "FinishedItemsDecor" + std::to_string(i), {100, 100}, {90, 90}).ref());
      }
      pf::Object& floor = node(&field, "Floor", {960, 1040}, {1920, 80});
      floor.tag = "Floor";
      area(floor);
      pf::Object& basket = node(&field, "Basket", {480, 860}, {260, 120});
      basket.tag = "Basket";
      area(basket);
      basket.Add<HatController>();
      pf::Object& panel = node(screen.get(), "PanelGoodJob", {960, 540}, {1000, 700});
      panel.SetActive(false);
      game->PanelGoodJob = panel.ref();
      for (int i = 0; i < 3; ++i)
        game->FinishedItemsMixture1.push_back(node(&panel, "FinishedItemsMixture1" + std::to_string(i), {960, 500}, {200, 200}).ref());
      for (int i = 0; i < 3; ++i)
        game->FinishedItemsDecor1.push_back(node(&panel, "FinishedItemsDecor1" + std::to_string(i), {960, 500}, {200, 200}).ref());
      // The texts start as a question mark, so reading a number later proves that the game wrote
      // it.
      game->ItemCount = node(screen.get(), "ItemCount", {1700, 80}, {200, 100}, false).Add<pf::Text>("?").ref<pf::Text>();
      game->ItemTotalCount = node(&panel, "ItemTotalCount", {960, 700}, {200, 100}, false).Add<pf::Text>("?").ref<pf::Text>();
      if (shownNow) screen->SetActive(true);
    });
    // rig() makes the overlay after the callback above has run, so it can only be handed over
    // here.
    game->Loading = loading;
  }
  // The basket jumps to the pointer and stays there after the release. 860 is the basket's own
  // height, so only its lane changes.
  void parkUnder(float laneX) {
    press({laneX, 860});
    release();
  }
  int count() const { return game->Count; }
  std::string label() const { return game->ItemCount->text; }
  pf::Object* basket() { return obj("Basket"); }

  pf::Ref<pf::Object> screen;
  CollectItems* game = nullptr;
  std::vector<ItemRespawn*> items;
};

TEST_F(Catching, AGameStartsAtZeroWithTheWantedItemMarkedAndTheMixtureFalling) {
  open();
  EXPECT_EQ(game->ScreenNo, 1);
  EXPECT_EQ(game->TotalCount, 5);
  EXPECT_EQ(label(), "0");
  EXPECT_TRUE(game->FinishedItemsMixture[0]->activeSelf());
  EXPECT_FALSE(game->FinishedItemsMixture[1]->activeSelf());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(game->FallingItems[size_t(i)]->activeSelf());
    EXPECT_FALSE(game->FallingItemsDecor[size_t(i)]->activeSelf());
  }
  EXPECT_EQ(spoken().back(), "house_catch");
}

TEST_F(Catching, ParkedUnderTheFirstLaneTheBasketCatchesFiveAndTheGameEnds) {
  open();
  parkUnder(480);
  EXPECT_EQ(basket()->position().xy(), (pf::Vec2{480, 860}));
  double t = 0;
  // Time is counted at 60 frames a second, and the 10 s cap turns a game that never ends into a
  // failed check instead of an endless loop.
  while (!game->PanelGoodJob->activeSelf() && t < 10) {
    frames(1);
    t += 1.0 / 60;
  }
  EXPECT_LT(t, 4.5);  // the timing the scripts rely on
  EXPECT_EQ(count(), 5);
  EXPECT_FALSE(game->MiniGame->activeSelf());
  EXPECT_EQ(pf::Prefs::instance().GetInt("MIXTUREITEMSCOUNT1"), 5);
  EXPECT_EQ(game->ItemTotalCount->text, "5");
  EXPECT_TRUE(game->FinishedItemsMixture1[0]->activeSelf());
  EXPECT_FALSE(game->FinishedItemsMixture1[1]->activeSelf());
  // The last catch respawned nothing: every item is at its start, the speed at 500.
  EXPECT_EQ(game->Speed, 500);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(game->FallingItems[i]->position(), game->FallingItemsPos[i]) << i;
}

TEST_F(Catching, TheSpeedRisesByTheIncrementUntilItIsAboveTheLimit) {
  open();
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(game->Speed);
    game->IncSpeed(false);
  }
  // Each raise adds 300. At 800 the speed still rises and at 1100 it no longer does, so the limit
  // is at least 800 and below 1100, and the final speed may exceed it.
  EXPECT_EQ(seen, (std::vector<float>{500, 800, 1100, 1100}));
}

TEST_F(Catching, CatchesCountOneForTheWantedItemMinusTwoForTheWrongNothingForOthers) {
  struct Case {
    int before;
    int itemIndex;
    int after;
    int sound;
  } cases[] = {{0, 1, 1, 16}, {3, 1, 4, 16}, {0, 0, 0, 15}, {1, 0, 0, 15}, {4, 0, 2, 15}, {2, 2, 2, 16}, {2, 3, 2, 16}};
  // The count does not go below zero: from 1, the wrong item gives 0 and not -1, while from 4 it
  // gives 2. Items 2 and 3 leave the count alone but still make sound 16, the same as a good
  // catch.
  for (const Case& c : cases) {
    // A fresh rig for each case puts the speed back to 500, which the last check in the loop
    // relies on.
    open();
    game->Count = c.before;
    ItemRespawn* item = nullptr;
    for (auto* r : items)
      if (r->ItemIndex == c.itemIndex) item = r;
    ASSERT_NE(item, nullptr);
    effects();
    // The trigger is called directly with the basket's collider, so no fall or physics step is
    // needed and exactly one catch is counted.
    item->OnTriggerEnter2D(*basket()->Get<pf::Collider2D>());
    EXPECT_EQ(count(), c.after) << "from " << c.before << " item " << c.itemIndex;
    // Count was written directly above, which puts nothing in the label, so the text is compared
    // only when the catch changed the count.
    if (c.after != c.before) {
      EXPECT_EQ(label(), std::to_string(c.after));
    }
    EXPECT_EQ(effects(), (std::vector<std::string>{clip(c.sound)})) << c.itemIndex;
    // One respawn raises the speed by one increment, 500 + 300, and that happens whichever item
    // was caught.
    EXPECT_EQ(game->Speed, 800);  // respawned
  }
}

TEST_F(Catching, WhileNegativeCountIsSetTheLabelKeepsItsTextAndTheGameStillEnds) {
  open();
  game->NegativeCount = true;
  game->SetCount(1);
  EXPECT_EQ(label(), "0");
  for (int i = 0; i < 4; ++i) game->SetCount(1);
  EXPECT_EQ(label(), "0");
  EXPECT_TRUE(game->PanelGoodJob->activeSelf());
  EXPECT_EQ(game->ItemTotalCount->text, "5");
}

TEST_F(Catching, TheStoredInventoryIsTheTargetNotTheNumberOfCatches) {
  open();
  gv->CurrentTotal = 3;
  // The new total is set after the game has started, so the screen is hidden and shown again to
  // begin a game that uses it.
  screen->SetActive(false);
  screen->SetActive(true);
  frames(1);
  game->SetCount(1);
  game->SetCount(1);
  // 1 + 1 - 2 is 0, and three more reach the target of 3. Five good catches were made, yet 3 is
  // stored.
  game->SetCount(-2);  // back to 0: five catches in all
  for (int i = 0; i < 3; ++i) game->SetCount(1);
  EXPECT_EQ(pf::Prefs::instance().GetInt("MIXTUREITEMSCOUNT1"), 3);
}

TEST_F(Catching, TheDecorationVariantShowsAndStoresItsOwnItems) {
  open(false);
  gv->CurrentScreen = 2;
  // The number is one-based: 2 marks the item at index 1 and is also the 2 at the end of the
  // stored key.
  gv->CurrentlyFinishedDecor = 2;
  screen->SetActive(true);
  frames(1);
  EXPECT_TRUE(game->FinishedItemsDecor[1]->activeSelf());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(game->FallingItems[size_t(i)]->activeSelf());
    EXPECT_TRUE(game->FallingItemsDecor[size_t(i)]->activeSelf());
  }
  for (int i = 0; i < 5; ++i) game->SetCount(1);
  EXPECT_EQ(pf::Prefs::instance().GetInt("DECORITEMSCOUNT2"), 5);
  EXPECT_FALSE(pf::Prefs::instance().HasKey("MIXTUREITEMSCOUNT1"));
  EXPECT_TRUE(game->FinishedItemsDecor1[1]->activeSelf());
}

TEST_F(Catching, AWantedItemNumberWithoutAMarkerIsLoggedNotRead) {
  open(false);
  // The rig has three markers in each list, so 7 is out of range both for the marker on the screen
  // and for the one on the closing panel. The game must still run to its end.
  gv->CurrentlyFinishedMixture = 7;
  pf::log::Capture logs;
  screen->SetActive(true);
  frames(1);
  for (int i = 0; i < 5; ++i) game->SetCount(1);
  EXPECT_TRUE(game->PanelGoodJob->activeSelf());
  EXPECT_GE(logs.count("marker"), 2u);
  EXPECT_GE(logs.count("no mixture item 7"), 1u);
}

TEST_F(Catching, RespawnsDrawFromAllButTheLastSpawnPoint) {
  open();
  ItemRespawn& r = *items[0];
  std::set<float> ys;
  // 200 draws make it practically certain that both allowed points turn up, while the third, at
  // -20, must not appear at all.
  for (int i = 0; i < 200; ++i) {
    r.Respawn();
    ys.insert(r.object()->position().y);
    EXPECT_TRUE(r.moving());
    EXPECT_EQ(r.object()->localRotation, 0);
  }
  EXPECT_EQ(ys, (std::set<float>{30, 80}));
}

TEST_F(Catching, WithOneSpawnPointThatOneIsUsedAndWithNoneTheStart) {
  open();
  ItemRespawn& r = *items[1];
  const pf::Vec3 start = game->FallingItemsPos[1];
  // Leaving out the last point would leave none to draw from, so a single point is the exception.
  // This item starts at y -20, so 80 can only come from the spawn point.
  r.SpawnPoints.resize(1);
  r.Respawn();
  EXPECT_EQ(r.object()->position().y, 80);
  r.SpawnPoints.clear();
  // The item is moved away first; otherwise standing at its start would prove nothing.
  r.object()->setPosition({800, 500, 0});
  r.Respawn();
  EXPECT_EQ(r.object()->position(), start);
}

TEST_F(Catching, TheFloorSendsAnItemUpAgainWithoutAPause) {
  open();
  ItemRespawn& r = *items[2];
  // At y 960 the item reaches down to 1030 and the floor begins at 1000, so they overlap at once.
  // The basket is over in lane 480 and cannot catch it.
  r.object()->setPosition({1120, 960, 0});
  run(0.1);
  EXPECT_LT(r.object()->position().y, 200);
  EXPECT_TRUE(r.moving());
  const float y = r.object()->position().y;
  run(0.1);
  EXPECT_GT(r.object()->position().y, y);  // still falling during the random wait
  EXPECT_EQ(count(), 0);
}

TEST_F(Catching, TheBasketFollowsThePointerWhereverItGoes) {
  open();
  press({300, 400});
  moveTo({1700, 200});
  EXPECT_EQ(basket()->position().xy(), (pf::Vec2{1700, 200}));
  release();
  frames(2);
  // Letting go does not send the basket back: it keeps the last pointer position, height included.
  EXPECT_EQ(basket()->position().xy(), (pf::Vec2{1700, 200}));
  EXPECT_EQ(basket()->position().z, 0);
}

TEST_F(Catching, ThePlayButtonLeadsOnAfterTwoSecondsClosingThePanel) {
  open();
  for (int i = 0; i < 5; ++i) game->SetCount(1);
  game->ButtonClick_Play();
  run(2.05);
  EXPECT_FALSE(game->PanelGoodJob->activeSelf());
  EXPECT_FALSE(screen->activeSelf());
  // backScreen is what open() set as NextScreenMixture, the screen that follows a mixture game.
  EXPECT_TRUE(shown(backScreen));
}

TEST_F(Catching, LeavingMidGameStartsTheNextVisitAfresh) {
  open();
  run(0.7);
  // Leaves the game in disorder on purpose, with items part way down, the speed at 800 and the
  // count at 3, so that each reset below has something to undo.
  game->IncSpeed(false);
  game->Count = 3;
  game->ButtonClick_Leave(homeScreen.get());
  EXPECT_TRUE(has(effects(), clip(2)));
  run(2.05);
  EXPECT_TRUE(shown(homeScreen));
  EXPECT_FALSE(screen->activeSelf());
  // Speed and positions are already back to their starting values while the screen is hidden; the
  // count is checked only after the next showing.
  EXPECT_EQ(game->Speed, 500);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(game->FallingItems[i]->position(), game->FallingItemsPos[i]);
  screen->SetActive(true);
  frames(1);
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(game->MiniGame->activeSelf());
}

}  // namespace
