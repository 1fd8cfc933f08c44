// The counter girl's wardrobe: each category fills its pop-up from its own folder as
// far as its chooser fills entries, a chosen picture goes on the girl, the make-up and
// nails lead on only once their choices are made, and bad input (no selected button,
// a folder short of pictures, keys that leave the resources) changes nothing it should not.
#include <gtest/gtest.h>

#include "dresscounter/dress_support.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/selection.h"
#include "tests/dresscounter/dress_fixture.h"

namespace {

class Wardrobe : public DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    wardrobe();
  }
  // Opens a category on `screen` and lets the pop-up's bounce end.
  void open(const std::string& screen, const std::string& category) {
    obj(screen)->SetActive(true);
    pf::Object* b = in(screen, category);
    ASSERT_NE(b, nullptr) << category;
    pf::EventSystem::SetSelectedGameObject(b);
    b->Get<pf::Button>()->onClick.front()();
    run(1.1);
  }
  pf::Object* entry(const std::string& screen, int i) { return in(screen, "PopUpImages" + std::to_string(i)); }
  void pick(const std::string& screen, int i) { entry(screen, i)->Get<pf::Button>()->onClick.front()(); }
  pf::Object* girl(const std::string& layer) { return in("Girl", layer); }
  // The nails chooser's layer, also named "Shirt": the last "Shirt" under the girl.
  pf::Object* nailLayer() {
    pf::Object* g = obj("Girl");
    pf::Object* last = nullptr;
    for (auto& c : g->children())
      if (c->name == "Shirt") last = c.get();
    return last;
  }
};

TEST_F(Wardrobe, StartsOnTheClothesWithTheGirlInHerDefaultClothes) {
  EXPECT_TRUE(visible("ClothesScreen"));
  EXPECT_FALSE(obj("MakeUpScreen")->activeSelf());
  EXPECT_FALSE(obj("NailsScreen")->activeSelf());
  EXPECT_EQ(pictureOf(image(girl("Shirt"))), "CounterGirlClothes/Shirts/1");
  EXPECT_EQ(pictureOf(image(girl("Pent"))), "CounterGirlClothes/Pents/1");
  EXPECT_EQ(pictureOf(image(girl("Shoes"))), "CounterGirlClothes/Shoes/1");
  EXPECT_FALSE(girl("Frok")->activeSelf());
  for (const char* bare : {"eyeShead", "blush", "lipStick"}) {
    EXPECT_TRUE(girl(bare)->activeSelf()) << bare;
    EXPECT_EQ(pictureOf(image(girl(bare))), "") << bare << ": no picture, and nothing drawn";
  }
  EXPECT_FALSE(nailLayer()->activeSelf());
  EXPECT_EQ(engine->audio().spoken().back(), "counter_dress_up");
}

