// The quick mart of the first mall scene: spoilt goods into the bin, fresh goods onto
// their outlines, the close; the sorting pieces' drops; bad reports and a second visit.
#include <gtest/gtest.h>

#include <functional>

#include "mall/pieces/sorting_piece.h"
#include "platform/physics/physics.h"
#include "platform/ui/animator.h"
#include "shell/constants.h"
#include "tests/mall/test_shop_fixture.h"

namespace {

constexpr int kGoods = 4;
const pf::Color kCream{1, 1, 225.f / 255.f, 1};

std::string n(const char* list, int k) { return list + std::to_string(k); }

class QuickMart : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    load(SceneNames::Gameplay);
    run(0.1);
    enter();
  }
  void enter() {
    tap("LoadQuickMart");
    run(4.2);
    ASSERT_TRUE(visible("fungusPanel"));
  }
  void binAll() {
    for (int k = 0; k < kGoods; ++k) drag(n("quickMartItems", k), "tag:Bin");
  }
  // Every spoilt good binned, through the 2.4 s and the 4 s loading panel.
  void toPlacing() {
    binAll();
    run(6.5);
    ASSERT_TRUE(visible("placementPanel"));
  }
  void placeAll() {
    for (int k = 0; k < kGoods; ++k) drag(n("panelItems", k), n("blackItems", k));
  }
  pf::Image& image(const std::string& name) { return *obj(name)->Get<pf::Image>(); }
  SortingPieceBase& piece(const std::string& name) { return *obj(name)->Get<SortingPieceBase>(); }
  bool wobbling(const std::string& name) { return obj(name)->Get<pf::Animator>()->enabled(); }

  // What every visit starts with, whatever the last one left.
  void expectFreshStore() {
    EXPECT_TRUE(visible("fungusPanel"));
    EXPECT_FALSE(visible("placementPanel"));
    EXPECT_FALSE(visible("congratsPanel"));
    EXPECT_FALSE(visible("Q_loadingPanel"));
    EXPECT_EQ(statics().binIndex, 0);
    EXPECT_EQ(statics().placed, 0);
    for (int k = 0; k < kGoods; ++k) {
      SCOPED_TRACE(k);
      EXPECT_TRUE(visible(n("quickMartItems", k)));
      EXPECT_EQ(image(n("quickMartItems", k)).sprite, ctrl().quickMartimages[size_t(k)]);
      EXPECT_TRUE(wobbling(n("quickMartItems", k)));
      EXPECT_TRUE(visible(n("quickItemsBG", k)));
      EXPECT_FALSE(visible(n("binItems", k)));
      EXPECT_TRUE(obj(n("panelItems", k))->activeSelf());
      EXPECT_EQ(image(n("blackItems", k)).color, pf::Color::black());
    }
  }
};

TEST_F(QuickMart, AWholeVisitInItsOrderAndTimes) {
  EXPECT_TRUE(said("bin_old"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"Button", "Quick1"}));
  expectFreshStore();

  // Any order; each good leaves the shelf with its background and shows in the bin.
  for (int k : {2, 0, 3}) {
    drag(n("quickMartItems", k), "tag:Bin");
    EXPECT_EQ(sounds(), std::vector<std::string>{"Bin"});
    EXPECT_FALSE(visible(n("quickMartItems", k)));
    EXPECT_EQ(image(n("quickMartItems", k)).sprite, nullptr);
    EXPECT_FALSE(visible(n("quickItemsBG", k)));
    EXPECT_TRUE(visible(n("binItems", k)));
  }
  EXPECT_TRUE(visible("quickMartItems1"));
  EXPECT_TRUE(visible("quickItemsBG1"));
  EXPECT_EQ(statics().binIndex, 3);
  drag("quickMartItems1", "tag:Bin");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"Bin", "Success"}));
  EXPECT_TRUE(Constants::complete);
  EXPECT_TRUE(said("well_done"));

  run(2.3);
  EXPECT_FALSE(visible("Q_loadingPanel"));
  run(0.2);
  EXPECT_TRUE(visible("Q_loadingPanel"));
  EXPECT_FALSE(Constants::complete);
  run(3.8);
  EXPECT_FALSE(visible("placementPanel"));
  run(0.2);
  EXPECT_TRUE(visible("placementPanel"));
  EXPECT_FALSE(visible("fungusPanel"));
  EXPECT_FALSE(visible("Q_loadingPanel"));
  EXPECT_EQ(sounds(), std::vector<std::string>{"Quick2"});
  EXPECT_TRUE(said("fill_shelf"));

  // Each fresh good on its outline lights it up, silently.
  for (int k : {1, 3, 0}) {
    drag(n("panelItems", k), n("blackItems", k));
    EXPECT_EQ(image(n("blackItems", k)).color, kCream);
    EXPECT_FALSE(visible(n("panelItems", k)));
  }
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(image("blackItems2").color, pf::Color::black());
  drag("panelItems2", "blackItems2");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"Success", "Done"}));
  EXPECT_TRUE(visible("congratsPanel"));
  EXPECT_FALSE(visible("placementPanel"));
  EXPECT_FALSE(Constants::complete);  // the close clears it as it starts

  run(1.9);
  EXPECT_TRUE(visible("congratsPanel"));
  run(0.2);
  EXPECT_FALSE(visible("congratsPanel"));
  EXPECT_TRUE(visible("Q_loadingPanel"));
  run(3.8);
  EXPECT_TRUE(visible("quickMart"));
  run(0.2);
  EXPECT_FALSE(visible("quickMart"));
  EXPECT_TRUE(visible("levelSelection"));
  EXPECT_FALSE(obj("Q_loadingPanel")->activeSelf());
}

