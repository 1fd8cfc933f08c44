// The supermarket's ground floor (first scene, mode 0): eight wooden shelves of goods
// in two rows, the shop girl on the floor in front of them, the fade over everything,
// and the escalator up to the shopping floor. Its SMGroundFloorManager empties a pair
// of shelves each time the floor shows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "mall/pieces/ground_floor_manager.h"
#include "platform/tween/tween.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {
namespace {

struct ShelfLook {
  const char* name;      // the manager's field
  const char* goods[3];  // three kinds of good on the shelf; the first also peeks out of its fill box
};
// In pairs: (A, B) and (C, D) on the top row, (E, F) and (G, H) below.
const ShelfLook kShelves[8] = {
    {"shelfA", {"grocery/apple", "grocery/orange", "grocery/pear"}},
    {"shelfB", {"grocery/carrot", "grocery/broccoli", "grocery/corn"}},
    {"shelfC", {"grocery/bread", "grocery/croissant", "candy/honey_pot"}},
    {"shelfD", {"grocery/milk", "grocery/cheese", "grocery/butter"}},
    {"shelfE", {"grocery/juice_box", "house/cup", "grocery/coconut"}},
    {"shelfF", {"grocery/egg", "grocery/tin_can", "grocery/tomato"}},
    {"shelfG", {"grocery/strawberry", "grocery/cherries", "grocery/grapes"}},
    {"shelfH", {"grocery/banana", "grocery/watermelon", "grocery/lemon"}}};
constexpr float kColumnX[4] = {250, 620, 990, 1360};
constexpr float kRowY[2] = {400, 680};
constexpr pf::Vec2 kShelfSize{340, 250};
pf::Vec2 shelfAt(int k) { return {kColumnX[k % 4], kRowY[k / 4]}; }

// A full shelf's goods, child 0 of the shelf: a back row of three kinds and a front row
// of two, standing on the plank. Hiding the node empties the shelf.
void shelfGoods(pf::Object& shelf, const ShelfLook& look, pf::Vec2 at) {
  pf::Object& goods = kit::node(&shelf, std::string(look.name) + "Goods", {at.x, at.y - 2}, {290, 155});
  struct Spot {
    int kind;
    float dx, dy, side;
  };
  const Spot spots[5] = {{0, -91, -27, 93}, {1, 0, -27, 93}, {2, 91, -27, 93}, {2, -49, 26, 99}, {0, 49, 26, 99}};
  int n = 0;
  for (const Spot& s : spots)
    deco(&goods, std::string(look.name) + "Good" + std::to_string(n++), look.goods[s.kind],
         {at.x + s.dx, at.y - 2 + s.dy}, {s.side, s.side});
}

// A fill button, child 1 of the shelf: a glowing disc with a box of the shelf's first
// good and a green plus, pulsing gently; hidden until its turn.
void fillButton(pf::Object& shelf, const ShelfLook& look, pf::Vec2 at, bool second, SMGroundFloorManager& mgr) {
  const pf::Vec2 c{at.x, at.y - 8};
  auto& fill = pictureButton(&shelf, second ? "Fill_Items_Shelftrue" : "Fill_Items_Shelffalse", c, {170, 170},
                             "mall/fill_disc", kit::call(mgr, &SMGroundFloorManager::Fill_Items_Shelf, second));
  pf::Object& o = *fill.object();
  deco(&o, o.name + "Good", look.goods[0], {c.x, c.y - 38}, {72, 72});
  deco(&o, o.name + "Box", "mall/fill_front", c, {170, 170});
  pf::tween::Scale(o, {1.08f, 1.08f, 1}, 0.6f)
      ->SetEase(pf::Ease::InOutQuad)
      .SetLoops(-1, pf::LoopType::Yoyo)
      .SetDecorative();
  o.SetActive(false);
}

// The girl stands on the floor in front of the shelves; she comes in from the escalator.
constexpr float kGirlY = 918;
constexpr float kGirlDoorX = 1720;
constexpr float kWalkIn = 2.5f;
constexpr float kWalkOver = 2.2f;

float easeInOut(float k) { return k * k * (3 - 2 * k); }

// A walk from one x to another along the floor, with a small bob at each step, then a
// hop at the end when asked.
void walk(pf::Object& girl, float fromX, float toX, float seconds, float t, bool hop) {
  const float k = std::min(1.f, t / seconds);
  const float x = fromX + (toX - fromX) * easeInOut(k);
  float y = kGirlY - (k < 1 ? 10.f * std::fabs(std::sin(t * 9.f)) : 0.f);
  if (hop && t > seconds && t < seconds + 0.5f) y -= 40.f * std::sin(3.14159265f * (t - seconds) / 0.5f);
  girl.setPosition({x, y, 0});
}

// The girl's animation set for a pair: she walks in to the first shelf of the pair
// (her first state), and on "GirlAnim2" over to the second with a hop.
std::shared_ptr<const pf::AnimatorController> girlStates(int pair) {
  const float firstX = shelfAt(2 * pair).x;
  const float secondX = shelfAt(2 * pair + 1).x;
  auto c = std::make_shared<pf::AnimatorController>();
  c->name = "GirlPair" + std::to_string(pair);
  c->clips.push_back({"GirlAnim1", kWalkIn, false, [firstX](pf::Object& o, float t) {
                        walk(o, kGirlDoorX, firstX, kWalkIn, t, false);
                      }});
  c->clips.push_back({"GirlAnim2", kWalkOver + 0.5f, false, [firstX, secondX](pf::Object& o, float t) {
                        walk(o, firstX, secondX, kWalkOver, t, true);
                      }});
  c->defaultState = "GirlAnim1";
  return c;
}

// The fade: a white flash that clears over a second, so the goods appear out of it.
std::shared_ptr<const pf::AnimatorController> fadeStates() {
  auto c = std::make_shared<pf::AnimatorController>();
  c->name = "GroundFloorFade";
  c->clips.push_back({"Fade", 1.0f, false, [](pf::Object& o, float t) {
                        if (auto* img = o.Get<pf::Image>()) img->color.a = 0.85f * (1 - std::min(1.f, t));
                      }});
  return c;
}

}  // namespace