// Every category of every chooser, filled as its chooser fills: the clothes take the
// picture's own size at their scale, the make-up keeps the scene's size, the nails
// keep scale, size and tag as the scene set them.
TEST_F(Wardrobe, EachCategoryFillsItsPopUpFromItsFolder) {
  struct Case {
    const char* screen;
    const char* category;
    const char* folder;
    float scale;
    const char* tag;
    bool ownSize;
  };
  const Case cases[] = {
      {"ClothesScreen", "Froks", "CounterGirlClothes/Froks", 0.45f, "Frok", true},
      {"ClothesScreen", "Shirts", "CounterGirlClothes/Shirts", 0.35f, "Shirt", true},
      {"ClothesScreen", "Pents", "CounterGirlClothes/Pents", 0.45f, "Pent", true},
      {"ClothesScreen", "Shoes", "CounterGirlClothes/Shoes", 0.6f, "Shoes", true},
      {"MakeUpScreen", "EyeShead", "CounterGirlMakeUp/EyeShead", 0.45f, "EyeShead", false},
      {"MakeUpScreen", "Blush", "CounterGirlMakeUp/Blush", 0.35f, "Blush", false},
      {"MakeUpScreen", "LipsStick", "CounterGirlMakeUp/LipsStick", 0.45f, "LipsStick", false},
      {"MakeUpScreen", "Shoes", "CounterGirlMakeUp/Shoes", 0.6f, "Shoes", false},
      {"NailsScreen", "Nail1", "CounterGirlNails/Nail1", 1, "Nail", false},
      {"NailsScreen", "Nail2", "CounterGirlNails/Nail2", 1, "Nail", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    pf::Vec2 sceneSize = entry(c.screen, 0)->size;
    open(c.screen, c.category);
    EXPECT_EQ(in(c.screen, "PopUpPanel")->localScale.x, 1);
    for (int i = 0; i < 6; ++i) {
      pf::Object* e = entry(c.screen, i);
      pf::Image& img = image(e);
      EXPECT_EQ(pictureOf(img), std::string(c.folder) + "/" + std::to_string(i + 1)) << i;
      EXPECT_FLOAT_EQ(e->localScale.x, c.scale) << i;
      EXPECT_EQ(e->tag, c.tag) << i;
      EXPECT_TRUE(e->Get<pf::Button>()->interactable) << i;
      pf::Vec2 want = c.ownSize ? pf::Vec2{img.sprite->width / 2.f, img.sprite->height / 2.f} : sceneSize;
      EXPECT_EQ(e->size, want) << i;
      // However big the picture is scaled, a child's finger finds it.
      pf::Rect r = e->worldRect();
      EXPECT_GE(std::min(r.w, r.h), 120) << i;
    }
    act("tap ClosePopUpPanel");
    run(1.1);
    EXPECT_EQ(in(c.screen, "PopUpPanel")->localScale.x, 0);
  }
}

TEST_F(Wardrobe, AFrockIsWornAloneAndAShirtBringsBackTheTrousersAsTheyWere) {
  open("ClothesScreen", "Pents");
  pick("ClothesScreen", 2);
  EXPECT_EQ(pictureOf(image(girl("Pent"))), "CounterGirlClothes/Pents/3");
  open("ClothesScreen", "Froks");
  pick("ClothesScreen", 4);
  EXPECT_TRUE(girl("Frok")->activeSelf());
  EXPECT_FALSE(girl("Shirt")->activeSelf());
  EXPECT_FALSE(girl("Pent")->activeSelf());
  pf::Image& frok = image(girl("Frok"));
  EXPECT_EQ(pictureOf(frok), "CounterGirlClothes/Froks/5");
  EXPECT_EQ(girl("Frok")->size, (pf::Vec2{frok.sprite->width / 2.f, frok.sprite->height / 2.f}));
  open("ClothesScreen", "Shirts");
  pick("ClothesScreen", 1);
  EXPECT_FALSE(girl("Frok")->activeSelf());
  EXPECT_TRUE(girl("Shirt")->activeSelf());
  EXPECT_TRUE(girl("Pent")->activeSelf());
  EXPECT_EQ(pictureOf(image(girl("Shirt"))), "CounterGirlClothes/Shirts/2");
  EXPECT_EQ(pictureOf(image(girl("Pent"))), "CounterGirlClothes/Pents/3");
  open("ClothesScreen", "Shoes");
  pick("ClothesScreen", 5);
  EXPECT_EQ(pictureOf(image(girl("Shoes"))), "CounterGirlClothes/Shoes/6");
  EXPECT_EQ(the<LoadBabyDresses>().choices(), 4);
}

// The make-up's next button waits for eye shadow, blush and lipstick; shoes never count.
TEST_F(Wardrobe, MakeUpLeadsOnOnlyOnceEyesCheeksAndLipsAreDone) {
  auto& makeUp = the<LoadBabyMakeUp>();
  pf::Object* next = makeUp.nextBtn.get();
  for (int round = 0; round < 3; ++round) {
    open("MakeUpScreen", "Blush");
    pick("MakeUpScreen", round);
    open("MakeUpScreen", "LipsStick");
    pick("MakeUpScreen", round + 1);
    open("MakeUpScreen", "Shoes");
    pick("MakeUpScreen", round + 2);
  }
  EXPECT_FALSE(next->activeSelf());
  EXPECT_EQ(pictureOf(image(girl("blush"))), "CounterGirlMakeUp/Blush/3");
  EXPECT_EQ(girl("blush")->size, (pf::Vec2{220, 80})) << "blush keeps the layer's size";
  EXPECT_EQ(pictureOf(image(girl("lipStick"))), "CounterGirlMakeUp/LipsStick/4");
  EXPECT_EQ(pictureOf(image(girl("Shoes"))), "CounterGirlMakeUp/Shoes/5") << "one shoes layer for both choosers";
  open("MakeUpScreen", "EyeShead");
  pick("MakeUpScreen", 0);
  EXPECT_TRUE(next->activeSelf());
  pf::Image& eyes = image(girl("eyeShead"));
  EXPECT_EQ(eyes.object()->size, (pf::Vec2{eyes.sprite->width / 2.f, eyes.sprite->height / 2.f}));
  // The forward button is the child's way on to the nails.
  run(1.1);  // the pop-up is still open: close it first, as a child would
  act("tap ClosePopUpPanel");
  run(1.1);
  act("tap nextBtn");
  frames(1);
  EXPECT_TRUE(obj("NailsScreen")->activeInHierarchy());
  EXPECT_TRUE(obj("MakeUpScreen")->activeInHierarchy()) << "next only shows the next screen";
}

TEST_F(Wardrobe, TheFirstNailsChosenPaintTheGirlAndTheLastStepLoadsTheTill) {
  auto& nails = the<LoadBabyNails>();
  open("NailsScreen", "Nail2");
  EXPECT_FALSE(nails.nextBtn->activeSelf());
  pick("NailsScreen", 3);
  EXPECT_TRUE(nails.nextBtn->activeSelf());
  EXPECT_TRUE(nailLayer()->activeSelf());
  EXPECT_EQ(pictureOf(image(nailLayer())), "CounterGirlNails/Nail2/4");
  EXPECT_EQ(nailLayer()->size, (pf::Vec2{200, 130})) << "the nail layer is not resized";
  nails.LoadScene(SceneNames::DressCounter);
  EXPECT_TRUE(obj("loadingPanel")->activeSelf());
  frames(1);
  EXPECT_EQ(engine->activeScene().name(), SceneNames::DressCounter);
}

TEST_F(Wardrobe, OpeningACategoryAgainRestartsTheBounceAndRefills) {
  open("ClothesScreen", "Froks");
  open("ClothesScreen", "Shoes");
  pf::Object* pop = in("ClothesScreen", "PopUpPanel");
  pf::EventSystem::SetSelectedGameObject(in("ClothesScreen", "Froks"));
  the<LoadBabyDresses>().LoadDresses();
  EXPECT_EQ(pop->localScale.x, 0) << "from scale 0";
  EXPECT_EQ(pictureOf(image(entry("ClothesScreen", 0))), "CounterGirlClothes/Froks/1");
  run(0.5);
  the<LoadBabyDresses>().ClosePopUpPanel();
  run(0.2);
  the<LoadBabyDresses>().LoadDresses();  // opened again while it closes
  run(1.1);
  EXPECT_EQ(pop->localScale.x, 1) << "the closing bounce no longer pulls at it";
}

// A category press with nothing selected, or from a button of another name, reads as a
// name in no table: no folder, so no picture anywhere, entries of no size and no tag.
TEST_F(Wardrobe, WithNoKnownButtonSelectedThePopUpFillsFromNoFolder) {
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    pf::EventSystem::SetSelectedGameObject(selected ? in("ClothesScreen", "nextMakeUpScreen") : nullptr);
    pf::log::Capture logs;
    the<LoadBabyDresses>().LoadDresses();
    run(1.1);
    for (int i = 0; i < 6; ++i) {
      pf::Object* e = entry("ClothesScreen", i);
      EXPECT_EQ(pictureOf(image(e)), "") << i;
      EXPECT_FALSE(image(e).enabled()) << i << ": an empty entry draws nothing";
      EXPECT_EQ(e->localScale.x, 0) << i;
      EXPECT_EQ(e->tag, "") << i;
      EXPECT_FALSE(e->Get<pf::Button>()->interactable) << i;
    }
    EXPECT_TRUE(logs.contains("is no category"));
  }
}