// A fresh good's drop, by what its area touches when it is let go (both panels shown,
// so the bin and the outlines are there together).
TEST_F(QuickMart, TheDropReportsTheBinFirstThenItsOwnPlaceAndNothingElse) {
  struct Case {
    const char* touching;
    const char* target;  // where it is let go; empty: a bare spot of the wall
    bool binOverOwnPlace;
    bool dumped, placed;
  } cases[] = {
      {"the bin only", "QuickMartBin", false, true, false},
      {"its own place only", "blackItems0", false, false, true},
      {"the bin and its own place", "blackItems0", true, true, false},
      {"another good's place", "blackItems1", false, false, false},
      {"nothing", "", false, false, false},
  };
  pf::Object* bin = obj("QuickMartBin");
  const pf::Vec3 binHome = bin->localPosition;
  const pf::Vec3 home = obj("panelItems0")->localPosition;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touching);
    ctrl().ResetQuickMart();
    obj("placementPanel")->SetActive(true);
    bin->localPosition = binHome;
    if (c.binOverOwnPlace) bin->setPosition(obj("blackItems0")->position());
    frames(2);
    const pf::Vec2 to = *c.target ? centre(c.target) : pf::Vec2{1250, 300};
    hold("panelItems0", to);
    EXPECT_FALSE(visible("quickMartItems1"));  // the others go while it is held
    EXPECT_FALSE(visible("quickItemsBG0"));
    letGo(to);
    EXPECT_EQ(statics().binIndex, c.dumped ? 1 : 0);
    EXPECT_EQ(statics().placed, c.placed ? 1 : 0);
    EXPECT_EQ(image("blackItems0").color, c.placed ? kCream : pf::Color::black());
    EXPECT_EQ(image("blackItems1").color, pf::Color::black());
    EXPECT_EQ(obj("panelItems0")->localPosition, home);
    for (int k = 1; k < kGoods; ++k) EXPECT_TRUE(visible(n("quickMartItems", k))) << k;
    // Its background comes back unless the drop put good 0 into the bin.
    EXPECT_EQ(visible("quickItemsBG0"), !c.dumped);
    frames(3);
    EXPECT_FALSE(piece("panelItems0").touchesBin());
    EXPECT_FALSE(piece("panelItems0").touchesPlace());
  }
}

