// The subsystem's small shared pieces: GameVariables' effects and inventory, the
// DragChalk the dress counter reuses, the Basket, the wall's paint and its picker, and
// the components no screen places (the pool, the list view, the two captures).
#include <gtest/gtest.h>

#include "house/basket.h"
#include "house/color_picker.h"
#include "house/drag_chalk.h"
#include "house/partly_capture.h"
#include "house/picture_files.h"
#include "house/populate_scroll_view.h"
#include "house/test_capture.h"
#include "house/testing_list_view.h"
#include "house/wall_paint.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/services/capture.h"
#include "platform/services/log.h"
#include "shell/constants.h"
#include "tests/house/house_fixture.h"

namespace {

using Names = std::vector<std::string>;

class Pieces : public HouseTest {};

TEST_F(Pieces, EffectsPlayByNumberOnTheSoundsPlayerAndBadNumbersAreLogged) {
  rig();
  gv->PlayAudioClip(5);
  gv->PlayAudioClip(16);
  // Reading effects() also empties the list, which is why the check after the bad numbers can
  // expect nothing.
  EXPECT_EQ(effects(), (Names{clip(5), clip(16)}));
  auto* player = obj("SoundsManager")->Get<pf::AudioSource>();
  EXPECT_EQ(player->clip->name, clip(16));
  // 16 has just played, so 17 is the first number past the end of the clips.
  for (int bad : {-1, 17, 1000}) {
    pf::log::Capture logs;
    gv->PlayAudioClip(bad);
    EXPECT_TRUE(logs.contains("no sound effect")) << bad;
  }
  EXPECT_TRUE(effects().empty());
}

TEST_F(Pieces, WithoutASoundsObjectEffectsAreSilentAndLogged) {
  rig();
  obj("SoundsManager")->tag = "Untagged";
  // Off and on again makes gv look for its player anew, now that no object carries the tag.
  gv->object()->SetActive(false);
  gv->object()->SetActive(true);
  pf::log::Capture logs;
  gv->PlayAudioClip(3);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(logs.contains("no effects player"));
}

TEST_F(Pieces, InventoryCountsAreStoredUnderTheNumberedKeys) {
  rig();
  auto& prefs = pf::Prefs::instance();
  gv->SetInventoryMixtureCount(1, 5);
  gv->SetInventoryDecorCount(3, 7);
  EXPECT_EQ(prefs.GetInt("MIXTUREITEMSCOUNT1"), 5);
  EXPECT_EQ(prefs.GetInt("DECORITEMSCOUNT3"), 7);
  // Numbers start at 1 and the list at 0: mixture number 1 is entry 0, and the other two stay at
  // 0.
  EXPECT_EQ(gv->InventoryMixtureCount, (std::vector<int>{5, 0, 0}));
  // An absent key reads as the count in memory and is not created.
  gv->InventoryMixtureCount[1] = 4;
  EXPECT_EQ(gv->GetInventoryMixtureCount(2), 4);
  EXPECT_FALSE(prefs.HasKey("MIXTUREITEMSCOUNT2"));
  prefs.SetInt("DECORITEMSCOUNT1", 9);
  // A stored count wins over the one in memory and is copied into the list, as the next line
  // shows.
  EXPECT_EQ(gv->GetInventoryDecorCount(1), 9);
  EXPECT_EQ(gv->InventoryDecorCount[0], 9);
  // Numbers without a list entry are refused, never read or written.
  for (int bad : {0, -1, 4}) {
    gv->SetInventoryMixtureCount(bad, 1);
    EXPECT_EQ(gv->GetInventoryMixtureCount(bad), 0) << bad;
    EXPECT_FALSE(prefs.HasKey("MIXTUREITEMSCOUNT" + std::to_string(bad))) << bad;
  }
  gv->SetShape(4);
  EXPECT_EQ(gv->ShapeIndex, 4);
}

// Opens a scene with one DragChalk piece whose object name the test chooses, since the name helps
// decide whether dragging makes a sound.
class Chalk : public HouseTest {
 protected:
  void open(const std::string& name) {
    rig([&] {
      pf::Object& o = node(nullptr, name, {400, 400}, {160, 160});
      auto& a = o.Add<pf::AudioSource>();
      auto c = std::make_shared<pf::AudioClip>();
      c->name = "scratch";
      // Five seconds is longer than a test's drag, so the clip does not run out before isPlaying
      // is checked.
      c->length = 5;
      a.clip = c;
      chalk = &o.Add<DragChalk>();
    });
    // Empties the list of effects, so a test hears just what its own dragging causes.
    effects();
  }
  // Points into the scene built last and is set again by each open(); the scene owns the
  // component.
  DragChalk* chalk = nullptr;
};

TEST_F(Chalk, APieceFollowsThePointerAndStaysWhereItIsReleased) {
  open("Package");
  press({400, 400});
  moveTo({900, 700});
  release();
  EXPECT_EQ(chalk->object()->position().xy(), (pf::Vec2{900, 700}));
  EXPECT_FLOAT_EQ(chalk->object()->localScale.x, 1.f);
  // A piece named Package makes no sound while it is dragged.
  EXPECT_TRUE(effects().empty());
}

TEST_F(Chalk, OnlyAChalkOrScissorSoundsAndOnlyWhileIsSoundOnIsOne) {
  struct Case {
    const char* name;
    int isSoundOn;  // -1: absent
    // Both conditions have to hold: the exact name, where "chalk" in lower case fails, and a
    // stored value of exactly 1, where 2 and an absent key both mean silence.
    bool sounds;
  } cases[] = {{"Chalk", 1, true}, {"Scissor", 1, true}, {"Chalk", -1, false}, {"Chalk", 0, false},
               {"Chalk", 2, false}, {"Package", 1, false}, {"chalk", 1, false}};
  for (const Case& c : cases) {
    // Cleared first, or the case with an absent key would find the value of the case before it.
    pf::Prefs::instance().DeleteAll();
    if (c.isSoundOn >= 0) pf::Prefs::instance().SetInt("isSoundOn", c.isSoundOn);
    open(c.name);
    press({400, 400});
    moveTo({700, 400}, 4);
    // Kept in a variable because a second read would come back empty.
    auto heard = effects();
    auto* a = chalk->object()->Get<pf::AudioSource>();
    EXPECT_EQ(chalk->sounds(), c.sounds) << c.name << " " << c.isSoundOn;
    // Restarted on every move; none at all when silent.
    EXPECT_EQ(heard.size() >= 4, c.sounds) << c.name << " " << c.isSoundOn;
    EXPECT_EQ(a->isPlaying(), c.sounds);
    release();
    EXPECT_FALSE(a->isPlaying()) << c.name;
  }
}

TEST_F(Pieces, ABasketInTheBinReportsAPieceAndGoesBackHidden) {
  rig([&] { buildRoom(5); });
  pf::Object& b = node(room->object(), "Basket", {1000, 600}, {140, 140});
  area(b);
  auto& basket = b.Add<Basket>();
  frames(1);
  press({1000, 600});
  moveTo({1100, 650});
  EXPECT_FLOAT_EQ(b.localScale.x, 1.2f);
  // The pointer is still down: touching the bin is enough, without a release.
  moveTo(centre(*room->Bin));
  EXPECT_FALSE(b.activeSelf());
  // Put back at its starting place while hidden, so it would reappear there.
  EXPECT_EQ(b.position().xy(), (pf::Vec2{1000, 600}));
  EXPECT_EQ(basket.initialPosition().xy(), (pf::Vec2{1000, 600}));
  // One of the room's three pieces is reported, 3 down to 2, although the basket is not among
  // them.
  EXPECT_EQ(room->TotalGarbage, 2);
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOPICK)));
}

