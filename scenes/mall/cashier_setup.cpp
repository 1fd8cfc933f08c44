// Cashier mode's panels under the supermarket root (second scene: the dress cashier),
// in drawing order: the tagging phase (a belt the whole screen wide, the weighing
// machine, the tag printer, the tray at the belt's end and the icon row), the till phase
// (the counter, the till with its display and keys, the bag that fills) and the
// calculator with the bill. Six kinds of goods in both scenes: food in the first,
// dresses in the second.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mall/pieces/cashier_pieces.h"
#include "mall/pieces/play_on_show.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "scenes/kit.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"
#include "scenes/mall/shop_setup.h"
#include "scenes/screen_kit.h"
#include "shell/screen/beckon.h"

namespace mallsetup {
namespace {

using pf::Object;
using pf::Vec2;
using pf::Vec3;

const std::vector<std::string> kFood = {"grocery/apple", "grocery/banana", "grocery/bread",
                                        "grocery/milk",  "grocery/cheese", "grocery/carrot"};
const std::vector<std::string> kDresses = {"dresses/dress_pink",   "dresses/dress_blue",  "dresses/dress_yellow",
                                           "dresses/dress_purple", "dresses/dress_green", "dresses/dress_red"};

constexpr float kGood = 200;  // side of a good on the belt, the machine and the till

// ---- tagging phase -----------------------------------------------------------------
constexpr Vec2 kArrived{300, 515};   // where an arriving good comes to rest on the belt
constexpr Vec2 kScale{820, 520};     // the weighing machine; its plate top is at y 420
constexpr Vec2 kOnScale{820, 340};   // the good lying on the plate
constexpr Vec2 kPrinter{1330, 450};  // the tag printer; its slot is at y 527
constexpr Vec2 kTag{1330, 585};      // the printed tag, hanging out of the slot
constexpr Vec2 kBeltEnd{1760, 590};  // the tray at the belt's end
constexpr float kIconRow = 860;

// ---- till phase --------------------------------------------------------------------
constexpr Vec2 kWaiting{300, 660};  // the good waiting beside the till, on the counter's belt
constexpr Vec2 kOnTill{700, 660};   // the good lying at the till
constexpr Vec2 kBag{1720, 630};  // standing on the counter's right end

Vec3 local(Object& panel, Vec2 at) { return Vec3{at.x, at.y, 0} - panel.position(); }

// An animator with one state that carries its object from `from` to where the scene put
// it (or on to `to`), easing out, with an optional hop over the way.
void journey(Object& o, const std::string& state, float seconds, Vec3 from, Vec3 to, float hop) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->name = o.name + state;
  pf::AnimationClip clip;
  clip.name = state;
  clip.length = seconds;
  clip.sample = [from, to, hop, seconds](Object& obj, float t) {
    const float k = std::min(1.f, std::max(0.f, t / seconds));
    const float e = pf::Evaluate(pf::Ease::OutQuad, k);
    Vec3 p = from + (to - from) * e;
    p.y -= hop * std::sin(3.14159265f * k);
    obj.localPosition = p;
  };
  ctrl->clips.push_back(std::move(clip));
  o.Add<pf::Animator>().runtimeAnimatorController = ctrl;
  o.Add<PlayOnShow>().state = state;
}

// A good: its picture, a trigger area (smaller than the picture when `area` is given)
// and its tag; hidden.
Object& good(Object* panel, const std::string& name, const std::string& picture, Vec2 at, const char* tag,
             Vec2 area = {0, 0}) {
  auto& img = kit::picture(panel, name, picture, at, {kGood, kGood});
  Object& o = *img.object();
  o.tag = tag;
  o.Add<pf::Collider2D>().size = area;
  o.SetActive(false);
  return o;
}

// A tag stuck on a good's corner (decoration).
void stuckTag(Object& g, Vec2 at) {
  auto& t = deco(&g, g.name + "Tag", "ui/price_tag", {at.x + 62, at.y + 72}, {120, 80});
  t.object()->localRotation = -12;
}

// A box trigger area tagged `tag`, on `o`.
pf::Collider2D& dropArea(Object& o, const char* tag, Vec2 size = {0, 0}, Vec2 offset = {0, 0}) {
  o.tag = tag;
  auto& box = o.Add<pf::Collider2D>();
  box.size = size;
  box.offset = offset;
  return box;
}

template <class Piece>
Piece& cashierPiece(Object& o, int index) {
  auto& p = o.Add<Piece>();
  p.index = index;
  p.enlargingVal = 0.1f;
  return p;
}

template <class Piece, class Card, class Id>
void buildTagging(MallBuild& b, Object& store, const std::vector<std::string>& goods) {
  MallController& c = b.ctrl;
  Object& panel = mallsetup::panel(&store, "ModeCashierPanel");
  c.ModeCashierPanel = panel.ref();
  ribbon(&panel, "CashierRibbon", b.second ? "Dress Cashier" : "Be the Cashier", {960, 104}, {820, 205},
         "ui/ribbon_blue", 68);
  deco(&panel, "CashierBelt", "mall/belt", {960, 700}, {1920, 240});

  // The weighing machine takes the arriving good anywhere over its plate and body.
  auto& scale = deco(&panel, "CashierScale", "mall/weigh_scale", kScale, {476, 340});
  dropArea(*scale.object(), "Machine", {440, 300});
  // Its weigh button sits on the display and lights up while a good is weighed.
  kit::ButtonSpec display = kit::pictureLook("ui/key_green");
  display.caption = "kg";
  display.fontSize = 56;
  pf::Button& weigh =
      kit::makeButton(&panel, "weightMachine0", {kScale.x, kScale.y + 68}, {240, 124}, display, nullptr);
  c.weightMachine = {weigh.ref<pf::Button>()};

  // The tag printer's area is switched, never dropped on.
  auto& printer = deco(&panel, "tagMachineObj", "mall/tag_printer", kPrinter, {396, 330});
  dropArea(*printer.object(), "TagMachine");
  c.tagMachineObj = printer.object()->ref();

  for (auto* list : {&c.groceryM2Items, &c.machineItems, &c.taggedItems}) list->clear();
  c.machineIcons.clear();
  for (size_t k = 0; k < goods.size(); ++k) {
    const std::string n = std::to_string(k);
    // Arrives along the belt from the left (1 s) and comes to rest clear of the machine.
    Object& arriving = good(&panel, "groceryM2Items" + n, goods[k], kArrived, "Arriving");
    cashierPiece<Piece>(arriving, int(k));
    journey(arriving, "Arrive", 1.0f, local(panel, {0, kArrived.y}), arriving.localPosition, 0);
    c.groceryM2Items.push_back(arriving.ref());

    Object& weighed = good(&panel, "machineItems" + n, goods[k], kOnScale, "Item");
    weighed.Add<Id>().id = int(k);
    c.machineItems.push_back(weighed.ref());

    // Tagged, it hops off the machine and along the belt into the tray (1.5 s), whose
    // small area in the middle it reaches only at the end.
    Object& tagged = good(&panel, "taggedItems" + n, goods[k], kOnScale, "Tagged", {80, 80});
    stuckTag(tagged, kOnScale);
    tagged.Add<Id>().id = int(k);
    journey(tagged, "Travel", 1.5f, tagged.localPosition, local(panel, {kBeltEnd.x, kBeltEnd.y - 20}), 160);
    c.taggedItems.push_back(tagged.ref());

    c.machineIcons.push_back(pf::Resources::sprite(goods[k]));
  }
  auto& tray = deco(&panel, "CashierBeltEnd", "mall/bill_tray", kBeltEnd, {300, 157});
  dropArea(*tray.object(), "End", {110, 50});

  // The icon row under the machine: a plate each, the icon in its first child. The
  // controller gives them their icons and actions.
  c.machineLocations.clear();
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{kScale.x + 210.f * float(i - 1), kIconRow};
    pf::Button& btn =
        pictureButton(&panel, "machineLocations" + std::to_string(i), at, {210, 222}, "ui/round_blue", nullptr);
    deco(btn.object(), "machineLocations" + std::to_string(i) + "Icon", goods[size_t(i)], {at.x, at.y - 6}, {160, 160});
    btn.object()->SetActive(false);
    c.machineLocations.push_back(btn.ref<pf::Button>());
  }