// A folder with fewer pictures than entries: the rest stay empty at their size and take
// no choice; pressing one changes nothing on the girl.
TEST_F(Wardrobe, EntriesBeyondTheFolderStayEmptyAndChooseNothing) {
  auto& dresses = the<LoadBabyDresses>();
  open("ClothesScreen", "Froks");
  pf::Vec2 before = entry("ClothesScreen", 3)->size;
  dresses.KaprayLoadKrDo("OriginalDresses/Frok", {0.5f, 0.5f, 0.5f}, "Frok");  // holds only "1"
  EXPECT_EQ(pictureOf(image(entry("ClothesScreen", 0))), "OriginalDresses/Frok/1");
  for (int i = 1; i < 6; ++i) {
    pf::Object* e = entry("ClothesScreen", i);
    EXPECT_EQ(pictureOf(image(e)), "") << i;
    EXPECT_FALSE(e->Get<pf::Button>()->interactable) << i;
  }
  EXPECT_EQ(entry("ClothesScreen", 3)->size, before) << "no picture: the size is kept";
  const int chosen = dresses.choices();
  dresses.SelectedDress(entry("ClothesScreen", 3));
  dresses.SelectedDress(nullptr);
  EXPECT_EQ(dresses.choices(), chosen);
  EXPECT_FALSE(girl("Frok")->activeSelf());
  EXPECT_TRUE(girl("Shirt")->activeSelf());
}

