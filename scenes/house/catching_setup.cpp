// The catching game "NextScreen": four lanes of falling things over the back yard, the
// basket that follows the pointer and four spots to park it under a lane, the wanted
// item at the top, the running count, the floor, and the good-job panel.
#include "house/collect_items.h"
#include "house/hat_controller.h"
#include "house/item_respawn.h"
#include "platform/physics/physics.h"
#include "scenes/house/house_setup.h"

namespace housesetup {

namespace {

constexpr float kLanes[] = {480, 800, 1120, 1440};
// Item numbers by lane: the wanted item (1), two neutral ones (2, 3) and the wrong one
// (0). Each starts higher than the one before, so they never arrive together.
constexpr int kItemIndex[] = {1, 2, 0, 3};
constexpr float kStartY[] = {80, -20, -120, -220};
constexpr float kSpawnY[] = {80, 30, -20};  // only the first two are drawn
const char* const kMixture[] = {"tools/bucket", "tools/spray", "shoes/hiking_boot", "tools/sponge"};
const char* const kDecor[] = {"house/plant", "house/clock", "shoes/hiking_boot", "house/picture"};
// What item n (from 1) looks like in each variant.
const char* const kMixtureItem[] = {"tools/bucket", "tools/spray", "tools/sponge"};
const char* const kDecorItem[] = {"house/plant", "house/clock", "house/picture"};

pf::Object& fallingItem(pf::Object& field, const std::string& name, int lane, const char* picture,
                        std::vector<pf::Ref<pf::Object>>& list) {
  pf::Object& o = kit::node(&field, name, {kLanes[lane], kStartY[lane]}, {140, 140});
  auto& img = o.Add<pf::Image>(pf::Resources::sprite(picture));
  img.raycastTarget = false;
  o.Add<pf::Collider2D>();
  auto& r = o.Add<ItemRespawn>();
  r.ItemIndex = kItemIndex[lane];
  for (int k = 0; k < 3; ++k)
    r.SpawnPoints.push_back(kit::node(&field, "SpawnPoints" + std::to_string(k), {kLanes[lane], kSpawnY[k]}, {0, 0}).ref());
  list.push_back(o.ref());
  return o;
}

}  // namespace

void buildCatching(HouseBuild& b) {
  pf::Object& s = *b.catchScreen;
  CollectItems& game = s.Add<CollectItems>();
  game.Loading = b.loading;
  game.NextScreenMixture = b.levelScreen;
  game.NextScreenDecor = b.levelScreen;
  game.NegativeCount = false;

  pf::Object& field = kit::node(&s, "MiniGame", kit::kCentre, kit::kScreen);
  game.MiniGame = field.ref();
  pf::Object& floor = kit::node(&field, "Floor", {960, 1040}, {1920, 80});
  floor.Add<pf::Image>(pf::Resources::sprite("house/grass_strip")).preserveAspect = false;
  floor.Get<pf::Image>()->raycastTarget = false;
  floor.tag = "Floor";
  floor.Add<pf::Collider2D>();
  pf::Object* firstSpot = nullptr;
  for (int lane = 0; lane < 4; ++lane) {
    auto& spot = kit::picture(&field, "BasketSpot" + std::to_string(lane + 1), "house/basket_spot",
                              {kLanes[lane], 860}, {150, 150});
    spot.raycastTarget = true;  // a tap here parks the basket under the lane
    if (!firstSpot) firstSpot = spot.object();
  }
  for (int lane = 0; lane < 4; ++lane)
    fallingItem(field, "FallingItems" + std::to_string(lane), lane, kMixture[lane], game.FallingItems);
  for (int lane = 0; lane < 4; ++lane)
    fallingItem(field, "FallingItemsDecor" + std::to_string(lane), lane, kDecor[lane], game.FallingItemsDecor)
        .SetActive(false);
  pf::Object& basket = kit::node(&field, "Basket", {480, 860}, {260, 120});
  basket.tag = "Basket";
  art(&basket, "BasketPicture", "house/basket", {480, 830}, {200, 200});
  basket.Add<pf::Collider2D>();
  basket.Add<HatController>();

  // The top bar: the wanted item and the count.
  pf::Image& card = kit::picture(&s, "WantedCard", "ui/panel_orange", {960, 95}, {420, 170});
  card.raycastTarget = false;
  card.preserveAspect = false;
  pf::Text& want = kit::label(&s, "WantedLabel", "Catch", {890, 95}, {200, 80}, 52, style::kInk);
  want.outline = 0;
  for (int n = 0; n < 3; ++n) {
    game.FinishedItemsMixture.push_back(
        art(&s, "FinishedItemsMixture" + std::to_string(n), kMixtureItem[n], {1060, 95}, {120, 120}).object()->ref());
    game.FinishedItemsDecor.push_back(
        art(&s, "FinishedItemsDecor" + std::to_string(n), kDecorItem[n], {1060, 95}, {120, 120}).object()->ref());
  }
  art(&s, "ItemCountBasket", "house/basket", {1640, 95}, {120, 120});
  game.ItemCount = kit::label(&s, "ItemCount", "0", {1770, 95}, {160, 110}, 84).ref<pf::Text>();

  pf::Object& panel = kit::node(&s, "PanelGoodJob", kit::kCentre, kit::kScreen);
  kit::tapBlocker(&panel, "PanelGoodJobShade");
  kit::picture(&panel, "PanelGoodJobCard", "ui/panel_green", {960, 520}, {1000, 700});
  art(&panel, "PanelGoodJobStar", "ui/star", {960, 250}, {220, 220});
  for (int n = 0; n < 3; ++n) {
    game.FinishedItemsMixture1.push_back(
        art(&panel, "FinishedItemsMixture1" + std::to_string(n), kMixtureItem[n], {860, 520}, {220, 220}).object()->ref());
    game.FinishedItemsDecor1.push_back(
        art(&panel, "FinishedItemsDecor1" + std::to_string(n), kDecorItem[n], {860, 520}, {220, 220}).object()->ref());
  }
  pf::Text& times = kit::label(&panel, "PanelGoodJobTimes", "x", {1010, 530}, {80, 100}, 72, style::kInk);
  times.outline = 0;
  pf::Text& total = kit::label(&panel, "ItemTotalCount", "5", {1100, 520}, {160, 140}, 110, style::kInk);
  total.outline = 0;
  game.ItemTotalCount = total.ref<pf::Text>();
  auto& next = iconButton(&panel, "ButtonClick_Play", {960, 760}, "ui/icon_next",
                          kit::call(game, &CollectItems::ButtonClick_Play), 170);
  game.celebration = kit::celebration(&panel, "GoodJobCelebration", {960, 400}).ref<Celebration>();
  // Praise as it shows; a child who waits is shown the way on.
  kit::screenPrompt(&panel, "well_done");
  kit::idleHint(&panel, "GoodJobHint").point(next.object(), "well_done");
  panel.SetActive(false);
  game.PanelGoodJob = panel.ref();

  // The way out: home, the game put back as it starts.
  kit::homeArrow(&s, kit::call(game, &CollectItems::ButtonClick_Leave, b.homeScreen));
  // The wanted item falls in the first lane: park the basket under it.
  kit::idleHint(&s, "CatchHint").point(firstSpot, "house_catch");
}

}  // namespace housesetup