TEST_F(QuickMart, AHeldGoodStopsWobblingGrowsAndHidesTheOthersUntilItIsLetGoAway) {
  pf::Object* good = obj("quickMartItems1");
  const pf::Vec3 home = good->localPosition;
  hold("quickMartItems1", {1250, 300});
  EXPECT_FALSE(wobbling("quickMartItems1"));
  EXPECT_TRUE(wobbling("quickMartItems0"));
  EXPECT_FLOAT_EQ(good->localScale.x, 1.1f);
  for (int k = 0; k < kGoods; ++k) {
    EXPECT_EQ(visible(n("quickMartItems", k)), k == 1) << k;
    EXPECT_EQ(visible(n("quickItemsBG", k)), k != 1) << k;
  }
  letGo({1250, 300});
  EXPECT_TRUE(wobbling("quickMartItems1"));
  EXPECT_EQ(good->localPosition, home);
  EXPECT_EQ(good->localScale, (pf::Vec3{1, 1, 1}));
  for (int k = 0; k < kGoods; ++k) {
    EXPECT_TRUE(visible(n("quickMartItems", k))) << k;
    EXPECT_TRUE(visible(n("quickItemsBG", k))) << k;
  }
  EXPECT_EQ(statics().binIndex, 0);
}

TEST_F(QuickMart, ATapSendsASpoiltGoodToTheBinAndAFreshOneToItsOwnPlace) {
  tap("quickMartItems3");
  EXPECT_TRUE(piece("quickMartItems3").gliding());
  run(0.5);
  EXPECT_EQ(statics().binIndex, 1);
  EXPECT_TRUE(visible("binItems3"));
  EXPECT_TRUE(played("Bin"));
  for (int k : {0, 1, 2}) tap(n("quickMartItems", k)), run(0.5);
  run(6.5);
  ASSERT_TRUE(visible("placementPanel"));
  tap("panelItems2");
  run(0.5);
  EXPECT_EQ(statics().placed, 1);
  EXPECT_EQ(image("blackItems2").color, kCream);
  EXPECT_EQ(image("blackItems0").color, pf::Color::black());
}

// A report of a good that is not on the shelf changes nothing: counted twice, the
// stage would never end.
TEST_F(QuickMart, DumpOfAGoodNotOnTheShelfIsIgnored) {
  drag("quickMartItems0", "tag:Bin");
  sounds();
  for (int i : {0, -1, kGoods, 1000}) {
    SCOPED_TRACE(i);
    ctrl().Dump(i);
    EXPECT_EQ(statics().binIndex, 1);
    EXPECT_TRUE(sounds().empty());
  }
  for (int i : {-1, kGoods}) ctrl().Placement(i);
  EXPECT_EQ(statics().placed, 0);
  for (int k = 1; k < kGoods; ++k) drag(n("quickMartItems", k), "tag:Bin");
  EXPECT_TRUE(played("Success"));
  run(6.5);
  EXPECT_TRUE(visible("placementPanel"));
}

// Spoilt goods have no place: no area counts as theirs, whatever its tag reads.
TEST_F(QuickMart, ASpoiltGoodOverAnAreaWithoutAPlaceTagIsNotPlaced) {
  for (const char* tag : {"", "Untagged"}) {
    SCOPED_TRACE(std::string("tag '") + tag + "'");
    pf::Object& stray = engine->Create("StrayArea", obj("fungusPanel"));
    stray.size = {200, 200};
    stray.setPosition({1250, 300, 0});
    stray.tag = tag;
    stray.Add<pf::Collider2D>();
    frames(2);
    drag("quickMartItems0", "StrayArea");
    EXPECT_EQ(statics().placed, 0);
    EXPECT_EQ(statics().binIndex, 0);
    EXPECT_TRUE(visible("quickMartItems0"));
    for (int k = 0; k < kGoods; ++k) EXPECT_EQ(image(n("blackItems", k)).color, pf::Color::black()) << k;
    engine->Destroy(&stray);
    frames(1);
  }
}

// The close hides the loading panel too: hung anywhere but under the store, it would
// cover the store selection and swallow every tap.
TEST_F(QuickMart, TheCloseHidesTheLoadingPanelWhereverItHangs) {
  pf::Object* loading = obj("Q_loadingPanel");
  loading->SetParent(obj("Canvas"));
  loading->SetAsLastSibling();
  toPlacing();
  placeAll();
  run(6.2);
  ASSERT_TRUE(visible("levelSelection"));
  EXPECT_FALSE(visible("Q_loadingPanel"));
  tap("LoadGasStation");
  run(4.2);
  EXPECT_TRUE(visible("gasStation"));
}

