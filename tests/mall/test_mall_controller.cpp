// The mall controller's spine: scene start, store entry, the mode panels, the dress-mode
// hand-over to the second scene, Home, and the mends on presses, panels, time and visits.
#include "tests/mall/test_mall_fixture.h"

namespace {

using MallSpine = MallTest;

// Both values are set wrong before the load, so a pass proves that the scene start itself resets
// them rather than finding them already right.
TEST_F(MallSpine, FirstSceneStartsOnStoreSelectionWithTimeRunning) {
  engine->timeScale = 0;  // as a mode panel would leave it
  Constants::complete = true;
  MallController& m = open(SceneNames::Gameplay);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(Constants::complete);
  EXPECT_TRUE(shown(m.levelSelection));
  for (auto* p : {&m.gasStation, &m.candyShop, &m.suoerStore, &m.quickMart, &m.ModePanel, &m.ModePanelForDress,
                  &m.L_loadingPanel, &m.groceryShoppingPanel, &m.groceryGroundFloorPanel, &m.ModeCashierPanel,
                  &m.CheckoutPanel})
    EXPECT_FALSE(shown(*p));
  // The three index lists are filled at scene start, before a store is entered. Code that wants
  // them empty has to clear them after `open`, as the cashier test without goods does.
  EXPECT_EQ(m.candyImagesIndexes.size(), 5u);
  EXPECT_EQ(m.groceryShopImagesIndexes.size(), size_t(m.super_items));
  EXPECT_EQ(m.currentItems.size(), size_t(m.super_items));
}

// `root` is a pointer to member because each pass of the loop opens the scene afresh. The table
// can name a panel without holding a reference into a controller that the next load replaces.
struct TimedEntry {
  const char* button;
  pf::Ref<pf::Object> MallController::*root;
  const char* sound;
};

// The steps of 3.9 s and 0.2 s bracket the 4 s wait: nothing may have opened at 3.9 s, and
// everything must have changed by 4.1 s.
TEST_F(MallSpine, TimedEntryOpensTheStoreAfterFourRealSecondsEvenWithTimeStopped) {
  const TimedEntry entries[] = {{"LoadGasStation", &MallController::gasStation, "Car"},
                                {"LoadCandyShop", &MallController::candyShop, "Collect"},
                                {"LoadQuickMart", &MallController::quickMart, "Quick1"}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.button);
    pf::Ads::reset();
    MallController& m = open(SceneNames::Gameplay);
    // Drops whatever the scene start played, so that the exact comparison after the tap sees the
    // press alone.
    heard();
    tap(e.button);
    EXPECT_EQ(heard(), std::vector<std::string>{"Button"});
    EXPECT_TRUE(shown(m.L_loadingPanel));
    EXPECT_EQ(adCount("interstitial:before"), 1);
    engine->timeScale = 0;  // real-time waits do not care
    run(3.9);
    EXPECT_FALSE(shown(m.*e.root));
    EXPECT_TRUE(shown(m.L_loadingPanel));
    run(0.2);
    EXPECT_TRUE(shown(m.*e.root));
    EXPECT_FALSE(shown(m.levelSelection));
    EXPECT_FALSE(shown(m.L_loadingPanel));
    EXPECT_EQ(timeScale(), 1);  // every store entry restarts game time
    EXPECT_EQ(count(heard(), e.sound), 1);
  }
}

// The first press holds the store selection until its store opens. Every later call falls inside
// that 4 s wait and must leave no trace: no panel, sound, advert or scene change.
TEST_F(MallSpine, FirstStoreSelectionPressWinsUntilItsStoreShows) {
  MallController& m = open(SceneNames::Gameplay);
  tap("LoadGasStation");
  run(1);
  // A tap lands on the loading panel; calls that get past it are ignored as well.
  tap("LoadCandyShop");
  // Direct calls skip the check that a tap goes through, so these test the controller's own guard
  // and not the loading panel that covers the buttons.
  m.LoadGasStation();  // the same store twice: one entry, one reset
  m.LoadCandyShop();
  m.LoadQuickMart();
  m.ActivateModePanl();
  m.ActivateDressModePanl();
  m.Home();
  // Discards the sounds of the first second. The counts below then cover 1 s to 4.2 s after the
  // press, which includes the moment the store opens.
  heard();
  run(3.2);
  EXPECT_TRUE(shown(m.gasStation));
  EXPECT_FALSE(shown(m.candyShop));
  EXPECT_FALSE(shown(m.quickMart));
  EXPECT_FALSE(shown(m.ModePanel));
  EXPECT_FALSE(shown(m.ModePanelForDress));
  EXPECT_EQ(timeScale(), 1);
  auto s = heard();
  EXPECT_EQ(count(s, "Collect"), 0);
  EXPECT_EQ(count(s, "Quick1"), 0);
  EXPECT_EQ(count(s, "Car"), 1);
  EXPECT_EQ(count(s, "Warning"), 1);  // the one reset's refused Cancel
  // This brings the clock to 9.2 s, well past the 4 s that an accepted Home would have needed to
  // load the main menu.
  run(5);
  EXPECT_EQ(sceneName(), SceneNames::Gameplay);  // Home was ignored too
  EXPECT_EQ(adCount("interstitial:before"), 1);
}

