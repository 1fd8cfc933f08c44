// The candy shop (first mall scene) and the bag-and-shoe shop that takes its place in
// the second: shelf to cart, cart to till, till to counter, the bill and its keypad.
// What differs between the two scenes comes from MallTraits; every index read from a
// list is checked against that list first and a bad one is logged and skipped.
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/shelf_piece.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"

namespace {
constexpr double kDonePanelDelay = 2;    // cart full -> done panel
constexpr double kTillLoading = 4;       // done panel -> till, and bags -> shoes
constexpr double kRedFlash = 0.5;        // refused keypad input
constexpr double kPaidLoadingPanel = 2.3;
constexpr double kPaidClose = 4;
constexpr int kShoesPerVisit = 5;         // second scene: items - 5 bags, then the shoes
constexpr char kDoneLine[] = "*******YOU R DONE FOR THE DAY*****";

ShelfPieceBase* shelfPiece(const pf::Ref<pf::Object>& o) {
  pf::Object* x = o.get();
  return x ? x->Get<ShelfPieceBase>() : nullptr;
}

pf::Text* textOf(const pf::Ref<pf::Text>& t) { return t.get(); }

// A slot filled with a good: its picture, shown with a small pop so the child sees
// which slot took it.
void fillSlot(pf::Image& slot, const pf::SpriteRef& picture) {
  slot.setSprite(picture);
  pf::Object& o = *slot.object();
  o.SetActive(true);
  pf::tween::Kill(o);
  o.localScale = {0.4f, 0.4f, 1};
  pf::tween::Scale(o, {1, 1, 1}, 0.25f)->SetEase(pf::Ease::OutBack);
}

void emptySlot(const pf::Ref<pf::Image>& r) {
  pf::Image* img = r.get();
  if (!img) return;
  pf::tween::Kill(*img->object());
  img->object()->localScale = {1, 1, 1};
  img->setSprite(nullptr);
  img->object()->SetActive(false);
}
}  // namespace

// ---- shelf ---------------------------------------------------------------------

void MallController::setCandyDragging(bool on, ShelfGoods which) {
  for (auto& item : candyShopItems) {
    ShelfPieceBase* p = shelfPiece(item);
    if (!p) continue;
    const bool shoe = p->category == "Shoe";
    if (which == ShelfGoods::Shoes && !shoe) continue;
    if (which == ShelfGoods::NotShoes && shoe) continue;
    p->SetEnabled(on);
  }
}

void MallController::ResetCandyShop() {
  if (traits_.secondScene) statics_.shoppingState = "Bags";
  itemsLeft_C = items;
  setText(C_leftItemsText, std::to_string(itemsLeft_C));
  candy_count = 0;
  statics_.candy_sum = 0;
  setCandyDragging(true, ShelfGoods::All);
  // A good switched off while held leaves its shelf hidden: a new visit starts full.
  for (auto& item : candyShopItems) show(item, true);

  show(cashierPanel, false);
  show(candyBillPanel, false);
  setText(candy_payment, "$");
  setText(candy_amount, "$");
  if (auto* t = textOf(candy_payment)) t->color = pf::Color::white();
  candyPaid_ = false;
  ++candyFlash_;  // a flash of the last visit must not touch this one

  if (auto* parent = candycheckoutParent.get())
    for (size_t i = parent->childCount(); i-- > 0;) pf::Destroy(parent->child(i));

  for (auto& slot : candyCollectedItems) show(slot, true);
  for (auto& fg : candyCollectedFG) show(fg, true);

  show(C_donePanel, false);
  Constants::complete = false;
  show(cashierPanel, false);
  show(C_loadingPanel, false);

  for (size_t i = cart.size(); i-- > 0;) emptySlot(cart[i]);
  if (traits_.secondScene) {
    for (size_t i = shoeCart.size(); i-- > 0;) emptySlot(shoeCart[i]);
    statics_.shoeCartIndex = 0;
  }
  statics_.cartIndex = 0;
  if (candyImagesIndexes.size() < size_t(std::max(0, items))) candyImagesIndexes.resize(size_t(items), 0);
  say("fill_cart");
}

void MallController::CandyBill(int i) {
  if (!inRange("candyPrices", i, candyPrices.size())) return;
  statics_.candy_sum += candyPrices[size_t(i)];
}

void MallController::finishCandyShelf(bool logDone) {
  Constants::complete = true;
  if (logDone) pf::log::info(kDoneLine);
  setCandyDragging(false, ShelfGoods::All);
  StartCoroutine(asyncCandywait(visit_));
}

