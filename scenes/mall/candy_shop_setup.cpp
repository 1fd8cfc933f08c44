// The candy shop's part of a mall scene, and in the second scene the bag-and-shoe
// shop in the same slot: shelves with priced goods and a cart, the done panel, the
// till (the cart's goods, the counter, the bag the checked-out goods land in), and the
// bill with its keypad. Every object a controller field refers to carries its name.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mall/pieces/bill_area.h"
#include "mall/pieces/copy_travel.h"
#include "mall/pieces/counter_piece.h"
#include "mall/pieces/shelf_piece.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "scenes/kit.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {
namespace {

using pf::Object;
using pf::Vec2;

struct Good {
  const char* picture;
  int price;  // whole units
};

// First scene: candyShopItems0 costs 2, so five of it make "$10".
const std::vector<Good> kCandies = {
    {"candy/lollipop", 2},   {"candy/candy", 1},     {"candy/chocolate_bar", 3}, {"candy/doughnut", 2},
    {"candy/cookie", 1},     {"candy/cupcake", 3},   {"candy/ice_cream", 4},     {"candy/cake_slice", 5},
    {"candy/dango", 2},      {"candy/custard", 4},   {"candy/honey_pot", 5},     {"candy/popcorn", 3},
};
// Second scene: five bags (0..4) on the first shelf, five shoes (5..9) on the second;
// one picture and price list for both, and each shelf starts at a price of 2.
const std::vector<Good> kBagsAndShoes = {
    {"bags/handbag", 2},  {"bags/purse", 3},       {"bags/backpack", 4}, {"bags/briefcase", 5},
    {"bags/clutch", 1},   {"shoes/sneaker", 2},    {"shoes/high_heel", 4}, {"shoes/sandal", 1},
    {"shoes/boot", 5},    {"shoes/ballet_shoes", 3},
};
constexpr int kBags = 5;

std::string price(int p) { return "$" + std::to_string(p); }

void stretch(pf::Image& img) { img.preserveAspect = false; }

// A badge with a cart and the number of goods still to pick.
pf::Text& leftBadge(Object* parent, const std::string& prefix, const std::string& textName, Vec2 at) {
  kit::card(parent, prefix + "Badge", at, {280, 130}, style::kYellow, 65).raycastTarget = false;
  deco(parent, prefix + "BadgeCart", "deco/cart", {at.x - 62, at.y}, {96, 96});
  pf::Text& t = inkLabel(parent, textName, "5", {at.x + 62, at.y + 2}, {130, 110}, 84);
  return t;
}

// How a shelf looks and where its goods stand: a wooden shelf unit with three planks
// (candy), or two boards on the boutique wall with fewer, bigger goods (bags, shoes).
struct ShelfLayout {
  pf::Rect area;                // the shelf unit, or the span of the boards
  bool wallBoards;              // boards instead of the shelf unit
  std::vector<float> plankTops; // design y of each plank's top
  std::vector<int> perRow;      // goods on each plank
  float side;                   // goods' size
};

const ShelfLayout kCandyShelf{{50, 266, 1180, 688}, false, {266 + 688 * 0.31f, 266 + 688 * 0.61f, 266 + 688 * 0.91f},
                              {4, 4, 4}, 140};
const ShelfLayout kBoutiqueWall{{90, 300, 1100, 640}, true, {560, 900}, {3, 2}, 200};

struct ShelfSpot {
  Vec2 centre;
  float plankY;
};
// Where the goods stand, plank by plank from the top, each row centred.
std::vector<ShelfSpot> shelfSpots(int count, const ShelfLayout& l) {
  std::vector<ShelfSpot> out;
  const int columns = *std::max_element(l.perRow.begin(), l.perRow.end());
  const float step = l.area.w * 0.86f / float(columns);
  for (size_t r = 0; r < l.plankTops.size() && int(out.size()) < count; ++r) {
    int n = std::min(l.perRow[r], count - int(out.size()));
    for (int c = 0; c < n; ++c) {
      float x = l.area.x + l.area.w / 2 + (float(c) - float(n - 1) / 2) * step;
      out.push_back({{x, l.plankTops[r] - l.side / 2 - 4}, l.plankTops[r]});
    }
  }
  return out;
}

// One good on a shelf: a clear hit area whose first child is the held highlight, then
// its picture; a trigger area and the shelf piece of the scene's twin.
template <class Piece>
void shelfGood(Object* shelf, MallController& ctrl, int index, const Good& g, const std::string& category,
               const ShelfSpot& spot, float side) {
  const std::string name = "candyShopItems" + std::to_string(index);
  // The price tag hangs on the plank under the good, and stays there while it moves.
  const float k = side > 160 ? 1.25f : 1.f;
  deco(shelf, name + "Tag", "ui/price_tag", {spot.centre.x, spot.plankY + 30 * k}, {108 * k, 72 * k});
  inkLabel(shelf, name + "Price", price(g.price), {spot.centre.x + 12 * k, spot.plankY + 31 * k}, {72 * k, 56 * k},
           40 * k);

  Object& o = kit::node(shelf, name, spot.centre, {side, side});
  auto& hit = o.Add<pf::Image>();
  hit.color = pf::Color::clear();
  auto& glow = deco(&o, name + "Glow", "ui/highlight", spot.centre, {side * 1.5f, side * 1.5f});
  glow.SetEnabled(false);
  deco(&o, name + "Picture", g.picture, spot.centre, {side, side});
  o.Add<pf::Collider2D>();
  auto& piece = o.Add<Piece>();
  piece.index = index;
  piece.enlargingVal = 0.15f;
  piece.category = category;
  ctrl.candyShopItems.push_back(o.ref());
}

// The cart of a shelf: its picture (tagged "Cart", trigger over the basket) and five
// slots that fill in order.
void cartWithSlots(Object* panel, const std::string& cartName, const std::string& slotName, MallController::Images& slots) {
  const Vec2 at{1540, 650};
  Object& cart = kit::node(panel, cartName, at, {660, 502});
  auto& img = cart.Add<pf::Image>(pf::Resources::sprite("mall/cart"));
  img.raycastTarget = false;
  cart.tag = "Cart";
  auto& area = cart.Add<pf::Collider2D>();
  area.size = {560, 380};
  area.offset = {26, -20};
  const Vec2 spots[5] = {{1400, 690}, {1560, 690}, {1720, 690}, {1480, 560}, {1640, 560}};
  for (int k = 0; k < 5; ++k) {
    auto& s = slot(panel, slotName + std::to_string(k), spots[k], {150, 150});
    s.object()->SetActive(false);
    slots.push_back(s.ref<pf::Image>());
  }
}

template <class Piece>
Object& shelfPanel(Object* root, MallController& ctrl, const std::string& panelName, const std::string& background,
                   const std::string& title, const std::string& ribbonPicture, const ShelfLayout& layout, int first,
                   int count, const std::string& category, const std::vector<Good>& goods,
                   const std::string& cartName, const std::string& slotName, MallController::Images& slots,
                   const std::string& leftTextName, pf::Ref<pf::Text>& leftText) {
  Object& panel = kit::screen(root, panelName, background);
  ribbon(&panel, panelName + "Ribbon", title, {960, 104}, {820, 205}, ribbonPicture, 68);
  const pf::Rect& a = layout.area;
  if (layout.wallBoards) {
    for (size_t r = 0; r < layout.plankTops.size(); ++r) {
      auto& board = deco(&panel, panelName + "Board" + std::to_string(r), "mall/shelf_board",
                         {a.x + a.w / 2, layout.plankTops[r] + 30}, {a.w, 74});
      stretch(board);
    }
  } else {
    deco(&panel, panelName + "Shelf", "mall/shelf", {a.x + a.w / 2, a.y + a.h / 2}, {a.w, a.h});
  }
  cartWithSlots(&panel, cartName, slotName, slots);
  leftText = leftBadge(&panel, panelName, leftTextName, {1540, 300}).ref<pf::Text>();
  auto spots = shelfSpots(count, layout);
  for (int k = 0; k < count && k < int(spots.size()); ++k)
    shelfGood<Piece>(&panel, ctrl, first + k, goods[size_t(first + k)], category, spots[size_t(k)], layout.side);
  return panel;
}

Object& donePanel(Object* root, MallController& ctrl) {
  Object& panel = kit::node(root, "C_donePanel", kit::kCentre, kit::kScreen);
  kit::tapBlocker(&panel, "C_donePanelShade");
  auto& card = deco(&panel, "C_donePanelCard", "ui/panel_green", {960, 540}, {900, 640});
  stretch(card);
  deco(&panel, "C_donePanelStar", "ui/star", {810, 440}, {280, 280});
  deco(&panel, "C_donePanelCheck", "ui/check", {1110, 440}, {220, 220});
  pictureButton(&panel, "C_Cross", {960, 715}, {180, 190}, "ui/icon_next", kit::call(ctrl, &MallController::C_Cross));
  panel.SetActive(false);
  return panel;
}

// The till: the cart's goods on the left (a counter piece over each), the counter with
// its drop area in the middle, the register, and the bag that counts the goods.
template <class Counter, class Area>
Object& tillPanel(Object* root, MallController& ctrl, const std::string& background, int slots,
                  const std::vector<Good>& goods) {
  Object& panel = kit::screen(root, "cashierPanel", background);
  ribbon(&panel, "cashierPanelRibbon", "Till", {960, 104}, {820, 205}, "ui/ribbon_blue", 68);

  deco(&panel, "tillCounterDesk", "mall/counter", {1270, 880}, {1300, 390});
  deco(&panel, "tillRegister", "mall/cash_register", {1480, 545}, {360, 326});

  // The drop area on the belt: tagged with the counter pieces' categroy, and gently
  // breathing so a child sees where the goods go.
  auto& zone = kit::card(&panel, "tillCounter", {1060, 770}, {500, 130}, pf::Color::hex(0xffd23f, 0.7f), 40);
  zone.raycastTarget = false;
  Object& counter = *zone.object();
  counter.tag = "Counter";
  counter.Add<pf::Collider2D>();
  pf::tween::Scale(counter, {1.05f, 1.1f, 1}, 0.8f)->SetEase(pf::Ease::InOutQuad).SetLoops(-1, pf::LoopType::Yoyo);

  // Copies of the checked-out goods start on the belt and glide into the bag, which is
  // drawn after them so they sink into it.
  Object& parent = kit::node(&panel, "candycheckoutParent", {1060, 745}, {10, 10});
  ctrl.candycheckoutParent = parent.ref();

  // The bag at the end of the counter counts what lands in it; far from the till slots,
  // so no copy ever covers a good still to drag.
  Object& bag = kit::node(&panel, "tillBag", {1790, 590}, {230, 276});
  bag.Add<pf::Image>(pf::Resources::sprite("mall/paper_bag")).raycastTarget = false;
  auto& bagArea = bag.Add<pf::Collider2D>();
  bagArea.size = {300, 420};
  bagArea.offset = {0, -60};
  bag.Add<Area>();

  // Ten goods need a bigger cart than five.
  const bool ten = slots > 5;
  deco(&panel, "tillCart", "mall/cart", ten ? Vec2{420, 640} : Vec2{380, 650}, ten ? Vec2{760, 578} : Vec2{660, 502});

  // The till slots: the goods of the cart, in rows over its basket.
  const int perRow = ten ? 5 : 3;
  const float side = ten ? 116 : 150;
  const float dx = ten ? 122 : 160;
  std::vector<Vec2> spots;
  if (ten) {
    for (int k = 0; k < slots; ++k) spots.push_back({452 + (float(k % perRow) - 2) * dx, k < 5 ? 700.f : 562.f});
  } else {
    const Vec2 five[5] = {{250, 680}, {410, 680}, {570, 680}, {330, 555}, {490, 555}};
    for (int k = 0; k < slots && k < 5; ++k) spots.push_back(five[k]);
  }
  for (int k = 0; k < slots; ++k) {
    const std::string n = std::to_string(k);
    auto& item = slot(&panel, "candyCollectedItems" + n, spots[size_t(k)], {side, side});
    Object& fg = kit::node(&panel, "candyCollectedFG" + n, spots[size_t(k)], {side, side});
    fg.Add<pf::Image>().color = pf::Color::clear();
    fg.Add<pf::Collider2D>();
    auto& piece = fg.Add<Counter>();
    piece.index = k;
    piece.enlargingVal = 0.15f;
    piece.categroy = "Counter";
    piece.candyCollectedItem = item.object()->ref();
    ctrl.candyCollectedItems.push_back(item.object()->ref());
    ctrl.candyCollectedFG.push_back(fg.ref());
  }

  Object& templates = kit::node(&panel, "candyTemplates", {1060, 745}, {10, 10});
  templates.SetActive(false);
  for (size_t k = 0; k < goods.size(); ++k) {
    Object& t = kit::node(&templates, "candyAllItems" + std::to_string(k), {1060, 745}, {150, 150});
    t.localPosition = {0, 0, 0};
    t.tag = "CItem";
    t.Add<pf::Image>(pf::Resources::sprite(goods[k].picture)).raycastTarget = false;
    t.Add<pf::Collider2D>();
    auto& travel = t.Add<CopyTravel>();
    travel.billArea = bag.ref();
    travel.seconds = 0.7f;
    travel.arrivedScale = slots > 5 ? 0.5f : 0.6f;
    travel.pileOffset = {0, -95};
    travel.pileStep = {40, -26};
    travel.pileColumns = 5;
    t.SetActive(false);
    ctrl.candyAllItems.push_back(t.ref());
  }
  panel.SetActive(false);
  return panel;
}

// The bill on a paper slip and a keypad like the gas station's (no delete-all key).
Object& billPanel(Object* root, MallController& ctrl) {
  Object& panel = kit::node(root, "candyBillPanel", kit::kCentre, kit::kScreen);
  kit::tapBlocker(&panel, "candyBillShade");
  deco(&panel, "candyBillSlip", "ui/bill_slip", {560, 560}, {480, 672});
  ctrl.candy_amount = inkLabel(&panel, "candy_amount", "$", {560, 590}, {420, 170}, 132).ref<pf::Text>();

  auto& card = deco(&panel, "candyKeypadCard", "ui/panel", {1300, 545}, {780, 930});
  stretch(card);
  kit::card(&panel, "candyPaymentScreen", {1300, 205}, {600, 150}, style::kInk, 36).raycastTarget = false;
  pf::Text& pay = kit::label(&panel, "candy_payment", "$", {1300, 207}, {580, 140}, 104, pf::Color::white());
  pay.outline = 0;
  ctrl.candy_payment = pay.ref<pf::Text>();

  const float xs[3] = {1110, 1300, 1490};
  const float ys[4] = {370, 530, 690, 850};
  for (int d = 1; d <= 9; ++d)
    keypadKey(&panel, "CalculateCandyBill" + std::to_string(d), {xs[(d - 1) % 3], ys[(d - 1) / 3]}, {150, 150},
              "ui/key", std::to_string(d), kit::call(ctrl, &MallController::CalculateCandyBill, d));
  pictureButton(&panel, "ClearCandyAmount", {xs[0], ys[3]}, {150, 160}, "ui/icon_delete",
                kit::call(ctrl, &MallController::ClearCandyAmount));
  keypadKey(&panel, "CalculateCandyBill0", {xs[1], ys[3]}, {150, 150}, "ui/key", "0",
            kit::call(ctrl, &MallController::CalculateCandyBill, 0));
  pictureButton(&panel, "EndOfCandyShop", {xs[2], ys[3]}, {150, 160}, "ui/icon_ok",
                kit::call(ctrl, &MallController::EndOfCandyShop));
  panel.SetActive(false);
  return panel;
}

template <class Shelf, class Counter, class Area>
void build(MallBuild& b) {
  MallController& c = b.ctrl;
  Object* root = c.candyShop.get();
  if (!root) {
    root = &kit::node(b.canvas, "candyShop", kit::kCentre, kit::kScreen);
    c.candyShop = root->ref();
  }
  const std::vector<Good>& goods = b.second ? kBagsAndShoes : kCandies;
  c.candyShopItems.clear();
  c.candyShopimages.clear();
  c.candyPrices.clear();
  for (auto& g : goods) {
    c.candyShopimages.push_back(pf::Resources::sprite(g.picture));
    c.candyPrices.push_back(g.price);
  }
  c.cart.clear();
  c.shoeCart.clear();
  c.candyCollectedItems.clear();
  c.candyCollectedFG.clear();
  c.candyAllItems.clear();

  if (!b.second) {
    c.items = 5;
    Object& shelf = shelfPanel<Shelf>(root, c, "candyShoppingPanel", "backgrounds/candy_shop", "Candy Shop", "ui/ribbon",
                                      kCandyShelf, 0, int(goods.size()), "Candy", goods, "candyShopCart", "cart", c.cart,
                                      "C_leftItemsText", c.C_leftItemsText);
    c.candyShoppingPanel = shelf.ref();
  } else {
    c.items = 10;
    Object& bags = shelfPanel<Shelf>(root, c, "candyShoppingPanel", "backgrounds/dress_shop", "Bags", "ui/ribbon",
                                     kBoutiqueWall, 0, kBags, "Candy", goods, "bagShopCart", "cart", c.cart,
                                     "C_leftItemsText", c.C_leftItemsText);
    c.candyShoppingPanel = bags.ref();
    Object& shoes = shelfPanel<Shelf>(root, c, "shoeShopPanel", "backgrounds/dress_shop", "Shoes", "ui/ribbon_blue",
                                      kBoutiqueWall, kBags, int(goods.size()) - kBags, "Shoe", goods, "shoeShopCart",
                                      "shoeCart", c.shoeCart, "C_shoeLeftItemsText", c.C_shoeLeftItemsText);
    shoes.SetActive(false);
    c.shoeShopPanel = shoes.ref();
  }

  Object& till = tillPanel<Counter, Area>(root, c, b.second ? "backgrounds/dress_shop" : "backgrounds/candy_shop",
                                          c.items, goods);
  c.cashierPanel = till.ref();
  c.candyBillPanel = billPanel(root, c).ref();
  c.C_donePanel = donePanel(root, c).ref();
  c.C_loadingPanel = kit::loadingPanel(root, "C_loadingPanel", "deco/cart").ref();
}

}  // namespace

void buildCandyShop(MallBuild& b) {
  if (b.second)
    build<DragAndDrops, DragToCandyCounters, CandyBills>(b);
  else
    build<DragAndDrop, DragToCandyCounter, CandyBill>(b);
}

}  // namespace mallsetup
