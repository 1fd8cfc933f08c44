// The dress counter's cashier: the drawer opens on every third digit, money goes only
// into its own compartment, the slip prints from the ninth piece, handing it over ends
// the level exactly once with 50 coins, and stored or tampered values never break it.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "dresscounter/cash_counter_trigger_handler.h"
#include "dresscounter/put_coins.h"
#include "dresscounter/tap_to_place.h"
#include "house/drag_chalk.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "platform/ui/text.h"
#include "tests/dresscounter/dress_fixture.h"

namespace {

class Cashier : public DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    cashier();
  }
  // The money pieces by name (their compartments hold copies of the same names).
  pf::Object* piece(const std::string& name) {
    for (auto* p : engine->FindObjectsOfType<PutCoins>(true))
      if (p->object()->name == name) return p->object();
    return nullptr;
  }
  void openDrawer() {
    type("125");
    run(1.1);
  }
  void printSlip() {
    openDrawer();
    payPieces(9);
    run(1.05);
  }
  pf::Object* slip() { return counter().Slip.get(); }
  bool dragOn(pf::Object* o) { return o->Get<DragChalk>()->enabled(); }
  // Home within the glide's own tolerance.
  static bool near(pf::Vec3 a, pf::Vec3 b) {
    pf::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-9f;
  }
  int interstitials() {
    int n = 0;
    for (auto& c : pf::Ads::calls())
      if (c.rfind("interstitial", 0) == 0) ++n;
    return n;
  }
  // The least and greatest distance of `hand` from `from` over `seconds`.
  std::pair<float, float> swing(pf::Object* hand, pf::Vec3 from, double seconds) {
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < int(seconds * 60); ++i) {
      frames(1);
      pf::Vec3 d = hand->localPosition - from;
      float len = std::sqrt(d.x * d.x + d.y * d.y);
      lo = std::min(lo, len);
      hi = std::max(hi, len);
    }
    return {lo, hi};
  }
};

TEST_F(Cashier, StartsWithTheDrawerShutAndTheHandAtTheKeys) {
  CashCounter& c = counter();
  EXPECT_EQ(CashCounter::instance.get(), &c);
  EXPECT_FALSE(c.Galla->activeSelf());
  EXPECT_EQ(c.Galla->localScale.x, 0);
  EXPECT_TRUE(visible("MachineHand"));
  for (const char* hidden : {"CashHand", "SlipHand", "PackageHand", "Slip", "EndScreenPanel"})
    EXPECT_FALSE(visible(hidden)) << hidden;
  EXPECT_FALSE(dragOn(c.Package.get()));
  EXPECT_EQ(c.RandomText->text, "");
  EXPECT_EQ(pictureOf(c.DressIcon), "OriginalDresses/Default");
  EXPECT_EQ(engine->audio().spoken().back(), "counter_type_price");
}

// Digit by digit: the third opens the drawer and starts the count again; the display
// keeps every digit and shows the last twelve.
TEST_F(Cashier, EveryThirdDigitOpensTheDrawer) {
  CashCounter& c = counter();
  struct Step {
    char digit;
    int counter;
    bool drawer;
  };
  const Step steps[] = {{'1', 1, false}, {'2', 2, false}, {'3', 0, true}, {'4', 1, true}, {'5', 2, true}, {'6', 0, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.digit);
    type(std::string(1, s.digit));
    EXPECT_EQ(c.counter, s.counter);
    EXPECT_EQ(c.Galla->activeSelf(), s.drawer);
  }
  EXPECT_FALSE(visible("MachineHand"));
  EXPECT_FALSE(visible("CashHand")) << "the hand waits for the drawer's bounce";
  run(1.1);
  EXPECT_EQ(c.Galla->localScale.x, 1);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(c.Galla->child(i)->localPosition, CashCounter::kCompartments[i]) << i;
  EXPECT_TRUE(visible("CashHand"));

  type("789012345");
  EXPECT_EQ(c.RandomText->text, "123456789012345");
  EXPECT_EQ(c.display->text, "456789012345");
  EXPECT_EQ(c.counter, 0);
}