// One good picked from a shelf: into the next slot of its cart and the next till slot.
// The candy cart (bags in the second scene) fills in step with the till slots; the shoe
// cart counts its own slots (`ownSlots`) while the till slots go on after the bags.
void MallController::pickIntoCart(int i, const Images& slots, const char* slotsName, int* ownSlots, int capacity,
                                  const pf::Ref<pf::Text>& leftText, bool logDone) {
  int& cartIndex = statics_.cartIndex;
  pf::log::info(std::to_string(cartIndex));
  int& filled = ownSlots ? *ownSlots : cartIndex;
  if (filled >= capacity) return;  // a full cart takes nothing more
  if (!inRange("candyShopimages", i, candyShopimages.size()) || !inRange("candyPrices", i, candyPrices.size()) ||
      !inRange(slotsName, filled, slots.size()) ||
      !inRange("candyCollectedItems", cartIndex, candyCollectedItems.size()) ||
      !inRange("candyImagesIndexes", cartIndex, candyImagesIndexes.size()))
    return;

  play(Constants::CART_SOUND);
  itemsLeft_C -= 1;
  setText(leftText, std::to_string(itemsLeft_C));
  const pf::SpriteRef& picture = candyShopimages[size_t(i)];
  if (auto* slot = slots[size_t(filled)].get()) fillSlot(*slot, picture);
  if (auto* till = candyCollectedItems[size_t(cartIndex)].get())
    if (auto* img = till->Get<pf::Image>()) img->setSprite(picture);
  CandyBill(i);
  candyImagesIndexes[size_t(cartIndex)] = i;
  if (ownSlots) *ownSlots += 1;
  cartIndex += 1;

  // Only an accepted pick can finish the shelf, so a stray drop during the hand-over
  // to the shoes never finishes the bags a second time.
  if (filled == capacity && !Constants::complete) finishCandyShelf(logDone);
}

// Second scene: the first items - 5 picks are bags; the shoes follow on their shelf.
void MallController::GetCandy(int i) {
  pickIntoCart(i, cart, "cart", nullptr, traits_.secondScene ? items - kShoesPerVisit : items, C_leftItemsText,
               !traits_.secondScene);
}

void MallController::GetShoe(int i) {
  pickIntoCart(i, shoeCart, "shoeCart", &statics_.shoeCartIndex, items - kShoesPerVisit, C_shoeLeftItemsText, true);
}

void MallController::DeactivateCandies(int c) { showAllBut(candyShopItems, c, false); }
void MallController::ActivateCandies(int c) { showAllBut(candyShopItems, c, true); }

pf::Task MallController::asyncCandywait(int visit) {
  co_await pf::WaitRealtime(kDonePanelDelay);
  if (!current(visit)) co_return;
  play(Constants::DONE_SOUND);
  show(C_donePanel, true);
  // In the bag phase the done panel leads to the shoe shelf, not yet to the till.
  if (!traits_.secondScene || statics_.shoppingState == "Shoes") say("to_till");
}

// ---- done panel, shoe shelf, till -------------------------------------------------

void MallController::C_Cross() {
  // Only a full cart goes on: a second press while the panel is on its way out must
  // not start a second hand-over.
  if (!Constants::complete) {
    pf::log::info(std::string(traits_.name) + ": C_Cross ignored, the cart is not full");
    return;
  }
  play(Constants::BUTTON_SOUND);
  if (!traits_.secondScene) {
    StartCoroutine(asyncCandyCashier(visit_));
    return;
  }
  std::string& state = statics_.shoppingState;
  if (state == "Bags") {
    StartCoroutine(asyncShopShoes(visit_));
    state = "Shoes";
  } else if (state == "Shoes") {
    StartCoroutine(asyncCandyCashier(visit_));
  }
}

pf::Task MallController::asyncShopShoes(int visit) {
  Constants::complete = false;
  // The bag pieces stay off through the hand-over; the shoes come on with their shelf.
  show(C_loadingPanel, true);
  show(C_donePanel, false);
  co_await pf::WaitRealtime(kTillLoading);
  if (!current(visit)) co_return;
  show(candyShoppingPanel, false);
  itemsLeft_C = items - kShoesPerVisit;
  setText(C_shoeLeftItemsText, std::to_string(itemsLeft_C));
  show(shoeShopPanel, true);
  setCandyDragging(true, ShelfGoods::Shoes);
  show(C_loadingPanel, false);
  say("shoes");
}

pf::Task MallController::asyncCandyCashier(int visit) {
  show(C_loadingPanel, true);
  show(C_donePanel, false);
  co_await pf::WaitRealtime(kTillLoading);
  if (!current(visit)) co_return;
  show(traits_.secondScene ? shoeShopPanel : candyShoppingPanel, false);
  show(cashierPanel, true);
  show(C_loadingPanel, false);
}