  // The price tag: a clear hit area over its two faces, printed and carried.
  Object& tag = kit::node(&panel, "PriceTag", kTag, {220, 147});
  auto& hit = tag.Add<pf::Image>();
  hit.color = pf::Color::clear();
  deco(&tag, "PriceTagPrinted", "ui/price_tag", kTag, {220, 147});
  auto& carried = deco(&tag, "PriceTagCarried", "ui/price_tag", kTag, {240, 160});
  carried.object()->localRotation = -14;
  carried.SetEnabled(false);
  tag.Add<pf::Collider2D>();
  auto& card = tag.Add<Card>();
  card.enlargingVal = 0.1f;
  tag.SetActive(false);
  c.priceTag = hit.ref<pf::Image>();

  panel.SetActive(false);
}

template <class Piece>
void buildTill(MallBuild& b, Object& store, const std::vector<std::string>& goods) {
  MallController& c = b.ctrl;
  Object& panel = mallsetup::panel(&store, "CheckoutPanel");
  c.CheckoutPanel = panel.ref();
  ribbon(&panel, "CashierTillRibbon", b.second ? "Dress Till" : "Till", {960, 104}, {820, 205}, "ui/ribbon_blue", 68);
  // The counter runs under the till and the bag, so both stand on it.
  deco(&panel, "CashierCounter", "mall/counter", {975, 860}, {1830, 420}).preserveAspect = false;

  // The till's mat on the belt, where the good is put down; a hand beside it beckons a
  // few times as the till shows. The drop area is where the good lies on the mat.
  constexpr Vec2 kMat{kOnTill.x, kOnTill.y + 108};
  auto& mat = deco(&panel, "cashMachineObj", "mall/counter_mat", kMat, {360, 98});
  dropArea(*mat.object(), "Checkout", {300, 150}, {0, kOnTill.y + 50 - kMat.y});
  deco(mat.object(), "cashMachineHand", "house/hand", {kMat.x - 190, kMat.y - 50}, {100, 100})
      .object()
      ->Add<Beckon>();
  c.cashMachineObj = mat.object()->ref();

  for (auto* list : {&c.list2Items, &c.checkoutItems, &c.shoppedItems}) list->clear();
  for (size_t k = 0; k < goods.size(); ++k) {
    const std::string n = std::to_string(k);
    Object& waiting = good(&panel, "list2Items" + n, goods[k], kWaiting, "Waiting");
    stuckTag(waiting, kWaiting);
    cashierPiece<Piece>(waiting, int(k));
    journey(waiting, "Arrive", 1.0f, local(panel, {0, kWaiting.y}), waiting.localPosition, 0);
    c.list2Items.push_back(waiting.ref());

    // At the till its tag waits for the price; the label is its only text.
    Object& atTill = good(&panel, "checkoutItems" + n, goods[k], kOnTill, "AtTill");
    auto& t = deco(&atTill, "checkoutItems" + n + "Tag", "ui/price_tag", {kOnTill.x + 70, kOnTill.y + 80}, {165, 110});
    t.object()->localRotation = -8;
    inkLabel(t.object(), "itemAmount", "", {kOnTill.x + 80, kOnTill.y + 80}, {100, 70}, 42);
    cashierPiece<Piece>(atTill, int(k)).SetEnabled(false);
    c.checkoutItems.push_back(atTill.ref());
  }

  // The till: a display over eleven keys (digits and the total).
  kit::card(&panel, "CashierTillBody", {1240, 590}, {500, 760}, pf::Color::hex(0xf27db3), 48).raycastTarget = false;
  pf::Text& display = paymentDisplay(&panel, "CashierTillScreen", "checkoutAmount", {1240, 300}, {420, 130}, 96);
  display.setText("");
  display.object()->SetActive(false);
  c.checkoutAmount = display.ref<pf::Text>();
  c.cashMachine.clear();
  std::vector<pf::Ref<pf::Button>> keys(11);
  const float xs[3] = {1100, 1240, 1380};
  const float ys[4] = {450, 590, 730, 870};
  for (int d = 1; d <= 9; ++d)
    keys[size_t(d)] = keypadKey(&panel, "cashMachine" + std::to_string(d), {xs[(d - 1) % 3], ys[(d - 1) / 3]},
                                {130, 130}, "ui/key", std::to_string(d), kit::call(c, &MallController::SetAmount, d))
                          .ref<pf::Button>();
  keys[0] = keypadKey(&panel, "cashMachine0", {(xs[0] + xs[1]) / 2, ys[3]}, {270, 130}, "ui/key", "0",
                      kit::call(c, &MallController::SetAmount, 0))
                .ref<pf::Button>();
  keys[10] = pictureButton(&panel, "cashMachine10", {xs[2], ys[3]}, {130, 138}, "ui/icon_ok",
                           kit::call(c, &MallController::Total))
                 .ref<pf::Button>();
  for (auto& k : keys) {
    if (pf::Button* btn = k.get()) btn->interactable = false;
    c.cashMachine.push_back(k);
  }

  // The bag: what is bagged stands in its mouth, drawn behind its front.
  const Vec2 inBag[6] = {{1615, 480}, {1685, 465}, {1755, 465}, {1825, 480}, {1650, 530}, {1790, 530}};
  for (size_t k = 0; k < goods.size(); ++k) {
    auto& img = kit::picture(&panel, "shoppedItems" + std::to_string(k), goods[k], inBag[k % 6], {130, 130});
    img.raycastTarget = false;
    img.object()->tag = "Bagged";
    img.object()->SetActive(false);
    c.shoppedItems.push_back(img.object()->ref());
  }
  auto& bag = deco(&panel, "bag", "mall/paper_bag", kBag, {300, 360});
  dropArea(*bag.object(), "Bag", {300, 320}, {0, 20}).SetEnabled(false);
  c.bag = bag.object()->ref();

  panel.SetActive(false);
}