// A gold coin dropped on the notes' compartment (crossing the silver one on its way) is
// not taken and glides home; dropped on its own, it is taken at the touch.
TEST_F(Cashier, MoneyGoesOnlyIntoItsOwnCompartment) {
  openDrawer();
  pf::Object* gold = piece("Gold1");
  const pf::Vec3 home = gold->localPosition;
  const int place = gold->siblingIndex();
  act("drag Gold1 to CashTray");
  auto* coins = gold->Get<PutCoins>();
  EXPECT_TRUE(coins->enabled());
  EXPECT_TRUE(coins->isReleased) << "not taken: on its way home";
  EXPECT_EQ(gold->siblingIndex(), int(gold->parent()->childCount()) - 1) << "drawn over the rest while away";
  run(3.2);
  EXPECT_FALSE(coins->isReleased);
  EXPECT_TRUE(near(gold->localPosition, home));
  EXPECT_EQ(gold->siblingIndex(), place);
  EXPECT_EQ(counter().ItemCounter, 0);

  act("drag Gold1 to GoldTray");
  EXPECT_FALSE(coins->enabled()) << "taken the moment it touched";
  run(1.05);
  EXPECT_FALSE(gold->activeSelf());
  EXPECT_TRUE(in("GoldTray", "Gold1")->activeSelf());
  EXPECT_EQ(counter().ItemCounter, 1);
}

TEST_F(Cashier, APieceTakenUpAgainOnItsWayHomeKeepsWhereItCameFrom) {
  openDrawer();
  pf::Object* coin = piece("Gold2");
  const pf::Vec3 home = coin->localPosition;
  act("drag Gold2 to SilverTray");
  run(0.2);
  act("drag Gold2 to Package");  // grabbed mid-way, let go elsewhere
  run(3.5);
  EXPECT_TRUE(near(coin->localPosition, home));
}

// The ninth piece prints the slip, once: the hand moves from the money to the slip,
// the parcel can be moved, and a second of printing later the slip is full length.
TEST_F(Cashier, TheSlipPrintsOnceFromTheNinthPiece) {
  CashCounter& c = counter();
  openDrawer();
  payPieces(8);
  EXPECT_FALSE(slip()->activeSelf());
  EXPECT_FALSE(dragOn(c.Package.get()));
  EXPECT_TRUE(visible("CashHand"));
  act("drag Gold3 to GoldTray");
  run(1.05);
  EXPECT_EQ(c.ItemCounter, 9);
  EXPECT_TRUE(slip()->activeSelf());
  EXPECT_TRUE(visible("SlipHand"));
  EXPECT_FALSE(visible("CashHand"));
  EXPECT_TRUE(dragOn(c.Package.get()));
  EXPECT_EQ(slip()->size.y, 20);
  run(1.0);
  EXPECT_GE(slip()->size.y, CashCounter::kSlipHeight);
  EXPECT_LT(slip()->size.y, CashCounter::kSlipHeight + 0.2f);
  EXPECT_EQ(slip()->localPosition.y, CashCounter::kSlipY);

  // Further reports print no second slip and start no second swing.
  pf::Vec3 rest = c.SlipHand->localPosition;
  for (int i = 0; i < 3; ++i) c.IncreaseCounter();
  EXPECT_EQ(c.ItemCounter, 12);
  run(1.1);
  EXPECT_GE(slip()->size.y, CashCounter::kSlipHeight);
  auto reach = swing(c.SlipHand.get(), rest, 2.2);
  EXPECT_LT(reach.first, 1.f);
  EXPECT_GT(reach.second, 85.f) << "the swing keeps its full reach";
}

// However often the slip touches a drop area, and whatever reports it, the level ends
// once: 50 coins, one advert, one end panel, the main menu 5.5 s after the touch.
TEST_F(Cashier, HandingOverTheSlipEndsTheLevelOnce) {
  CashCounter& c = counter();
  printSlip();
  const int adsBefore = interstitials();
  act("drag Slip to SlipDrop");
  EXPECT_FALSE(slip()->Get<pf::Collider2D>()->enabled()) << "out of play at the first touch";
  EXPECT_FALSE(dragOn(slip()));
  // Another area, and the spike again, report it while it shrinks.
  auto* area = slip()->Get<pf::Collider2D>();
  c.Galla->child(0)->Get<CashCounterTriggerHandler>()->OnTriggerEnter2D(*area);
  obj("SlipDrop")->Get<CashCounterTriggerHandler>()->OnTriggerEnter2D(*area);
  run(1.05);
  EXPECT_TRUE(c.levelDone());
  c.LevelComplete();
  EXPECT_TRUE(visible("loadingPanel"));
  EXPECT_TRUE(obj("EndScreenPanel")->activeSelf());
  EXPECT_EQ(pf::Prefs::instance().GetInt("PlayerCoins"), 50);
  EXPECT_EQ(interstitials(), adsBefore + 1);
  run(1.0);
  EXPECT_EQ(obj("EndScreenPanel")->localScale.x, 1);
  run(3.1);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::DressCounter);
  run(0.5);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::MainMenu);
  EXPECT_EQ(pf::Prefs::instance().GetInt("PlayerCoins"), 50);
}