TEST_F(Pieces, TheWallTakesThePickedColourLiveOrRolledOnByThePaint) {
  ColorPickerPanel* picker = nullptr;
  WallPaint* coat = nullptr;
  rig([&] {
    buildRoom(9);
    pf::Object& c = node(wall, "WallCoat", {960, 380}, {1200, 560});
    // The coat starts switched off, which is why the wall counts as unpainted until a colour
    // reaches it.
    c.SetActive(false);
    coat = &wall->Add<WallPaint>();
    coat->coat = c.Get<pf::Image>()->ref<pf::Image>();
    pf::Object& bar = node(room->ColorPicker.get(), "HueBar", {300, 740}, {400, 140});
    picker = &bar.Add<ColorPickerPanel>();
    picker->bucketPaint = paint->object()->Get<pf::Image>()->ref<pf::Image>();
  });
  EXPECT_FALSE(coat->painted());
  // The picker colours the bucket until the wall is chosen, then the wall live.
  picker->pick(300);
  pf::Color mid = picker->colour();
  EXPECT_EQ(paint->object()->Get<pf::Image>()->color, mid);
  EXPECT_FALSE(coat->painted());
  // Choosing the wall redirects the picker: later picks go to the coat.
  room->ButtonClick_SetColor(wall);
  picker->pick(100);
  EXPECT_TRUE(coat->painted());
  EXPECT_EQ(coat->coat->color, picker->colour());
  // A live pick covers the whole wall at once, without the rolling that a bucket drop starts.
  EXPECT_FLOAT_EQ(coat->coat->fillAmount, 1);
  // The bucket on the wall rolls the coat on afresh from the left.
  dragTo(*paint->object(), centre(*wall));
  // Checked straight after the drop, while the wipe is under way; once kWipeSeconds have passed it
  // is full again.
  EXPECT_LT(coat->coat->fillAmount, 1);
  run(WallPaint::kWipeSeconds + 0.05);
  EXPECT_FLOAT_EQ(coat->coat->fillAmount, 1);
  // The same drop also reports to the room, taking its paint total from 1 to 0.
  EXPECT_EQ(room->TotalPaint, 0);
}