void buildCalculator(MallBuild& b, Object& store) {
  MallController& c = b.ctrl;
  BillScreen bill{.panelName = "calculatorPanel",
                  .prefix = "cashier",
                  .amountName = "amountText_C",
                  .paymentName = "payText_C",
                  .digitName = "CalculateCashierBill",
                  .deleteName = "ClearAmount_C",
                  .confirmName = "EndOfCashierStore",
                  .digit = &MallController::CalculateCashierBill,
                  .erase = &MallController::ClearAmount_C,
                  .confirm = &MallController::EndOfCashierStore,
                  .amount = c.amountText_C,
                  .payment = c.payText_C,
                  .keys = c.cashierBillKeys};
  Object& calc = billPanel(&store, c, bill);
  c.calculatorPanel = calc.ref();

  // Stars over the paid bill.
  c.cashierCelebration = kit::celebration(&calc, "cashierCelebration", {560, 560}).ref<Celebration>();
}

// Six kinds in every kind list, three icon buttons, eleven till keys.
void checkCashierLengths(const MallController& c) {
  const size_t kinds = c.groceryM2Items.size();
  checkListLengths("cashier setup", {{"machineItems", c.machineItems.size(), kinds},
                                     {"machineIcons", c.machineIcons.size(), kinds},
                                     {"taggedItems", c.taggedItems.size(), kinds},
                                     {"list2Items", c.list2Items.size(), kinds},
                                     {"checkoutItems", c.checkoutItems.size(), kinds},
                                     {"shoppedItems", c.shoppedItems.size(), kinds},
                                     {"machineLocations", c.machineLocations.size(), 3},
                                     {"cashMachine", c.cashMachine.size(), 11}});
  if (kinds < 3) pf::log::warn("cashier setup: the icon buttons need at least 3 kinds of goods");
  // Three-digit prices for more than ten goods would make a bill of five digits, more
  // than the calculator takes.
  if (c.super_items > 10) pf::log::warn("cashier setup: more than 10 goods a visit");
}

template <class Piece, class Card, class Id>
void build(MallBuild& b, Object& store) {
  const std::vector<std::string>& goods = b.second ? kDresses : kFood;
  buildTagging<Piece, Card, Id>(b, store, goods);
  buildTill<Piece>(b, store, goods);
  buildCalculator(b, store);
  checkCashierLengths(b.ctrl);
}

}  // namespace

void buildCashierMode(MallBuild& b, pf::Object& store) {
  if (b.second)
    build<DragMode2s, DragCards, MyIDs>(b, store);
  else
    build<DragMode2, DragCard, MyID>(b, store);
}

}  // namespace mallsetup
