// The scene "HouseGame" as the game builds it: every picture is there, everything a
// child can touch is big enough, and each room copy is wired like its template.
#include <gtest/gtest.h>

#include "house/drag_object.h"
#include "house/game_variables.h"
#include "house/level.h"
#include "house/room.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/constants.h"
#include "tests/support/game_fixture.h"

namespace {

class HouseScene : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load(SceneNames::HouseGame);
    frames(1);
  }
  // The level screen's component (its screen is hidden at the start).
  Level& level() {
    auto all = engine->FindObjectsOfType<Level>(true);
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
  }
  // Runs `fn` over every object of the scene, shown or not, room copies included.
  void forAll(const std::function<void(pf::Object&)>& fn) {
    engine->forEachObject([&](pf::Object& o) {
      fn(o);
      return true;
    });
  }
};

TEST_F(HouseScene, EveryPictureIsBakedAndEveryTouchableThingIsBigEnough) {
  level().ButtonClick_SelectLevel(2);  // a copy too
  frames(1);
  int pictures = 0, touchables = 0;
  forAll([&](pf::Object& o) {
    if (auto* img = o.Get<pf::Image>(); img && img->sprite) {
      ++pictures;
      EXPECT_FALSE(img->sprite->missing) << o.name << ": " << img->sprite->key;
    }
    if (o.Get<pf::Button>() || o.Get<DragObject>()) {
      ++touchables;
      pf::Rect r = o.worldRect();
      EXPECT_GE(std::min(r.w, r.h), 120) << o.name;
    }
  });
  EXPECT_GT(pictures, 100);
  EXPECT_GT(touchables, 40);
}

TEST_F(HouseScene, EffectsAndInventoryAreSetUpAsTheGameUsesThem) {
  auto* gv = engine->FindObjectOfType<GameVariables>();  // shown from the start
  ASSERT_NE(gv, nullptr);
  ASSERT_EQ(gv->SoundClips.size(), 17u);
  const std::pair<int, const char*> named[] = {{1, "Done"}, {2, "Click"}, {3, "Camera"}, {5, "Pick"},
                                               {14, "Scrub"}, {15, "Wrong"}, {16, "Catch"}};
  for (auto [n, clip] : named) {
    EXPECT_EQ(gv->SoundClips[size_t(n)]->name, clip) << n;
    EXPECT_FALSE(gv->SoundClips[size_t(n)]->missing) << clip;
  }
  EXPECT_EQ(gv->InventoryMixtureCount.size(), 3u);
  EXPECT_EQ(gv->CurrentScreen, 1);
  EXPECT_EQ(gv->CurrentTotal, 5);
}

TEST_F(HouseScene, EachRoomCopyStartsOnTheFirstLineWithItsListsWired) {
  for (int n : {1, 2}) {
    level().ButtonClick_SelectLevel(n);
    frames(1);
    Room* room = engine->FindObjectOfType<Room>();
    ASSERT_NE(room, nullptr) << n;
    EXPECT_EQ(room->object()->name, "LevelScreens" + std::to_string(n - 1));
    EXPECT_EQ(room->DialogueIndex, 1);
    EXPECT_EQ(room->GarbageObjects.size(), 3u);
    EXPECT_EQ(room->GarbageHands.size(), 3u);
    EXPECT_EQ(room->WallCracks.size(), 3u);
    EXPECT_EQ(room->CrackHands.size(), 3u);
    EXPECT_EQ(room->DecorDarkObjects.size(), 3u);
    EXPECT_EQ(room->TotalPaint, 1);
    for (auto& c : room->WallCracks) EXPECT_EQ(c->tag, "Crack");
    EXPECT_EQ(room->Bin->tag, "Bin");
    EXPECT_TRUE(room->Loading && room->HomeScreen && room->BackScreen && room->ShareScreen && room->CaptureImage);
    EXPECT_EQ(room->Brush->Get<DragObject>()->BrushCount, (std::vector<int>{2, 2, 2}));
  }
}

}  // namespace