void MallController::CandyCheckout(int own, int /*item*/) {
  if (!inRange("candyCollectedItems", own, candyCollectedItems.size()) ||
      !inRange("candyCollectedFG", own, candyCollectedFG.size()) ||
      !inRange("candyImagesIndexes", own, candyImagesIndexes.size()))
    return;
  const int kind = candyImagesIndexes[size_t(own)];
  if (!inRange("candyAllItems", kind, candyAllItems.size())) return;
  // Each till slot goes to the counter once a visit, however many drops report it.
  if (pf::Object* fg = candyCollectedFG[size_t(own)].get(); fg && !fg->activeSelf()) {
    pf::log::info(std::string(traits_.name) + ": till slot " + std::to_string(own) + " is already on the counter");
    return;
  }
  play(Constants::MACHINE_SOUND);
  show(candyCollectedItems[size_t(own)], false);
  show(candyCollectedFG[size_t(own)], false);
  pf::Object* tmpl = candyAllItems[size_t(kind)].get();
  pf::Object* parent = candycheckoutParent.get();
  if (!tmpl || !parent) {
    pf::log::warn(std::string(traits_.name) + ": no counter or no template for good " + std::to_string(kind));
    return;
  }
  if (pf::Object* copy = pf::Instantiate(*tmpl, parent)) copy->SetActive(true);
}

// ---- bill and keypad ---------------------------------------------------------------

void MallController::CandyPayBill() {
  // Set, not appended: a bill opened twice still reads "$" and the total once.
  setText(candy_amount, "$" + std::to_string(statics_.candy_sum));
  show(candyBillPanel, true);
  show(C_donePanel, false);
  say("pay_bill");
}

void MallController::flashCandyPayment() {
  if (auto* t = textOf(candy_payment)) t->color = pf::Color::red();
  pf::Engine::get().markDirty();
  StartCoroutine(asyncCandyBill(++candyFlash_));
}

pf::Task MallController::asyncCandyBill(int flash) {
  co_await pf::WaitRealtime(kRedFlash);
  if (flash != candyFlash_) co_return;  // a later flash or a reset owns the colour now
  // Never over a right amount's green.
  if (auto* t = textOf(candy_payment); t && t->color == pf::Color::red()) t->color = pf::Color::white();
}

void MallController::CalculateCandyBill(int i) {
  if (candyPaid_) return;
  pf::Text* t = textOf(candy_payment);
  if (!t) {
    pf::log::warn(std::string(traits_.name) + ": no candy_payment text");
    return;
  }
  if (t->text.size() > 4) {  // "$" and four digits: no room for a fifth
    flashCandyPayment();
    return;
  }
  if (i < 0 || i > 9) {
    pf::log::warn(std::string(traits_.name) + ": keypad digit " + std::to_string(i) + " ignored");
    return;
  }
  play(Constants::CAL_SOUND);
  t->setText(t->text + std::to_string(i));
}

void MallController::ClearCandyAmount() {
  if (candyPaid_) return;
  pf::Text* t = textOf(candy_payment);
  if (!t) return;
  if (t->text.size() >= 2) {
    std::string s = t->text;
    s.pop_back();
    t->setText(s);
    return;
  }
  flashCandyPayment();
  play(Constants::WARNING_SOUND);
}

void MallController::EndOfCandyShop() {
  if (candyPaid_) return;
  pf::Text* pay = textOf(candy_payment);
  pf::Text* bill = textOf(candy_amount);
  if (!pay || !bill) {
    pf::log::warn(std::string(traits_.name) + ": no candy payment or bill text");
    return;
  }
  // Compared as text, so a leading zero is wrong; a payment with no digit never
  // matches, even a bill that has not opened yet.
  if (pay->text.size() > 1 && pay->text == bill->text) {
    pay->color = pf::Color::green();
    pf::Engine::get().markDirty();
    play(Constants::SUCCESS_SOUND);
    candyPaid_ = true;
    say("well_done");
    BackFromCandy();
    return;
  }
  play(Constants::WARNING_SOUND);
  flashCandyPayment();
}

void MallController::BackFromCandy() {
  play(Constants::BUTTON_SOUND);
  StartCoroutine(asyncCandyCashierwait(visit_));
  levelCompleteAd();
  StartCoroutine(asyncFromCandy(visit_));
}

pf::Task MallController::asyncCandyCashierwait(int visit) {
  co_await pf::WaitRealtime(kPaidLoadingPanel);
  if (!current(visit)) co_return;
  show(C_loadingPanel, true);
}

pf::Task MallController::asyncFromCandy(int visit) {
  co_await pf::WaitRealtime(kPaidClose);
  if (!current(visit)) co_return;
  if (traits_.secondScene) {
    pf::Engine::get().LoadScene(Constants::GAME_PLAY);
    co_return;
  }
  show(candyShop, false);
  show(levelSelection, true);
}
