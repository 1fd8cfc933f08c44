// The cashier, scene "DressCounter". Drawing order inside the screen "CashierScreen":
// the shop, the customer's order on the back wall, the receipt spike, the till with its
// display and keys, the slip in the printer's slot, the drawer with its three
// compartments, the parcel, the nine money pieces on their mat, the pointing hands, the
// home arrow and the spoken guide; then the loading panel, the end panel over it and
// the end's celebration. The counter itself sits on an object of its own.
#include "dresscounter/cash_counter.h"
#include "dresscounter/cash_counter_trigger_handler.h"
#include "dresscounter/put_coins.h"
#include "dresscounter/tap_to_place.h"
#include "house/drag_chalk.h"
#include "platform/physics/physics.h"
#include "scenes/dresscounter/dresscounter_setup.h"
#include "scenes/mall/mall_art.h"
#include "scenes/screen_kit.h"

namespace dresssetup {

namespace {

using pf::Object;
using pf::Vec2;
using pf::Vec3;

// The till: its top-left corner at (90, 222); the key panel holds the 3 x 4 block of
// 140 x 120 keys at x 120..560, y 380..880.
constexpr Vec2 kTillAt{340, 567}, kTillSize{500, 690};
constexpr Vec2 kDisplayAt{340, 316}, kDisplaySize{380, 70};
constexpr float kKeyX[] = {190, 340, 490};
constexpr float kKeyY[] = {440, 567, 693, 820};
constexpr Vec2 kKeySize{140, 120};
// The slip hangs from an anchor over the printer's slot (y 245): at the logic's local y
// 25 and full height it stands up out of the slot; before that it is a stub in it.
constexpr Vec2 kSlipAnchor{340, 112.5f};
constexpr float kSlipStubY = 122.5f;
constexpr Vec2 kSlipSize{160, 20};
constexpr Vec2 kSpikeAt{640, 180}, kSpikeSize{140, 220};
constexpr Vec2 kDrawerAt{960, 730}, kDrawerSize{680, 400};
constexpr Vec2 kTraySize{190, 160};
constexpr Vec2 kPackageAt{1150, 230}, kPackageSize{200, 200};
constexpr float kPieceX[] = {1400, 1580, 1760};
constexpr Vec2 kOrderAt{1750, 95}, kOrderSize{220, 190};
constexpr Vec2 kDressIconAt{1750, 85}, kDressIconSize{120, 120};
constexpr Vec2 kPriceAt{1560, 90}, kPriceSize{200, 133};
// A price to copy: the guide points at its digits in turn (any three digits open the
// drawer, as the till takes whatever is typed).
constexpr const char* kPrice = "125";

struct Money {
  const char* name;  // the pieces are name1..name3; the tray's copies carry the same names
  const char* tag;
  const char* picture;
  const char* tray;
  const char* trayPicture;
  Vec2 size;
  float rowY;
  const char* prompt;  // the guide's step for this kind
};
// The trays in the drawer's child order: its compartments 0, 1 and 2.
const Money kMoney[] = {
    {"Cash", "Cash", "dresscounter/banknote", "CashTray", "dresscounter/tray_cash", {220, 130}, 260, "counter_money"},
    {"Silver", "SilverCoin", "dresscounter/coin_silver", "SilverTray", "dresscounter/tray_silver", {130, 130}, 440,
     "counter_silver"},
    {"Gold", "GoldCoin", "dresscounter/coin_gold", "GoldTray", "dresscounter/tray_gold", {130, 130}, 600,
     "counter_gold"},
};
// Where each kind's three copies lie in its compartment, from its centre.
constexpr Vec2 kCopyOffset[] = {{-22, -26}, {0, 0}, {22, 26}};

pf::Collider2D& area(Object& o) { return o.Add<pf::Collider2D>(); }

Object& hand(Object& parent, const std::string& name, const std::string& picture, Vec2 at) {
  Object& h = *art(&parent, name, picture, at, {120, 120}).object();
  return h;
}

}  // namespace

void buildDressCounter(pf::Scene&) {
  Object& counterObject = kit::node(nullptr, "CashCounter", {0, 0}, {0, 0});
  CashCounter& c = counterObject.Add<CashCounter>();
  Object& screen = kit::screen(nullptr, "CashierScreen", "dresscounter/shop");

  // The customer's order on the back wall: the dress she buys and its price.
  art(&screen, "OrderCard", "dresscounter/order_card", kOrderAt, kOrderSize);
  pf::Image& icon = art(&screen, "DressIcon", "OriginalDresses/Default", kDressIconAt, kDressIconSize);
  c.DressIcon = icon.ref<pf::Image>();
  art(&screen, "PriceTag", "ui/price_tag", kPriceAt, kPriceSize);
  mallsetup::inkLabel(&screen, "PriceTagText", kPrice, {kPriceAt.x + 26, kPriceAt.y + 6}, {110, 70}, 52);

  Object& spike = *art(&screen, "SlipDrop", "dresscounter/spike", kSpikeAt, kSpikeSize).object();
  spike.tag = "Receipt";
  area(spike);
  spike.Add<CashCounterTriggerHandler>();

  // The till: display and keys.
  art(&screen, "Till", "dresscounter/till", kTillAt, kTillSize);
  pf::Text& typed = kit::label(&screen, "RandomText", "", kDisplayAt, kDisplaySize, 56, style::kInk);
  typed.outline = 0;
  typed.SetEnabled(false);  // the display below shows it, cut to what fits
  c.RandomText = typed.ref<pf::Text>();
  pf::Text& shown = kit::label(typed.object(), "RandomTextShown", "", kDisplayAt, kDisplaySize, 56, style::kInk);
  shown.outline = 0;
  c.display = shown.ref<pf::Text>();
  for (int d = 1; d <= 9; ++d)
    mallsetup::keypadKey(&screen, "ButtonCount" + std::to_string(d), {kKeyX[(d - 1) % 3], kKeyY[(d - 1) / 3]}, kKeySize,
                         "ui/key", std::to_string(d), kit::call(c, &CashCounter::ButtonCount, d));
  mallsetup::keypadKey(&screen, "ButtonCount0", {kKeyX[1], kKeyY[3]}, kKeySize, "ui/key", "0",
                       kit::call(c, &CashCounter::ButtonCount, 0));

  // The slip, waiting in the printer's slot; the spike is where it goes.
  Object& anchor = kit::node(&screen, "SlipSlot", kSlipAnchor, {0, 0});
  Object& slip = *kit::picture(&anchor, "Slip", "dresscounter/slip", {kSlipAnchor.x, kSlipAnchor.y + kSlipStubY}, kSlipSize)
                      .object();
  slip.Get<pf::Image>()->preserveAspect = false;
  area(slip);
  slip.Add<DragChalk>();
  slip.Add<TapToPlace>().goal = spike.ref();
  slip.SetActive(false);
  c.Slip = slip.ref();

  // The drawer and its compartments, each holding hidden copies of its money.
  Object& drawer = *art(&screen, "Galla", "dresscounter/drawer", kDrawerAt, kDrawerSize).object();
  for (size_t k = 0; k < std::size(kMoney); ++k) {
    const Money& m = kMoney[k];
    Vec3 local = CashCounter::kCompartments[k];
    Vec2 at{kDrawerAt.x + local.x, kDrawerAt.y + local.y};
    Object& tray = *art(&drawer, m.tray, m.trayPicture, at, kTraySize).object();
    tray.tag = m.tag;
    area(tray);
    tray.Add<CashCounterTriggerHandler>();
    for (int i = 0; i < 3; ++i) {
      Vec2 size = m.size * 0.62f;
      art(&tray, m.name + std::to_string(i + 1), m.picture, {at.x + kCopyOffset[i].x, at.y + kCopyOffset[i].y}, size)
          .object()
          ->SetActive(false);
    }
  }
  static_assert(std::size(kMoney) == std::size(CashCounter::kCompartments), "the drawer places three compartments");
  drawer.SetActive(false);
  c.Galla = drawer.ref();

  Object& parcel = *kit::picture(&screen, "Package", "dresscounter/package", kPackageAt, kPackageSize).object();
  parcel.Add<DragChalk>();
  parcel.Add<TapToPlace>();  // no goal: a tap makes it hop
  c.Package = parcel.ref();

  std::vector<pf::Ref<Object>> pieces;
  for (const Money& m : kMoney)
    for (int i = 0; i < 3; ++i) {
      Object& p = *kit::picture(&screen, m.name + std::to_string(i + 1), m.picture, {kPieceX[i], m.rowY}, m.size).object();
      p.tag = m.tag;
      area(p);
      p.Add<PutCoins>();
      pieces.push_back(p.ref());
    }

  // The pointing hands and where each swings to: at the keypad, from the money to the
  // drawer, from the slip to the spike, at the parcel.
  Object& machineHand = hand(screen, "MachineHand", "house/hand", {640, 520});
  machineHand.localRotation = 90;  // pointing left, at the keys
  c.MachineHand = machineHand.ref();
  c.MachineHandPosition = machineHand.localPosition + Vec3{-40, 0, 0};
  Object& cashHand = hand(screen, "CashHand", "house/hand", {1480, 340});
  cashHand.SetActive(false);
  c.CashHand = cashHand.ref();
  // Down onto the notes' compartment in the middle of the drawer.
  c.CashHandPosition = cashHand.localPosition + Vec3{953 - 1480, 690 - 340, 0};
  Object& slipHand = hand(screen, "SlipHand", "house/hand", {450, 150});
  slipHand.localRotation = -90;  // pointing right, at the spike
  slipHand.SetActive(false);      // the slip's own hand, shown with the slip
  c.SlipHand = slipHand.ref();
  c.SlipHandPosition = slipHand.localPosition + Vec3{90, 0, 0};
  Object& packageHand = hand(screen, "PackageHand", "house/hand", {kPackageAt.x, kPackageAt.y - 140});
  packageHand.SetActive(false);  // nothing shows it: the parcel has no goal
  c.PackageHand = packageHand.ref();
  c.PackageHandPosition = packageHand.localPosition + Vec3{0, 30, 0};

  // Its bouncing star peeks over the end panel like one of the panel's own.
  pf::Ref<Object> loading = kit::loadingPanel(nullptr, "loadingPanel", "deco/star").ref();
  c.loadingPanel = loading;
  kit::homeArrow(&screen, [loading] { dresscounter::goHome(loading); });

  // The end panel, over the loading panel.
  Object& end = kit::node(nullptr, "EndScreenPanel", kit::kCentre, {900, 640});
  end.Add<pf::Image>(pf::Resources::sprite("dresscounter/end_frame")).preserveAspect = false;
  pf::Text& fifty = kit::label(&end, "EndScreenPanelReward", "+50", {1150, 560}, {400, 200}, 150, style::kYellow);
  end.localScale = {0, 0, 0};
  end.SetActive(false);
  c.EndScreenPanel = end.ref();
  Celebration& reward = kit::celebration(nullptr, "endCelebration", {960, 560});

  // The guide: type the price, put each kind of money in its compartment, give the
  // receipt; the celebration and praise when the level is done.
  auto counter = c.ref<CashCounter>();
  std::vector<ScreenGuide::Step> steps;
  ScreenGuide::Step type;
  type.prompt = "counter_type_price";
  type.pointAt = [counter]() -> Object* {
    const CashCounter* cc = counter.get();
    if (!cc) return nullptr;
    return pf::Engine::get().Find("ButtonCount" + std::string(1, kPrice[cc->counter % 3]));
  };
  type.done = [counter] { return counter && counter->drawerOpen(); };
  steps.push_back(type);
  for (size_t k = 0; k < std::size(kMoney); ++k) {
    ScreenGuide::Step put;
    put.prompt = kMoney[k].prompt;
    std::vector<pf::Ref<Object>> kind(pieces.begin() + long(3 * k), pieces.begin() + long(3 * k + 3));
    put.pointAt = [kind]() -> Object* {
      for (auto& p : kind)
        if (Object* o = p.get(); o && o->activeInHierarchy())
          if (auto* pc = o->Get<PutCoins>(); pc && pc->enabled()) return o;
      return nullptr;
    };
    put.goal = drawer.child(k)->ref();
    put.done = [kind] {
      for (auto& p : kind)
        if (Object* o = p.get(); o && o->activeInHierarchy()) return false;
      return true;
    };
    steps.push_back(put);
  }
  ScreenGuide::Step give;
  give.prompt = "counter_receipt";
  give.hint = slip.ref();
  give.goal = spike.ref();
  give.done = [counter] { return counter && counter->levelDone(); };
  auto cel = reward.ref<Celebration>();
  auto coins = fifty.object()->ref();  // the panel's own scale is the logic's
  give.then = [cel, coins] {
    if (auto* r = cel.get()) r->play(coins.get(), 1.5f);
    dresscounter::say("well_done");
  };
  steps.push_back(give);
  kit::screenGuide(&screen, "cashierGuide", steps);
}

}  // namespace dresssetup