// Pictures are names inside the baked resources: anything that would step out of them
// or is not a baked picture gives no picture and makes no placeholder.
TEST(DressPictures, OnlyBakedKeysInsideTheResourcesGiveAPicture) {
  const char* res = std::getenv("MARKET_DAY_RES");
  pf::Resources::setRoot(res ? res : "build/res");
  EXPECT_NE(dresscounter::findPicture("CounterGirlClothes/Froks/1"), nullptr);
  const std::string bads[] = {"", "/1", "/etc/passwd", "../pictures/ui/coin", "CounterGirlClothes/../ui/coin",
                          "CounterGirlClothes//Froks/1", "CounterGirlClothes/Froks/", "CounterGirlClothes\\Froks\\1",
                          "CounterGirlClothes/Froks/1\n", "CounterGirlClothes/Froks/7", "ui/nothing"};
  for (const std::string& bad : bads) {
    pf::log::Capture logs;
    EXPECT_EQ(dresscounter::findPicture(bad), nullptr) << bad;
    EXPECT_EQ(logs.size(), 1u) << bad;
  }
}

TEST(DressLog, OutsideTextIsEscapedAndCut) {
  EXPECT_EQ(dresscounter::forLog("Baby"), "Baby");
  EXPECT_EQ(dresscounter::forLog("a\nb\x1b[31m"), "a\\nb\\x1b[31m");
  std::string huge(500, 'x');
  EXPECT_EQ(dresscounter::forLog(huge), std::string(64, 'x') + "...");
  // Characters, not bytes: an accented name is cut at 64 letters.
  std::string accents;
  for (int i = 0; i < 70; ++i) accents += "\xc3\xa9";
  EXPECT_EQ(dresscounter::forLog(accents), accents.substr(0, 128) + "...");
}

}  // namespace