TEST(DressCoins, TheRewardIsAddedWithoutOverflowing) {
  struct Case {
    int stored, want;
  };
  const Case cases[] = {{0, 50}, {10, 60}, {-5, 50}, {INT_MIN, 50}, {INT_MAX - 51, INT_MAX - 1},
                        {INT_MAX - 50, INT_MAX}, {INT_MAX - 49, INT_MAX}, {INT_MAX, INT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(dresscounter::addCoins(c.stored, 50), c.want) << c.stored;
}

// Through the real level: a stored count near the limit stays at the limit; one that
// is no number counts as nothing and is logged.
TEST_F(Cashier, StoredCoinsNearTheLimitOrUnreadableStillGiveASaneCount) {
  auto& prefs = pf::Prefs::instance();
  struct Case {
    std::function<void()> store;
    int want;
    bool logged;
  };
  const Case cases[] = {
      {[&] { prefs.DeleteKey("PlayerCoins"); }, 50, false},
      {[&] { prefs.SetInt("PlayerCoins", INT_MAX - 10); }, INT_MAX, false},
      {[&] { prefs.SetString("PlayerCoins", "lots"); }, 50, true},
  };
  for (const Case& k : cases) {
    k.store();
    cashier();
    pf::log::Capture logs;
    counter().LevelComplete();
    EXPECT_EQ(prefs.GetInt("PlayerCoins"), k.want);
    EXPECT_EQ(logs.contains("PlayerCoins holds no number"), k.logged);
  }
}

// A contact from something tagged like money that is no live money piece changes nothing.
TEST_F(Cashier, OnlyALiveMoneyPieceIsTaken) {
  openDrawer();
  pf::Object* tray = obj("CashTray");
  pf::Object& stray = engine->Create("Cash1", obj("CashierScreen"));
  stray.tag = "Cash";
  stray.size = {100, 60};
  stray.Add<pf::Image>();
  auto& area = stray.Add<pf::Collider2D>();
  stray.Add<PutBack>();
  stray.setPosition(tray->position());
  run(0.3);
  tray->Get<CashCounterTriggerHandler>()->OnTriggerEnter2D(area);
  run(1.1);
  EXPECT_EQ(counter().ItemCounter, 0);
  EXPECT_TRUE(stray.activeSelf());
  EXPECT_FALSE(in("CashTray", "Cash1")->activeSelf());

  act("drag Cash2 to CashTray");
  auto* taken = piece("Cash2")->Get<pf::Collider2D>();
  tray->Get<CashCounterTriggerHandler>()->OnTriggerEnter2D(*taken);  // a second touch on its way in
  run(1.1);
  EXPECT_EQ(counter().ItemCounter, 1);
}

TEST_F(Cashier, APieceCountsEvenWhereItsCompartmentHoldsNoCopyOfIt) {
  openDrawer();
  in("CashTray", "Cash3")->name = "SomethingElse";
  pf::log::Capture logs;
  act("drag Cash3 to CashTray");
  run(1.1);
  EXPECT_EQ(counter().ItemCounter, 1);
  EXPECT_FALSE(piece("Cash3")->activeSelf());
  EXPECT_TRUE(logs.contains("holds no \"Cash3\""));
}

// Each opening of the drawer swings the cash hand afresh from where it rests: however
// many openings, it reaches both ends of its swing, with no second swing pulling at it.
TEST_F(Cashier, AHandsSwingNeverPilesUp) {
  CashCounter& c = counter();
  openDrawer();
  pf::Vec3 rest = c.CashHand->localPosition;
  for (int i = 0; i < 3; ++i) {
    type("999");
    run(1.0 + 0.37 * i);  // each new swing begins mid-way through the last one
  }
  const float reach = std::sqrt((c.CashHandPosition.x - rest.x) * (c.CashHandPosition.x - rest.x) +
                                (c.CashHandPosition.y - rest.y) * (c.CashHandPosition.y - rest.y));
  auto [lo, hi] = swing(c.CashHand.get(), rest, 2.2);
  EXPECT_LT(lo, 1.f);
  EXPECT_GT(hi, reach - 1.f);
  EXPECT_LT(hi, reach + 1.f);
}

TEST_F(Cashier, ADrawerWithFewerCompartmentsPlacesThoseItHas) {
  CashCounter& c = counter();
  engine->Destroy(c.Galla->child(2));
  engine->Destroy(c.Galla->child(1));
  frames(1);
  ASSERT_EQ(c.Galla->childCount(), 1u);
  openDrawer();
  EXPECT_EQ(c.Galla->child(0)->localPosition, CashCounter::kCompartments[0]);
  EXPECT_TRUE(visible("CashHand"));
}

// "DressName" only ever picks one of the four folders; anything else shows the default
// dress. Both stored texts reach the log escaped and cut, never raw.
TEST_F(Cashier, TheRequestedDressIsOneOfFourFoldersWhateverIsStored) {
  struct Case {
    std::string stored;
    const char* icon;
    const char* folder;
  };
  const Case cases[] = {
      {"Baby", "OriginalDresses/Baby/1", "OriginalDresses/Baby/"},
      {"Frok", "OriginalDresses/Frok/1", "OriginalDresses/Frok/"},
      {"Pent", "OriginalDresses/Pent/1", "OriginalDresses/Pent/"},
      {"Skirt", "OriginalDresses/Skirt/1", "OriginalDresses/Skirt/"},
      {"", "OriginalDresses/Default", ""},
      {"baby", "OriginalDresses/Default", ""},
      {"../Baby", "OriginalDresses/Default", ""},
      {"Baby/../../../etc", "OriginalDresses/Default", ""},
      {"/1", "OriginalDresses/Default", ""},
      {"Frok\n[warn] forged line\x1b[2J", "OriginalDresses/Default", ""},
      {std::string(100000, 'B'), "OriginalDresses/Default", ""},
  };
  auto& prefs = pf::Prefs::instance();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored.substr(0, 40));
    prefs.SetString("DressName", k.stored);
    prefs.SetString("dressFolder", k.stored);
    pf::log::Capture logs;
    cashier();
    EXPECT_EQ(pictureOf(counter().DressIcon), k.icon);
    EXPECT_TRUE(logs.contains("Path is: " + std::string(k.folder)));
    for (const std::string& line : logs.lines()) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
      EXPECT_LT(line.size(), 120u) << line.substr(0, 80);
    }
  }
}