TEST_F(MallSpine, ModePanelStopsGameTimeUntilCancelled) {
  MallController& m = open(SceneNames::Gameplay);
  tap("ActivateModePanl");
  EXPECT_TRUE(shown(m.ModePanel));
  EXPECT_EQ(timeScale(), 0);
  tap("CancelMode");
  EXPECT_FALSE(shown(m.ModePanel));
  EXPECT_EQ(timeScale(), 1);

  tap("ActivateDressModePanl");
  EXPECT_TRUE(shown(m.ModePanelForDress));
  EXPECT_EQ(timeScale(), 0);
  tap("CancelDressMode");
  EXPECT_FALSE(shown(m.ModePanelForDress));
  EXPECT_EQ(timeScale(), 1);
}

// The mode number picks one of three panels inside the same store root, so the store and its panel
// are checked separately.
TEST_F(MallSpine, EachSupermarketModeOpensItsOwnPanel) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    MallController& m = open(SceneNames::Gameplay);
    tap("ActivateModePanl");
    tap("Mode" + std::to_string(mode));
    // Time restarts at the press and not when the store opens: no time has been run yet and the
    // loading panel is still up.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(shown(m.L_loadingPanel));
    heard();
    run(4.1);
    EXPECT_TRUE(shown(m.suoerStore));
    EXPECT_FALSE(shown(m.levelSelection));
    EXPECT_FALSE(shown(m.L_loadingPanel));
    EXPECT_FALSE(shown(m.ModePanel));
    // Comparing with `mode == n` checks both directions. In mode 1 the shopping panel has to show,
    // and the ground floor and cashier panels have to be hidden.
    EXPECT_EQ(shown(m.groceryGroundFloorPanel), mode == 0);
    EXPECT_EQ(shown(m.groceryShoppingPanel), mode == 1);
    EXPECT_EQ(shown(m.ModeCashierPanel), mode == 2);
    auto s = heard();
    if (mode == 0) {
      EXPECT_EQ(count(s, "Quick2"), 1);
    }
    if (mode == 1) {
      EXPECT_EQ(count(s, "Collect"), 1);
      EXPECT_EQ(m.itemsLeft, m.super_items);
      EXPECT_EQ(m.leftItemsText->text, std::to_string(m.super_items));
    }
    if (mode == 2) {
      // The cashier starts with one good out and no machine location showing, and "Machine" sounds
      // once for that first good.
      EXPECT_EQ(countShown(m.groceryM2Items), 1);
      EXPECT_EQ(countShown(m.machineLocations), 0);
      EXPECT_EQ(count(s, "Machine"), 1);
    }
  }
}

// The mode chosen first must win, whether the later call comes through `Mode` or straight through
// `LoadSuperStore`.
TEST_F(MallSpine, ModePressesDuringAPendingSupermarketEntryAreIgnored) {
  MallController& m = open(SceneNames::Gameplay);
  tap("ActivateModePanl");
  tap("Mode1");
  run(0.5);
  m.Mode(2);
  m.Mode(0);
  m.LoadSuperStore(2);
  run(4);
  EXPECT_TRUE(shown(m.groceryShoppingPanel));
  EXPECT_FALSE(shown(m.ModeCashierPanel));
  EXPECT_FALSE(shown(m.groceryGroundFloorPanel));
  // A hidden cashier panel alone would not be enough. No shown good means that the set-up of mode
  // 2 did not run behind the shopping panel either.
  EXPECT_EQ(countShown(m.groceryM2Items), 0);
}

