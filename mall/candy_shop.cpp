// The candy shop (first mall scene) and the bag-and-shoe shop that takes its place in
// the second: shelf to cart, cart to till, till to counter, the bill and its keypad.
// The steps it shares with the grocery are in shop_steps.cpp and bill_keypad.cpp; what
// differs between the two scenes comes from MallTraits.
#include <string>

#include "mall/mall_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

namespace {
constexpr double kDonePanelDelay = 2;  // cart full -> done panel
constexpr double kShoesLoading = 4;    // bags -> shoes
constexpr double kPaidLoadingPanel = 2.3;
constexpr int kShoesPerVisit = 5;  // second scene: items - 5 bags, then the shoes
}  // namespace

// ---- shelf ---------------------------------------------------------------------

void MallController::ResetCandyShop() {
  if (traits_.secondScene) statics_.shoppingState = "Bags";
  const Shop shop = candyShopLists();
  emptyShop(shop, candyKeypad_);
  itemsLeft_C = items;
  setText(C_leftItemsText, std::to_string(itemsLeft_C));
  candy_count = 0;
  show(cashierPanel, false);
  show(C_loadingPanel, false);
  if (traits_.secondScene) {
    emptySlots(shoeCart);
    statics_.shoeCartIndex = 0;
  }
  if (candyImagesIndexes.size() < size_t(std::max(0, items))) candyImagesIndexes.resize(size_t(items), 0);
  say("fill_cart");
}

void MallController::CandyBill(int i) { addToBill(candyShopLists(), i); }

// Second scene: the first items - 5 picks are bags; the shoes follow on their shelf.
// Only an accepted pick can finish a shelf, so a stray drop during the hand-over to the
// shoes never finishes the bags a second time.
void MallController::GetCandy(int i) {
  int& picked = statics_.cartIndex;
  pf::log::info(std::to_string(picked));
  const int capacity = traits_.secondScene ? items - kShoesPerVisit : items;
  if (pickIntoCart(candyShopLists(), i, cart, "cart", picked, capacity, C_leftItemsText, false) &&
      picked == capacity && !Constants::complete)
    finishShelf(candyShopItems, !traits_.secondScene, asyncCandywait(visit_));
}

void MallController::GetShoe(int i) {
  pf::log::info(std::to_string(statics_.cartIndex));
  int& shoes = statics_.shoeCartIndex;
  const int capacity = items - kShoesPerVisit;
  if (pickIntoCart(candyShopLists(), i, shoeCart, "shoeCart", shoes, capacity, C_shoeLeftItemsText, false) &&
      shoes == capacity && !Constants::complete)
    finishShelf(candyShopItems, true, asyncCandywait(visit_));
}

void MallController::DeactivateCandies(int c) { showAllBut(candyShopItems, c, false); }
void MallController::ActivateCandies(int c) { showAllBut(candyShopItems, c, true); }

pf::Task MallController::asyncCandywait(int visit) {
  co_await pf::WaitRealtime(kDonePanelDelay);
  if (!current(visit)) co_return;
  play(Constants::DONE_SOUND);
  show(C_donePanel, true);
  // In the bag phase the done panel leads to the shoe shelf, not yet to the till: it
  // praises the bags.
  if (!traits_.secondScene || statics_.shoppingState == "Shoes")
    say("to_till");
  else
    say("well_done");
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
  co_await pf::WaitRealtime(kShoesLoading);
  if (!current(visit)) co_return;
  show(candyShoppingPanel, false);
  itemsLeft_C = items - kShoesPerVisit;
  setText(C_shoeLeftItemsText, std::to_string(itemsLeft_C));
  show(shoeShopPanel, true);
  setDragging(candyShopItems, true, ShelfGoods::Shoes);
  show(C_loadingPanel, false);
  say("shoes");
}

pf::Task MallController::asyncCandyCashier(int visit) {
  return asyncToTill(visit, C_loadingPanel, C_donePanel, traits_.secondScene ? shoeShopPanel : candyShoppingPanel,
                     cashierPanel, "bag_it");
}

void MallController::CandyCheckout(int own, int /*item*/) { putOnCounter(candyShopLists(), own); }

// ---- bill and keypad ---------------------------------------------------------------

void MallController::CandyPayBill() {
  openBill(candyShopLists());
}

void MallController::CalculateCandyBill(int i) { typeDigit(candyKeypad_, i); }
void MallController::ClearCandyAmount() { deleteDigit(candyKeypad_); }

void MallController::EndOfCandyShop() {
  if (candyKeypad_.paid) return;
  if (!confirmPayment(candyKeypad_)) return;
  celebrate(paidCelebration, candycheckoutParent.get(), float(kPaidLoadingPanel));
  BackFromCandy();
}

void MallController::BackFromCandy() {
  play(Constants::BUTTON_SOUND);
  StartCoroutine(asyncCandyCashierwait(visit_));
  levelCompleteAd();
  StartCoroutine(asyncFromCandy(visit_));
}

pf::Task MallController::asyncCandyCashierwait(int visit) {
  return asyncShowAfter(visit, kPaidLoadingPanel, C_loadingPanel);
}

pf::Task MallController::asyncFromCandy(int visit) { return asyncLeaveStore(visit, candyShop); }