// A tap sends a piece where a drop would: a coin into its compartment, the slip onto
// the spike. The parcel has no goal: it hops, and only once it can be moved at all.
TEST_F(Cashier, ATapDoesWhatADropWould) {
  CashCounter& c = counter();
  pf::Object* parcel = c.Package.get();
  const pf::Vec3 parcelHome = parcel->localPosition;
  act("tap Package");
  run(0.2);
  EXPECT_EQ(parcel->localPosition, parcelHome) << "not movable yet";

  openDrawer();
  act("tap Silver1");
  run(0.6);
  EXPECT_FALSE(piece("Silver1")->Get<PutCoins>()->enabled());
  run(1.1);
  EXPECT_EQ(c.ItemCounter, 1);

  for (const std::string& p : pieceNames())
    if (p != "Silver1") act("drag " + p + " to " + trayOf(p));
  run(2.1);
  ASSERT_TRUE(c.slipGiven());
  act("tap Package");
  run(0.1);
  EXPECT_NE(parcel->localPosition, parcelHome) << "a hop";
  run(0.4);
  EXPECT_EQ(parcel->localPosition.y, parcelHome.y);
  act("drag Package to DressIcon");
  run(0.1);
  EXPECT_NE(parcel->localPosition, parcelHome) << "dragged, it stays where it is let go";

  act("tap Slip");
  run(0.6);
  EXPECT_FALSE(slip()->Get<pf::Collider2D>()->enabled());
  run(1.0);
  EXPECT_TRUE(c.levelDone());
  EXPECT_EQ(pf::Prefs::instance().GetInt("PlayerCoins"), 50);
}

// PutBack takes no drags; released by whatever uses it, it glides home and shows fully.
TEST_F(Cashier, APutBackPieceGlidesHomeAndShowsAgain) {
  pf::Object& p = engine->Create("Returned", obj("CashierScreen"));
  p.size = {130, 130};
  auto& img = p.Add<pf::Image>();
  auto& back = p.Add<PutBack>();
  frames(1);
  back.StartPos = p.localPosition;
  back.index = 0;
  p.localPosition = back.StartPos + pf::Vec3{400, -200, 0};
  img.color.a = 0.3f;
  back.isReleased = true;
  run(3.2);
  EXPECT_TRUE(near(p.localPosition, back.StartPos));
  EXPECT_FALSE(back.isReleased);
  EXPECT_EQ(img.color.a, 1);
  EXPECT_EQ(p.siblingIndex(), 0);
}

}  // namespace