// The panels are switched on after the entry has begun, so only the hiding done when the store
// opens, 4 s later, can clear them.
TEST_F(MallSpine, StoreEntryHidesEveryOtherPanel) {
  MallController& m = open(SceneNames::Gameplay);
  m.LoadGasStation();
  // Whatever was left showing (a mode panel with time stopped, a supermarket panel)
  // goes when the store opens.
  for (auto* p : {&m.ModePanel, &m.ModePanelForDress, &m.groceryShoppingPanel, &m.groceryGroundFloorPanel,
                  &m.ModeCashierPanel, &m.CheckoutPanel, &m.candyShop})
    if (auto* o = p->get()) o->SetActive(true);
  engine->timeScale = 0;
  run(4.1);
  EXPECT_TRUE(shown(m.gasStation));
  // `shown` is also false for an empty reference, so a panel that the loop above skipped as null
  // passes here.
  for (auto* p : {&m.ModePanel, &m.ModePanelForDress, &m.groceryShoppingPanel, &m.groceryGroundFloorPanel,
                  &m.ModeCashierPanel, &m.CheckoutPanel, &m.candyShop})
    EXPECT_FALSE(shown(*p));
  EXPECT_EQ(timeScale(), 1);
}

// `value` is what the choice writes under `LEVEL_STATUS`, the only thing this test follows from
// one scene to the next. `advert` tells whether the choice asks for an interstitial on top of the
// one from the mode panel.
struct DressChoice {
  const char* button;
  const char* value;
  bool advert;
  pf::Ref<pf::Object> MallController::*store;  // what the second scene opens
};

// Follows a choice across the scene change: the press stores the value and restarts time, the load
// comes 4 s later, and the new scene opens the store that belongs to the value.
TEST_F(MallSpine, DressModeChoicesStoreTheirValueAndOpenTheStoreInTheSecondScene) {
  const DressChoice choices[] = {{"ShopShoesAndBags", "ShoeShop", true, &MallController::candyShop},
                                 {"ShopDresses", "DressShop", false, &MallController::suoerStore},
                                 {"CashierDresses", "DressCashier", false, &MallController::suoerStore},
                                 {"DressUp", "DressUp", true, &MallController::quickMart}};
  for (const auto& ch : choices) {
    SCOPED_TRACE(ch.button);
    pf::Ads::reset();
    open(SceneNames::Gameplay);
    tap("ActivateDressModePanl");
    ASSERT_EQ(timeScale(), 0);
    tap(ch.button);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(pf::Prefs::instance().GetString(Constants::LEVEL_STATUS), ch.value);
    EXPECT_TRUE(shown(ctrl().L_loadingPanel));
    EXPECT_EQ(adCount("interstitial:before"), ch.advert ? 2 : 1);  // the panel's own, then the choice's
    run(3.9);
    EXPECT_EQ(sceneName(), SceneNames::Gameplay);
    run(0.2);
    ASSERT_EQ(sceneName(), SceneNames::GamePlayP2);
    // The new controller does its scene start in its first frame. Before that no store is open
    // yet.
    frames(1);
    // The controller has to be fetched again after the load, since the one from the first scene
    // went with its scene.
    MallController& s = ctrl();
    EXPECT_EQ(s.traits().name, std::string("Gameplays"));
    EXPECT_TRUE(shown(s.*ch.store));
    EXPECT_FALSE(shown(s.levelSelection));
    // The key stays for the next launch of the second scene.
    EXPECT_EQ(pf::Prefs::instance().GetString(Constants::LEVEL_STATUS), ch.value);
  }
}

