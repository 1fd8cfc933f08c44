// The grocery: the supermarket's shopping mode in the first mall scene and the dress
// shop in the second. Shelf to cart, the done panel, the counter, the bill and its
// keypad, and the supermarket's two ways out (a right bill, the back button). The steps
// it shares with the candy shop are in shop_steps.cpp and bill_keypad.cpp; what differs
// between the two scenes comes from MallTraits.
#include <string>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

namespace {
constexpr double kDonePanelDelay = 2.3;    // cart full -> done panel
constexpr double kPaidLoadingPanel = 2.3;  // right bill -> loading panel

bool shownInStore(const MallController::Panel& p) {
  const pf::Object* o = p.get();
  return o && o->activeInHierarchy();
}
}  // namespace

// ---- shelf ---------------------------------------------------------------------

// Also puts back what cashier mode uses. The done panel goes too: a panel left up by a
// visit that was left early must not stand over the next visit's empty shelves.
void MallController::ResetGroceryShop() {
  MallStatics& st = statics_;
  emptyShop(groceryLists(), groceryKeypad_);
  st.r = 0;
  st.cashierSum = 0;
  BaseBhaviour::count_G = 0;
  itemsLeft = super_items;
  setText(leftItemsText, std::to_string(itemsLeft));
  show(groceryCashierPanel, false);
  setText(amountText_C, "$");
  resetKeypad(cashierKeypad_);
  show(calculatorPanel, false);
  show(CheckoutPanel, false);
  for (size_t j = 0; j < shoppedItems.size(); ++j) {
    show(shoppedItems[j], false);
    if (j < checkoutItems.size()) show(checkoutItems[j], false);
    if (j < list2Items.size()) show(list2Items[j], false);
  }
  show(S_loadingPanel, false);
  groceryClosing_ = false;
  if (groceryShopImagesIndexes.size() < size_t(std::max(0, super_items)))
    groceryShopImagesIndexes.resize(size_t(super_items), 0);
}

void MallController::GroceryBill(int i) { addToBill(groceryLists(), i); }

// First scene: the pictures in the cart and at the counter take the good's own size.
void MallController::GetGrocery(int i) {
  int& picked = statics_.groceryCartIndex;
  if (!pickIntoCart(groceryLists(), i, groceryCart, "groceryCart", picked, super_items, leftItemsText,
                    !traits_.secondScene))
    return;
  if (traits_.secondScene) pf::log::info("groceryCartIndex: " + std::to_string(picked - 1));
  if (picked == super_items && !Constants::complete)
    finishShelf(groceryShopItems, true, asyncGrocerywait(visit_));
}

void MallController::DeactivateGroceryItems(int c) { showAllBut(groceryShopItems, c, false); }
void MallController::ActivateGroceryItems(int c) { showAllBut(groceryShopItems, c, true); }

// The done panel comes up only over the full cart it belongs to: not once the store is
// closing, nor over another visit or another mode.
pf::Task MallController::asyncGrocerywait(int visit) {
  co_await pf::WaitRealtime(kDonePanelDelay);
  if (!current(visit)) co_return;
  if (groceryClosing_ || statics_.groceryCartIndex != super_items || !shownInStore(groceryShoppingPanel)) {
    pf::log::info(std::string(traits_.name) + ": the cart is no longer on show; no done panel");
    co_return;
  }
  show(S_donePanel, true);
  play(Constants::DONE_SOUND);
  say("to_till");
}

// ---- done panel, counter -----------------------------------------------------------

void MallController::S_Cross() {
  // Only a full cart goes on to the counter.
  if (!Constants::complete || groceryClosing_) {
    pf::log::info(std::string(traits_.name) + ": S_Cross ignored, the cart is not full");
    return;
  }
  play(Constants::BUTTON_SOUND);
  StartCoroutine(asyncGroceryCashier(visit_));
}

pf::Task MallController::asyncGroceryCashier(int visit) {
  return asyncToTill(visit, S_loadingPanel, S_donePanel, groceryShoppingPanel, groceryCashierPanel, "to_counter");
}

void MallController::Checkout(int own, int /*item*/) { putOnCounter(groceryLists(), own); }

// ---- bill and keypad ---------------------------------------------------------------

void MallController::PayBill() { openBill(groceryLists()); }

void MallController::CalculateGroceryBill(int i) { typeDigit(groceryKeypad_, i); }
void MallController::ClearAmount() { deleteDigit(groceryKeypad_); }

void MallController::EndOfGroceryStore() {
  if (!confirmPayment(groceryKeypad_)) return;
  celebrate(paidCelebration, checkoutParent.get(), float(kPaidLoadingPanel));
  levelCompleteAd();
  S_BackFromMode2();
}

// ---- leaving -----------------------------------------------------------------------

void MallController::S_BackFromMode2() {
  groceryClosing_ = true;
  StartCoroutine(asyncGroceryCashierwait(visit_));
  StartCoroutine(asyncFromGrocery(visit_));
}

// Pressed during the close after a right bill, it closes the store a second time,
// which changes nothing.
void MallController::BackFromGrocery() {
  play(Constants::BUTTON_SOUND);
  show(S_loadingPanel, true);
  groceryClosing_ = true;
  StartCoroutine(asyncFromGrocery(visit_));
}

pf::Task MallController::asyncGroceryCashierwait(int visit) {
  return asyncShowAfter(visit, kPaidLoadingPanel, S_loadingPanel);
}

pf::Task MallController::asyncFromGrocery(int visit) { return asyncLeaveStore(visit, suoerStore); }
