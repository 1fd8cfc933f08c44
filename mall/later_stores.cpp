// The stores whose own visits come later (the first scene's quick mart, the grocery
// shop and the dress shop, the ground floor, cashier mode): what their entry needs, so
// that each opens on its own panels and hands back to the store selection.
#include <string>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

namespace {
void notYet(const MallTraits& t, const char* op) {
  pf::log::info(std::string(t.name) + ": " + op + " has no store behind it yet");
}
}  // namespace

void MallController::resetQuickMartStore() {
  show(Q_loadingPanel, false);
  show(fungusPanel, true);
  show(placementPanel, false);
  show(congratsPanel, false);
  statics_.binIndex = 0;
  statics_.placed = 0;
}

void MallController::ResetGroceryShop() {
  MallStatics& st = statics_;
  st.sum = 0;
  st.r = 0;
  st.cashierSum = 0;
  BaseBhaviour::count_G = 0;
  itemsLeft = super_items;
  setText(leftItemsText, std::to_string(itemsLeft));
  show(groceryCashierPanel, false);
  setText(amountText_C, "$");
  setText(payText_C, "$");
  show(calculatorPanel, false);
  show(CheckoutPanel, false);
  for (size_t j = 0; j < shoppedItems.size(); ++j) {
    show(shoppedItems[j], false);
    if (j < checkoutItems.size()) show(checkoutItems[j], false);
    if (j < list2Items.size()) show(list2Items[j], false);
  }
  Constants::complete = false;
  show(billPanel, false);
  setText(payment, "$");
  setText(amount, "$");
  if (auto* p = payment.get()) p->color = pf::Color::white();
  if (auto* parent = checkoutParent.get()) {
    auto kids = parent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pf::Destroy(it->get());
  }
  for (size_t j = 0; j < groceryCollectedItems.size(); ++j) {
    show(groceryCollectedItems[j], true);
    if (j < groceryCollectedFG.size()) show(groceryCollectedFG[j], true);
  }
  show(S_loadingPanel, false);
  for (auto it = groceryCart.rbegin(); it != groceryCart.rend(); ++it)
    if (auto* img = it->get()) {
      img->setSprite(nullptr);
      img->object()->SetActive(false);
    }
  st.groceryCartIndex = 0;
}

void MallController::DeactivateGroceryItems(int c) { showAllBut(groceryShopItems, c, false); }
void MallController::ActivateGroceryItems(int c) { showAllBut(groceryShopItems, c, true); }

void MallController::GetGrocery(int) { notYet(traits_, "GetGrocery"); }
void MallController::Checkout(int, int) { notYet(traits_, "Checkout"); }
void MallController::PayBill() { notYet(traits_, "PayBill"); }