// Here the store opens in the first frame, with no press, loading panel or 4 s wait. Each block
// loads the scene anew with another value.
TEST_F(MallSpine, SecondSceneOpensTheStoreNamedByLevelStatusAtOnce) {
  {
    SCOPED_TRACE("ShoeShop");
    MallController& m = openSecond("ShoeShop");
    EXPECT_TRUE(shown(m.candyShop));
    EXPECT_TRUE(shown(m.candyShoppingPanel));
    EXPECT_FALSE(shown(m.shoeShopPanel));
    EXPECT_FALSE(shown(m.levelSelection));
    EXPECT_EQ(m.itemsLeft_C, m.items - 5);
    EXPECT_EQ(m.C_leftItemsText->text, "5");
    EXPECT_EQ(count(heard(), "Collect"), 1);
  }
  {
    SCOPED_TRACE("DressShop");
    MallController& m = openSecond("DressShop");
    EXPECT_TRUE(shown(m.suoerStore));
    EXPECT_TRUE(shown(m.groceryShoppingPanel));
    EXPECT_FALSE(shown(m.ModeCashierPanel));
    EXPECT_FALSE(shown(m.levelSelection));
    EXPECT_EQ(m.leftItemsText->text, std::to_string(m.super_items));
    EXPECT_EQ(count(heard(), "Collect"), 1);
  }
  {
    SCOPED_TRACE("DressCashier");
    // Written out instead of calling `openSecond`, because the clip must be replaced between the
    // load and the first frame, in which the scene start plays "Machine".
    pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, "DressCashier");
    load(SceneNames::GamePlayP2);
    lengthen("Machine", 10);  // so that only the sequence's stop can end it
    frames(1);
    MallController& m = ctrl();
    EXPECT_TRUE(shown(m.suoerStore));
    EXPECT_TRUE(shown(m.ModeCashierPanel));
    EXPECT_FALSE(shown(m.groceryShoppingPanel));
    EXPECT_EQ(countShown(m.groceryM2Items), 1);
    EXPECT_EQ(countShown(m.machineLocations), 0);
    EXPECT_EQ(m.statics().r, 1);
    EXPECT_EQ(count(heard(), "Machine"), 1);
    // The sound is still playing at 1.9 s and has stopped by 2.05 s, so the sequence ends it at
    // about 2 s. The 10 s clip could not have run out by then.
    run(1.9);
    ASSERT_NE(source(), nullptr);
    EXPECT_TRUE(source()->isPlaying());
    run(0.15);
    EXPECT_FALSE(source()->isPlaying());
  }
  {
    SCOPED_TRACE("DressUp");
    MallController& m = openSecond("DressUp");
    EXPECT_TRUE(shown(m.quickMart));
    EXPECT_TRUE(shown(m.dressupPanel));
    EXPECT_FALSE(shown(m.congratsPanel));
    EXPECT_EQ(countShown(m.dressItemsBG), 1);
    EXPECT_TRUE(shown(m.dressItemsBG[0]));
    // Nothing is tapped in this block, so the one "Button" comes from the opening itself.
    auto s = heard();
    EXPECT_EQ(s, std::vector<std::string>{"Button"});  // no entry sound of its own
    EXPECT_EQ(spoken().back(), "pick_dress");
  }
  EXPECT_TRUE(pf::Ads::calls().empty());  // the second scene shows no adverts
}

// The value must match exactly. Wrong case, a trailing space and a trailing line break each count
// as unknown, and the stored text is left as it was instead of being corrected or removed.
TEST_F(MallSpine, UnknownLevelStatusLeavesTheSecondSceneOnItsStoreSelection) {
  for (const char* status : {"", "Garbage", "dressup", "ShoeShop ", "DressUp\n"}) {
    SCOPED_TRACE(std::string("'") + status + "'");
    MallController& m = openSecond(status);
    EXPECT_TRUE(shown(m.levelSelection));
    for (auto* p : {&m.gasStation, &m.candyShop, &m.suoerStore, &m.quickMart, &m.L_loadingPanel, &m.ModePanel})
      EXPECT_FALSE(shown(*p));
    EXPECT_EQ(pf::Prefs::instance().GetString(Constants::LEVEL_STATUS), status);
  }
  // The way home works from there.
  tap("Home");
  // The scene from the last pass, opened with "DressUp\n", is still loaded here, so Home is tried
  // after an unknown value.
  run(4.1);
  EXPECT_EQ(sceneName(), SceneNames::MainMenu);
}

TEST_F(MallSpine, HomeLeavesForTheMainMenuWithTimeRunningInBothScenes) {
  for (const char* scene : {"Gameplay", "GamePlayP2"}) {
    SCOPED_TRACE(scene);
    // Clears the stored `LEVEL_STATUS`, which would otherwise make the second scene open a store
    // instead of the selection that Home is pressed on.
    pf::Prefs::instance().DeleteAll();
    MallController& m = open(scene);
    tap("Home");
    EXPECT_TRUE(shown(m.L_loadingPanel));
    engine->timeScale = 0;  // stopped by something after the press
    m.Home();               // a second press changes nothing
    run(3.9);
    EXPECT_EQ(sceneName(), scene);
    run(0.2);
    EXPECT_EQ(sceneName(), SceneNames::MainMenu);
    // One "Button" for two calls: the second `Home` is dropped before it makes a sound.
    EXPECT_EQ(count(heard(), "Button"), 1);
  }
}

// No frame runs between the call and the check, so it is the press that restarts time and not the
// later scene load.
TEST_F(MallSpine, HomeRestartsTimeAtThePress) {
  for (const char* scene : {"Gameplay", "GamePlayP2"}) {
    SCOPED_TRACE(scene);
    pf::Prefs::instance().DeleteAll();
    MallController& m = open(scene);
    engine->timeScale = 0;
    m.Home();
    EXPECT_EQ(timeScale(), 1);
  }
}

