#include "scenes/mall/shop_setup.h"

#include <algorithm>

#include "mall/pieces/copy_travel.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "scenes/kit.h"
#include "scenes/mall/mall_art.h"
#include "shell/screen/beckon.h"

namespace mallsetup {
namespace {

using pf::Object;
using pf::Vec2;

std::string price(int p) { return "$" + std::to_string(p); }

void stretch(pf::Image& img) { img.preserveAspect = false; }

// A badge with a cart and the number of goods still to pick.
pf::Text& leftBadge(Object* parent, const std::string& prefix, const std::string& textName, Vec2 at) {
  kit::card(parent, prefix + "Badge", at, {280, 130}, style::kYellow, 65).raycastTarget = false;
  deco(parent, prefix + "BadgeCart", "deco/cart", {at.x - 62, at.y}, {96, 96});
  return inkLabel(parent, textName, "5", {at.x + 62, at.y + 2}, {130, 110}, 84);
}

struct ShelfSpot {
  Vec2 centre;
  float plankY;
};

// Where the goods stand, plank by plank from the top, each row centred. On a rail they
// hang with their hems on the line.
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

void furniture(Object* panel, const std::string& panelName, const ShelfLayout& l) {
  const pf::Rect& a = l.area;
  switch (l.furniture) {
    case Furniture::WallBoards:
      for (size_t r = 0; r < l.plankTops.size(); ++r) {
        auto& board = deco(panel, panelName + "Board" + std::to_string(r), "mall/shelf_board",
                           {a.x + a.w / 2, l.plankTops[r] + 30}, {a.w, 74});
        stretch(board);
      }
      break;
    case Furniture::ShelfUnit:
      deco(panel, panelName + "Shelf", "mall/shelf", {a.x + a.w / 2, a.y + a.h / 2}, {a.w, a.h});
      break;
    case Furniture::Rail:
      deco(panel, panelName + "Rail", "mall/dress_rail", {a.x + a.w / 2, a.y + a.h / 2}, {a.w, a.h});
      break;
  }
}

// One good on a shelf: a clear hit area whose first child is the held highlight, then
// its picture; a trigger area and the shelf piece of the scene's twin. Its price tag
// hangs on the plank under it and stays there while it moves.
void shelfGood(Object* shelf, const ShelfScreen& s, int index, const Good& g, const ShelfSpot& spot) {
  const std::string name = s.itemName + std::to_string(index);
  const float side = s.layout.side;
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
  ShelfPieceBase& piece = s.addPiece(o);
  piece.index = index;
  piece.enlargingVal = 0.15f;
  piece.category = s.category;
  s.items.push_back(o.ref());
}

// The cart of a shelf: its picture (tagged "Cart", trigger over the basket) and five
// slots that fill in order.
void cartWithSlots(Object* panel, const ShelfScreen& s) {
  const Vec2 at{1540, 650};
  Object& cart = kit::node(panel, s.cartName, at, {660, 502});
  auto& img = cart.Add<pf::Image>(pf::Resources::sprite("mall/cart"));
  img.raycastTarget = false;
  cart.tag = "Cart";
  auto& area = cart.Add<pf::Collider2D>();
  area.size = {560, 380};
  area.offset = {26, -20};
  const Vec2 spots[5] = {{1400, 690}, {1560, 690}, {1720, 690}, {1480, 560}, {1640, 560}};
  for (int k = 0; k < 5; ++k) {
    auto& slotImg = slot(panel, s.slotName + std::to_string(k), spots[k], {150, 150});
    slotImg.object()->SetActive(false);
    s.slots.push_back(slotImg.ref<pf::Image>());
  }
  // The basket's front over what is in it.
  deco(panel, s.cartName + "Front", "mall/cart_front", at, {660, 502});
}

}  // namespace

void wireGoods(const std::vector<Good>& goods, MallController::Pictures& pictures, std::vector<int>& prices) {
  pictures.clear();
  prices.clear();
  for (const Good& g : goods) {
    pictures.push_back(pf::Resources::sprite(g.picture));
    prices.push_back(g.price);
  }
}

void checkListLengths(const char* setup, std::initializer_list<ListLength> lists) {
  for (const ListLength& k : lists)
    if (k.size != k.want)
      pf::log::warn(std::string(setup) + ": " + k.list + " has " + std::to_string(k.size) + " entries, not " +
                    std::to_string(k.want));
}

pf::Object& shelfPanel(pf::Object* parent, const ShelfScreen& s, const std::vector<Good>& goods) {
  Object& panel = kit::screen(parent, s.panelName, s.background);
  ribbon(&panel, s.panelName + "Ribbon", s.title, {960, 104}, {820, 205}, s.ribbonPicture, 68);
  furniture(&panel, s.panelName, s.layout);
  cartWithSlots(&panel, s);
  s.leftText = leftBadge(&panel, s.panelName, s.leftTextName, {1540, 300}).ref<pf::Text>();
  auto spots = shelfSpots(s.count, s.layout);
  for (int k = 0; k < s.count && k < int(spots.size()) && s.first + k < int(goods.size()); ++k)
    shelfGood(&panel, s, s.first + k, goods[size_t(s.first + k)], spots[size_t(k)]);
  return panel;
}

pf::Object& donePanel(pf::Object* parent, MallController& ctrl, const std::string& name,
                      const std::string& buttonName, void (MallController::*op)()) {
  Object& panel = kit::node(parent, name, kit::kCentre, kit::kScreen);
  kit::tapBlocker(&panel, name + "Shade");
  auto& card = deco(&panel, name + "Card", "ui/panel_green", {960, 540}, {900, 640});
  stretch(card);
  deco(&panel, name + "Star", "ui/star", {810, 440}, {280, 280});
  deco(&panel, name + "Check", "ui/check", {1110, 440}, {220, 220});
  pictureButton(&panel, buttonName, {960, 715}, {180, 190}, "ui/icon_next", kit::call(ctrl, op));
  panel.SetActive(false);
  return panel;
}

// The till: the cart's goods on the left (a counter piece over each), the counter with
// the mat on its belt where the goods are put down, the bill area standing on the
// counter (it counts the goods that land in it), and the register at its end.
pf::Object& tillPanel(pf::Object* parent, const TillScreen& t, const std::vector<Good>& goods) {
  Object& panel = kit::screen(parent, t.panelName, t.background);
  ribbon(&panel, t.panelName + "Ribbon", t.title, {960, 104}, {820, 205}, "ui/ribbon_blue", 68);

  // The counter's top is at design y 787-839: things stand on it at y kOnCounter.
  constexpr float kOnCounter = 800;
  deco(&panel, t.prefix + "CounterDesk", "mall/counter", {1270, 880}, {1300, 390});
  deco(&panel, t.prefix + "Register", "mall/cash_register", {1735, kOnCounter - 155}, {360, 326});

  // The drop area is the mat on the belt, tagged with the counter pieces' categroy; a
  // hand on it beckons a few times as the till shows.
  const Vec2 matAt{1040, 790};
  Object& counter = kit::node(&panel, t.prefix + "Counter", matAt, {430, 120});
  counter.Add<pf::Image>(pf::Resources::sprite("mall/counter_mat")).raycastTarget = false;
  counter.tag = "Counter";
  counter.Add<pf::Collider2D>();
  auto& hand = deco(&counter, t.prefix + "CounterHand", "house/hand", {matAt.x, matAt.y - 62}, {110, 110});
  hand.object()->Add<Beckon>();

  // Copies of the checked-out goods start on the mat and travel into the bill area,
  // which counts what lands in it; far from the till slots, so no copy ever covers a
  // good still to drag. A bag is drawn after the copies, so they sink into it; a tray
  // before them, so they lie on it.
  const BillAreaLook& look = t.billArea;
  auto checkoutParent = [&] {
    Object& checkout = kit::node(&panel, t.checkoutParentName, {matAt.x, 770}, {10, 10});
    t.checkoutParent = checkout.ref();
  };
  if (look.copiesSinkIn) checkoutParent();
  Object& area = kit::node(&panel, look.name, {look.x, kOnCounter - look.standsAbove}, look.size);
  area.Add<pf::Image>(pf::Resources::sprite(look.picture)).raycastTarget = false;
  auto& box = area.Add<pf::Collider2D>();
  box.size = look.areaSize;
  box.offset = look.areaOffset;
  t.addBillArea(area);
  if (!look.copiesSinkIn) checkoutParent();

  // Ten goods need a bigger pile than five: three rows, the last four on top.
  const bool ten = t.slots > 5;
  const Vec2 cartAt = ten ? Vec2{470, 600} : Vec2{380, 650};
  const Vec2 cartSize = ten ? Vec2{900, 684} : Vec2{660, 502};
  deco(&panel, t.prefix + "Cart", "mall/cart", cartAt, cartSize);

  // The till slots: the goods of the cart, in rows inside its basket.
  const float side = ten ? 124 : 150;
  std::vector<Vec2> spots;
  if (ten) {
    const float dx = 128;
    for (int k = 0; k < t.slots && k < 10; ++k) {
      const int row = k < 3 ? 0 : k < 6 ? 1 : 2;
      const int inRow = row == 0 ? k : row == 1 ? k - 3 : k - 6;
      const float offset = row == 2 ? float(inRow) - 1.5f : float(inRow) - 1;
      spots.push_back({cartAt.x + 30 + offset * dx, 650.f - 125.f * float(row)});
    }
  } else {
    const Vec2 five[5] = {{250, 680}, {410, 680}, {570, 680}, {330, 555}, {490, 555}};
    for (int k = 0; k < t.slots && k < 5; ++k) spots.push_back(five[k]);
  }
  std::vector<std::pair<Object*, Object*>> made;  // slot, counter piece
  for (int k = 0; k < int(spots.size()); ++k) {
    const std::string n = std::to_string(k);
    auto& item = slot(&panel, t.slotName + n, spots[size_t(k)], {side, side});
    made.push_back({item.object(), nullptr});
  }
  // The basket's front over the goods; a good picked up is drawn over it (the counter
  // piece moves itself and its good to the end of their siblings).
  deco(&panel, t.prefix + "CartFront", "mall/cart_front", cartAt, cartSize);
  for (int k = 0; k < int(made.size()); ++k) {
    Object& item = *made[size_t(k)].first;
    Object& fg = kit::node(&panel, t.handleName + std::to_string(k), spots[size_t(k)], {side, side});
    fg.Add<pf::Image>().color = pf::Color::clear();
    fg.Add<pf::Collider2D>();
    CounterPieceBase& piece = t.addCounterPiece(fg, item);
    piece.index = k;
    piece.enlargingVal = 0.15f;
    piece.categroy = "Counter";
    t.tillSlots.push_back(item.ref());
    t.handles.push_back(fg.ref());
  }

  Object& templates = kit::node(&panel, t.templatesHolder, {matAt.x, 770}, {10, 10});
  templates.SetActive(false);
  for (size_t k = 0; k < goods.size(); ++k) {
    Object& c = kit::node(&templates, t.templateName + std::to_string(k), {matAt.x, 770}, {150, 150});
    c.localPosition = {0, 0, 0};
    c.tag = t.copyTag;
    c.Add<pf::Image>(pf::Resources::sprite(goods[k].picture)).raycastTarget = false;
    c.Add<pf::Collider2D>();
    auto& travel = c.Add<CopyTravel>();
    travel.billArea = area.ref();
    travel.seconds = t.travelSeconds;
    travel.ease = t.travelEase;
    travel.arrivedScale = ten ? 0.5f : 0.6f;
    travel.pileOffset = look.pileOffset;
    travel.pileStep = look.pileStep;
    travel.pileColumns = 5;
    c.SetActive(false);
    t.templates.push_back(c.ref());
  }
  panel.SetActive(false);
  return panel;
}

// The bill on a paper slip and a keypad like the gas station's (no delete-all key): the
// payment display on top, then three columns of keys, all inside the card's face.
pf::Object& billPanel(pf::Object* parent, MallController& ctrl, const BillScreen& b) {
  Object& panel = kit::node(parent, b.panelName, kit::kCentre, kit::kScreen);
  kit::tapBlocker(&panel, b.prefix + "BillShade");
  deco(&panel, b.prefix + "BillSlip", "ui/bill_slip", {540, 560}, {480, 672});
  b.amount = inkLabel(&panel, b.amountName, "$", {540, 590}, {420, 170}, 132).ref<pf::Text>();

  constexpr float kKey = 128, kStep = 142, kMargin = 20, kDisplayH = 120;
  const pf::Rect face{1300 - 296, 173, 592, 734};
  kit::panelAround(&panel, b.prefix + "KeypadCard", "ui/panel", face);
  const float displayY = face.y + kMargin + kDisplayH / 2;
  pf::Text& pay = paymentDisplay(&panel, b.prefix + "PaymentScreen", b.paymentName, {1300, displayY},
                                 {face.w - 2 * kMargin, kDisplayH}, 100);
  b.payment = pay.ref<pf::Text>();

  MallController::BillKeys& keys = b.keys;
  keys.digits.assign(10, {});
  keys.display = pay.object()->parent()->ref();
  const float top = displayY + kDisplayH / 2 + kMargin + kKey / 2;
  const float xs[3] = {1300 - kStep, 1300, 1300 + kStep};
  const float ys[4] = {top, top + kStep, top + 2 * kStep, top + 3 * kStep};
  auto digit = [&](int d, pf::Vec2 at) {
    pf::Button& key = keypadKey(&panel, b.digitName + std::to_string(d), at, {kKey, kKey}, "ui/key",
                                std::to_string(d), kit::call(ctrl, b.digit, d));
    keys.digits[size_t(d)] = key.object()->ref();
  };
  for (int d = 1; d <= 9; ++d) digit(d, {xs[(d - 1) % 3], ys[(d - 1) / 3]});
  digit(0, {xs[1], ys[3]});
  keys.erase = pictureButton(&panel, b.deleteName, {xs[0], ys[3]}, {kKey, kKey * 1.06f}, "ui/icon_delete",
                             kit::call(ctrl, b.erase))
                   .object()
                   ->ref();
  keys.confirm = pictureButton(&panel, b.confirmName, {xs[2], ys[3]}, {kKey, kKey * 1.06f}, "ui/icon_ok",
                               kit::call(ctrl, b.confirm))
                     .object()
                     ->ref();
  keys.pulses = kit::pulseInTurn(&panel, b.prefix + "BillPulses").ref<PulseInTurn>();
  panel.SetActive(false);
  return panel;
}

}  // namespace mallsetup
