// Bill areas on a small scene of their own: what they count, when they open the bill,
// and that each arrival stops the till machine's sound.
#include <gtest/gtest.h>

#include <memory>

#include "mall/pieces/bill_area.h"
#include "platform/physics/physics.h"
#include "scenes/kit.h"
#include "shell/audio_manager.h"
#include "tests/support/game_fixture.h"

namespace {

// Drives the bill areas through real collider contacts in a minimal scene holding a controller, an
// amount text, a hidden bill panel, an AudioManager with one sound and the area itself. The
// controller and area types are template parameters, so one builder serves the candy till of
// either mall scene and the grocery till. Each test loads a registered scene, runs it briefly,
// sends in tagged copies with arrive and then reads the counts, the panel or the audio source. The
// counts are static members of BaseBhaviour and outlive a scene, so SetUp zeroes them before each
// test.
template <class Ctrl, class Area>
void BuildBillScene(pf::Scene& scene) {
  pf::Object& owner = scene.Create("controller");
  Ctrl& c = owner.Add<Ctrl>();
  pf::Object& amount = kit::node(nullptr, "candy_amount", {300, 300}, {300, 100});
  c.candy_amount = amount.Add<pf::Text>("$").template ref<pf::Text>();
  pf::Object& bill = kit::node(nullptr, "candyBillPanel", {960, 540}, {400, 400});
  bill.SetActive(false);
  c.candyBillPanel = bill.ref();
  pf::Object& audio = scene.Create("audio");
  auto& am = audio.Add<AudioManager>();
  Sound machine;
  machine.name = "Machine";
  machine.clip = std::make_shared<pf::AudioClip>(pf::AudioClip{"Machine", "", 2.0, false});
  am.sounds.push_back(machine);
  pf::Object& area = kit::node(nullptr, "billArea", {1500, 500}, {300, 300});
  area.Add<pf::Collider2D>();
  area.Add<Area>();
}

class BillAreas : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BaseBhaviour::candy_count = 0;
    BaseBhaviour::count_G = 0;
    engine->RegisterScene("BillFirst", [](pf::Scene& s) { BuildBillScene<Gameplay, CandyBill>(s); });
    engine->RegisterScene("BillSecond", [](pf::Scene& s) { BuildBillScene<Gameplays, CandyBills>(s); });
    engine->RegisterScene("GroceryBill", [](pf::Scene& s) { BuildBillScene<Gameplay, Bill>(s); });
  }
  // A good with the tag that lands in the area on the next physics step.
  pf::Object& arrive(const std::string& tag) {
    pf::Object& o = kit::node(nullptr, "copy", {200, 900}, {100, 100});
    o.tag = tag;
    o.Add<pf::Collider2D>();
    // These frames let physics see the copy clear of the area, which spans x 1350 to 1650, so that
    // the move below is a new contact.
    frames(2);
    o.setPosition({1500, 500, 0});
    frames(2);
    return o;
  }
  MallController& ctrl() { return *engine->FindObjectOfType<MallController>(); }
  // find passes over inactive objects, so the panel, built inactive, is found only once the area
  // has opened it.
  bool billShown() { return find("candyBillPanel") != nullptr; }
};

TEST_F(BillAreas, FirstSceneOpensTheBillAtTheFifthCopyAndCountsOnFromZero) {
  load("BillFirst");
  run(0.1);
  // The amount shown must come from this sum: 14 becomes "$14", whatever the number of copies.
  ctrl().statics().candy_sum = 14;
  for (int k = 1; k <= 4; ++k) {
    arrive("CItem");
    EXPECT_EQ(BaseBhaviour::candy_count, k);
    EXPECT_FALSE(billShown());
  }
  arrive("CItem");
  EXPECT_TRUE(billShown());
  EXPECT_EQ(find("candy_amount")->Get<pf::Text>()->text, "$14");
  EXPECT_EQ(BaseBhaviour::candy_count, 0);
  arrive("CItem");  // a sixth copy starts the count again
  EXPECT_EQ(BaseBhaviour::candy_count, 1);
}

TEST_F(BillAreas, SecondSceneOpensTheBillAtTheTenthCopy) {
  load("BillSecond");
  run(0.1);
  for (int k = 1; k <= 9; ++k) arrive("CItem");
  EXPECT_EQ(BaseBhaviour::candy_count, 9);
  EXPECT_FALSE(billShown());
  arrive("CItem");
  EXPECT_TRUE(billShown());
  EXPECT_EQ(BaseBhaviour::candy_count, 0);
}

TEST_F(BillAreas, OnlyTheFamilysTagCounts) {
  struct Case {
    const char* scene;
    const char* tag;
    // Points at the static count the case reads, since candy and grocery goods are counted apart.
    int* counter;
    bool counts;
  } cases[] = {
      {"BillFirst", "CItem", &BaseBhaviour::candy_count, true},
      {"BillFirst", "GItem", &BaseBhaviour::candy_count, false},
      {"BillFirst", "Untagged", &BaseBhaviour::candy_count, false},
      {"BillFirst", "CItems", &BaseBhaviour::candy_count, false},
      {"GroceryBill", "GItem", &BaseBhaviour::count_G, true},
      {"GroceryBill", "CItem", &BaseBhaviour::count_G, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.tag);
    // The counts survive load, so without this reset a counted case would spill into the next one.
    BaseBhaviour::candy_count = 0;
    BaseBhaviour::count_G = 0;
    load(c.scene);
    run(0.1);
    arrive(c.tag);
    EXPECT_EQ(*c.counter, c.counts ? 1 : 0);
  }
}

TEST_F(BillAreas, EachArrivalStopsTheMachineSound) {
  load("BillFirst");
  run(0.1);
  auto* am = engine->FindObjectOfType<AudioManager>();
  am->Play("Machine");
  auto* src = am->object()->Get<pf::AudioSource>();
  ASSERT_TRUE(src->isPlaying());
  arrive("CItem");
  EXPECT_FALSE(src->isPlaying());
  am->Play("Machine");  // the next checkout starts it again
  // The same four frames pass with a tag that is not counted and the sound plays on, so the stop
  // above came from the arrival and not from the clip running out.
  arrive("Untagged");
  EXPECT_TRUE(src->isPlaying());
}

// A copy that leaves the area and comes back is still one good.
TEST_F(BillAreas, ACopyComingBackIsNotCountedTwice) {
  load("BillFirst");
  run(0.1);
  pf::Object& copy = arrive("CItem");
  // Moving out for two frames ends the contact, so the return is a second entry by the same
  // object.
  copy.setPosition({200, 900, 0});
  frames(2);
  copy.setPosition({1500, 500, 0});
  frames(2);
  EXPECT_EQ(BaseBhaviour::candy_count, 1);
}

}  // namespace