// Left by the home arrow at any point, the next visit starts from the beginning and
// nothing of the last one comes back later.
TEST_F(QuickMart, ASecondVisitStartsCleanWhereverTheFirstWasLeft) {
  struct Case {
    const char* where;
    std::function<void()> play;
  } cases[] = {
      {"two goods binned", [this] { drag("quickMartItems0", "tag:Bin"), drag("quickMartItems2", "tag:Bin"); }},
      {"all binned, before the fresh goods", [this] { binAll(), run(1); }},
      {"one fresh good placed", [this] { toPlacing(), drag("panelItems1", "blackItems1"); }},
      {"the congratulations", [this] { toPlacing(), placeAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    c.play();
    tap("LeaveStore");
    run(4.1);
    ASSERT_TRUE(visible("levelSelection"));
    enter();
    expectFreshStore();
    run(8);  // past every wait of the visit that was left
    EXPECT_TRUE(visible("fungusPanel"));
    EXPECT_FALSE(visible("placementPanel"));
    EXPECT_FALSE(visible("Q_loadingPanel"));
    EXPECT_TRUE(visible("quickMart"));  // and the next case plays on in this visit
  }
}

// The second scene's twin moves like DragToBin but reports nothing, and dropped on
// its place it stays there.
TEST_F(QuickMart, TheTwinPieceReportsNothingAndStaysOnItsPlace) {
  obj("placementPanel")->SetActive(true);
  pf::Object& twin = engine->Create("TwinGood", obj("placementPanel"));
  twin.size = {160, 160};
  twin.setPosition({1250, 300, 0});
  twin.Add<pf::Image>(ctrl().quickMartimages[0]);
  twin.Add<pf::Collider2D>();
  auto& piece = twin.Add<DragToBins>();
  piece.category = "Place0";
  frames(2);
  const pf::Vec3 home = twin.localPosition;
  struct Case {
    const char* onto;
    bool staysThere;
  } cases[] = {{"QuickMartBin", false}, {"blackItems0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onto);
    twin.localPosition = home;
    frames(2);
    const pf::Vec2 to = centre(c.onto);
    hold("TwinGood", to);
    EXPECT_TRUE(visible("quickMartItems1"));  // nothing hides while it is held
    letGo(to);
    EXPECT_EQ(statics().binIndex, 0);
    EXPECT_EQ(statics().placed, 0);
    EXPECT_EQ(image("blackItems0").color, pf::Color::black());
    EXPECT_EQ(twin.localPosition == home, !c.staysThere);
    EXPECT_EQ(twin.localScale, (pf::Vec3{1, 1, 1}));
  }
}

// What the scene promises the pieces: touchable goods big enough and apart, the bin
// clear of them, the fresh goods clear of the outlines, every picture baked.
TEST_F(QuickMart, TheScreensKeepTheirGoodsApartAndBigEnough) {
  obj("placementPanel")->SetActive(true);
  frames(1);
  auto rect = [&](const std::string& name) { return obj(name)->worldRect(); };
  auto apart = [](const pf::Rect& a, const pf::Rect& b) { return !a.overlaps(b); };
  for (int k = 0; k < kGoods; ++k) {
    SCOPED_TRACE(k);
    for (const char* list : {"quickMartItems", "quickItemsBG", "panelItems"}) {
      const pf::Rect r = rect(n(list, k));
      EXPECT_GE(std::min(r.w, r.h), 120) << list;
      EXPECT_TRUE(apart(r, obj("QuickMartBin")->Get<pf::Collider2D>()->worldRect())) << list;
    }
    for (int j = k + 1; j < kGoods; ++j) {
      EXPECT_TRUE(apart(rect(n("quickItemsBG", k)), rect(n("quickItemsBG", j))));
      EXPECT_TRUE(apart(rect(n("blackItems", k)), rect(n("blackItems", j))));
      EXPECT_TRUE(apart(rect(n("panelItems", k)), rect(n("panelItems", j))));
    }
    for (int j = 0; j < kGoods; ++j) EXPECT_TRUE(apart(rect(n("panelItems", k)), rect(n("blackItems", j))));
    EXPECT_EQ(piece(n("panelItems", k)).category, n("Place", k));
    EXPECT_EQ(obj(n("blackItems", k))->tag, n("Place", k));
    EXPECT_EQ(piece(n("quickMartItems", k)).category, "");
  }
  EXPECT_EQ(obj("QuickMartBin")->tag, "Bin");
  EXPECT_EQ(obj("QuickMartBin")->parent(), obj("fungusPanel"));
  expectPicturesBaked("quickMart");
}

}  // namespace