TEST_F(Pieces, APoolGivesBackItsOwnAndDestroysStrangers) {
  rig();
  pf::Object& poolObj = node(nullptr, "Pool", {0, 0}, {0, 0}, false);
  auto& pool = poolObj.Add<PopulateScrollView>();
  EXPECT_EQ(pool.GetObject(), nullptr);  // no template
  pf::Object& tmpl = node(nullptr, "Row", {10, 10}, {100, 40});
  pool.prefab = tmpl.ref();
  pf::Object* a = pool.GetObject();
  ASSERT_NE(a, nullptr);
  // The copy carries a note of the pool it came from, and ReturnObject goes by that note to tell
  // its own from strangers.
  EXPECT_EQ(a->Get<PooledObject>()->pool.get(), &pool);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(a->activeSelf());
  pool.ReturnObject(a);
  // A returned object is parked under the pool and switched off, ready to be handed out again.
  EXPECT_EQ(a->parent(), &poolObj);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.pooled(), 1u);
  EXPECT_EQ(pool.GetObject(), a);  // taken from the stack, not copied again
  // Made directly and not by the pool, so it carries no such note.
  pf::Object& stranger = node(nullptr, "Stranger", {0, 0}, {1, 1});
  pf::log::Capture logs;
  pool.ReturnObject(&stranger);
  EXPECT_TRUE(logs.contains("Stranger was returned to a pool it wasn't spawned from! Destroying."));
  // The destruction is looked for after a frame, since the object need not vanish within the call.
  frames(1);
  EXPECT_TRUE(engine->FindAllNamed("Stranger", true).empty());
}

TEST_F(Pieces, TheListViewAddsACopyWithARandomPictureOrNothingWithoutPictures) {
  rig();
  pf::Object& host = node(nullptr, "List", {0, 0}, {0, 0}, false);
  auto& list = host.Add<TEstingListView>();
  pf::Object& tmpl = node(nullptr, "Entry", {50, 50}, {10, 10});
  tmpl.localScale = {2, 2, 1};
  pf::Object& content = node(nullptr, "Content", {500, 500}, {400, 400}, false);
  list.imagePrefab = tmpl.ref();
  list.content = content.ref();
  // The template and the content are both set, so the missing pictures alone make this return
  // null.
  EXPECT_EQ(list.Button_Click(), nullptr);
  list.sprites = {pf::Resources::spriteFromPixels("p", std::make_shared<pf::ImageRGBA>(SolidImage(80, 40, 1, 1, 1)))};
  pf::Object* e = list.Button_Click();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->parent(), &content);
  EXPECT_EQ(e->localScale, tmpl.localScale);
  // The 80 by 40 pixels come out as 40 by 20, half in each direction, in place of the template's
  // 10 by 10. The template's scale of 2 is carried over separately.
  EXPECT_EQ(e->size, (pf::Vec2{40, 20}));  // the picture's own size
}

TEST_F(Pieces, PartlyCaptureWritesImage1AndTestShowsTheCapture) {
  rig();
  pf::Object& host = node(nullptr, "Capturer", {0, 0}, {0, 0}, false);
  auto& partly = host.Add<PartlyCapture>();
  auto& test = host.Add<::Test>();  // the component, not the test base
  pf::Object& shot = node(nullptr, "Shot", {960, 540}, {10, 10});
  test.sprite = shot.Get<pf::Image>()->ref<pf::Image>();
  frames(1);
  // The texture is 1920 wide after the first frame, while the saved picture takes its width of 64
  // from the screen capturer.
  EXPECT_EQ(partly.texture().w, 1920);
  EXPECT_TRUE(partly.manuallyCodedScreenshot());
  auto saved = house::loadPicture(cache() / "Image1.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->w, 64);
  test.StartCoroutine(test.capture());
  frames(1);
  ASSERT_TRUE(shot.Get<pf::Image>()->sprite);
  // The object takes the shown picture's size at half its pixels: 64 wide becomes 32.
  EXPECT_EQ(shot.size, (pf::Vec2{32, 18}));
  pf::setScreenCapturer({});
  // Without a capturer the call reports failure, even though an Image1.png from before is still
  // there.
  EXPECT_FALSE(partly.manuallyCodedScreenshot());
}

}  // namespace