// Counted from `Grade`, the leave comes at 1 s, the selection is back by 5.1 s and the new visit
// is open at 9.2 s. The old closing time of 12.4 s then falls 3.2 s into the last wait, while the
// second visit stands at its PIN panel.
TEST_F(MallSpine, SequencesOfAnEarlierVisitDoNothingWhenTheyResume) {
  MallController& m = open(SceneNames::Gameplay);
  m.LoadGasStation();
  run(4.1);
  // The order matters: four digits, then the confirm, and only then the grade, which starts the
  // fuelling sequence this test needs pending.
  for (int d = 1; d <= 4; ++d) m.SetPin(d);
  m.Done();
  m.Grade();  // fuelling: the station would close 12.4 s from here
  run(1);
  m.LeaveStore();  // the visit ends early
  run(4.1);
  EXPECT_TRUE(shown(m.levelSelection));
  EXPECT_FALSE(shown(m.gasStation));
  m.LoadGasStation();  // and a new one starts
  run(4.1);
  ASSERT_TRUE(shown(m.gasStation));
  ASSERT_TRUE(shown(m.pinPanel));
  run(8);  // past the old visit's 12.4 s
  EXPECT_TRUE(shown(m.gasStation));
  EXPECT_TRUE(shown(m.pinPanel));
  EXPECT_FALSE(shown(m.G_loadingPanel));
  EXPECT_FALSE(shown(m.levelSelection));
  // The opening prompt is still in place, so the old fuelling did not write its own text into the
  // new visit.
  EXPECT_EQ(m.grade->text, "Select a Grade of Gasoline");
}

TEST_F(MallSpine, LaterStoresOfferAWayBack) {
  {
    MallController& m = open(SceneNames::Gameplay);
    tap("LoadQuickMart");
    run(4.1);
    ASSERT_TRUE(shown(m.quickMart));
    // Leaving has to release the store selection as well as close the store, or the mode press
    // that follows would be ignored.
    tap("LeaveStore");
    run(4.1);
    EXPECT_FALSE(shown(m.quickMart));
    EXPECT_TRUE(shown(m.levelSelection));
    // The supermarket's own back button closes it 4 s later, from any mode.
    tap("ActivateModePanl");
    tap("Mode2");
    run(4.1);
    ASSERT_TRUE(shown(m.ModeCashierPanel));
    tap("BackFromGrocery");
    EXPECT_TRUE(shown(m.S_loadingPanel));
    run(3.9);
    EXPECT_TRUE(shown(m.suoerStore));
    run(0.2);
    EXPECT_FALSE(shown(m.suoerStore));
    EXPECT_TRUE(shown(m.levelSelection));
    tap("LoadGasStation");  // the store selection works again
    run(4.1);
    EXPECT_TRUE(shown(m.gasStation));
  }
  {
    // The second scene's visits end back in the first scene.
    MallController& m = openSecond("DressShop");
    tap("BackFromGrocery");
    EXPECT_TRUE(shown(m.S_loadingPanel));
    // In the second scene the same button loads the first scene after the wait, where in the first
    // scene it only switches back to the store selection.
    run(4.1);
    EXPECT_EQ(sceneName(), SceneNames::Gameplay);
  }
}

TEST_F(MallSpine, CashierModeWithoutGoodsOpensItsPanelQuietly) {
  MallController& m = open(SceneNames::Gameplay);
  // Cleared only after `open`, because the scene start fills `currentItems`. With no good to bring
  // out, the mode still has to show its panel, without the "Machine" sound.
  m.groceryM2Items.clear();
  m.currentItems.clear();
  m.LoadSuperStore(2);
  run(4.1);
  EXPECT_TRUE(shown(m.ModeCashierPanel));
  EXPECT_EQ(count(heard(), "Machine"), 0);
}

// The lookup gives null outside the mall scenes. The fixture's `ctrl()` dereferences the result
// unchecked, so it may be called only while one of the two mall scenes is loaded.
TEST_F(MallSpine, FindMallControllerFindsEitherTwin) {
  open(SceneNames::Gameplay);
  ASSERT_NE(findMallController(), nullptr);
  EXPECT_FALSE(findMallController()->traits().secondScene);
  openSecond("");
  ASSERT_NE(findMallController(), nullptr);
  EXPECT_TRUE(findMallController()->traits().secondScene);
  load(SceneNames::MainMenu);
  EXPECT_EQ(findMallController(), nullptr);
}

}  // namespace