void buildGroundFloor(MallBuild& b, pf::Object& store) {
  MallController& c = b.ctrl;
  pf::Object& floor = kit::screen(&store, "groceryGroundFloorPanel", "backgrounds/supermarket");
  c.groceryGroundFloorPanel = floor.ref();
  auto& mgr = floor.Add<SMGroundFloorManager>();
  ribbon(&floor, "GroundFloorTitle", "Ground Floor", {960, 104}, {820, 205}, "ui/ribbon_blue", 68);

  pf::Ref<pf::Object>* fields[8] = {&mgr.shelfA, &mgr.shelfB, &mgr.shelfC, &mgr.shelfD,
                                    &mgr.shelfE, &mgr.shelfF, &mgr.shelfG, &mgr.shelfH};
  for (int k = 0; k < 8; ++k) {
    const ShelfLook& look = kShelves[k];
    const pf::Vec2 at = shelfAt(k);
    pf::Object& shelf = kit::node(&floor, look.name, at, kShelfSize);
    auto& wood = shelf.Add<pf::Image>(pf::Resources::sprite("mall/wall_shelf"));
    wood.raycastTarget = false;
    wood.preserveAspect = false;
    shelfGoods(shelf, look, at);
    fillButton(shelf, look, at, k % 2 == 1, mgr);
    *fields[k] = shelf.ref();
  }

  auto& girl = deco(&floor, "girlsCh", "mall/shop_girl", {kGirlDoorX, kGirlY}, {130, 273});
  girl.object()->Add<pf::Animator>();
  mgr.girlsCh = girl.object()->ref();
  for (int p = 0; p < 4; ++p) mgr._larkiAnim.push_back(girlStates(p));

  auto& up = storeButton(&floor, "secondFloorBtn", {1740, 560}, {250, 288}, "mall/escalator_up", "Upstairs",
                         kit::call(c, &MallController::Mode, 1));
  up.object()->SetActive(false);
  mgr.secondFloorBtn = up.object()->ref();

  mgr.celebration = kit::celebration(&floor, "groundFloorCelebration", kit::kCentre).ref<Celebration>();

  // Over everything, but never in the way of a tap.
  pf::Object& fade = kit::node(&floor, "fadeAnim", kit::kCentre, kit::kScreen);
  auto& white = fade.Add<pf::Image>();
  white.color = pf::Color::hex(0xffffff, 0);
  white.raycastTarget = false;
  auto& fadeAnim = fade.Add<pf::Animator>();
  fadeAnim.runtimeAnimatorController = fadeStates();
  mgr.fadeAnim = fadeAnim.ref<pf::Animator>();

  mgr.isTest = false;
  mgr.shelfNo = 0;
  floor.SetActive(false);
}

}  // namespace mallsetup
