// The idle hints of the mall's screens: what a child who has stopped should touch next,
// read from the controller's own state at each pulse, and the prompt said again with
// the last pulse. One hint per store root, so it runs while that store shows.
#include <string>

#include "mall/pieces/drag_piece.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

namespace {

using Target = IdleHint::Target;
using Ctrl = pf::Ref<MallController>;

bool showing(const pf::Ref<pf::Object>& p) { return p && p->activeInHierarchy(); }

pf::Object* named(const std::string& name) { return pf::Engine::get().Find(name); }

// The first good of a list that a child can pick up now.
pf::Object* firstPiece(const MallController::Objects& goods) {
  for (auto& g : goods) {
    pf::Object* o = g.get();
    if (!o || !o->activeInHierarchy()) continue;
    auto* piece = o->Get<DragPiece>();
    if (!piece || piece->enabled()) return o;
  }
  return nullptr;
}

// A bill's keypad: the next digit of the amount, confirm once it is typed, delete
// while what is typed is not the start of the amount.
pf::Object* nextBillKey(const pf::Ref<pf::Text>& payment, const pf::Ref<pf::Text>& amount,
                        const MallController::BillKeys& keys) {
  const pf::Text* pay = payment.get();
  const pf::Text* bill = amount.get();
  if (!pay || !bill) return nullptr;
  const std::string& typed = pay->text;
  const std::string& want = bill->text;
  if (typed == want) return keys.confirm.get();
  if (typed.size() < want.size() && want.compare(0, typed.size(), typed) == 0) {
    const char c = want[typed.size()];
    if (c >= '0' && c <= '9' && size_t(c - '0') < keys.digits.size()) return keys.digits[size_t(c - '0')].get();
    return nullptr;
  }
  return keys.erase.get();
}

// The first shown object of a list.
pf::Object* firstShown(const MallController::Objects& list) {
  for (auto& o : list)
    if (showing(o)) return o.get();
  return nullptr;
}

Target gasHint(const MallController& c) {
  if (showing(c.pinPanel)) {
    const int typed = c.statics().pinIndex;
    if (typed >= int(c.pin.size())) return {named("Done"), nullptr, "type_pin"};
    return {named("SetPin" + std::to_string(typed + 1)), nullptr, "type_pin"};
  }
  if (showing(c.fillingPanel)) {
    pf::Button* first = c.grade1.get();
    if (first && first->interactable) return {first->object(), nullptr, "pick_grade"};
  }
  return {};  // fuelling: nothing to do but watch
}

Target candyHint(const MallController& c) {
  if (showing(c.C_donePanel)) return {named("C_Cross"), nullptr, "to_till"};
  if (showing(c.candyBillPanel)) return {nextBillKey(c.candy_payment, c.candy_amount, c.candyBillKeys), nullptr, "pay_bill"};
  if (showing(c.cashierPanel)) return {firstPiece(c.candyCollectedFG), pf::FindWithTag("Counter"), "bag_it"};
  if (showing(c.shoeShopPanel)) return {firstPiece(c.candyShopItems), pf::FindWithTag("Cart"), "shoes"};
  if (showing(c.candyShoppingPanel))
    return {firstPiece(c.candyShopItems), pf::FindWithTag("Cart"), c.traits().secondScene ? "bags" : "fill_cart"};
  return {};
}

// The supermarket's shopping mode (second scene: the dress shop). Its other modes point
// at nothing here.
Target groceryHint(const MallController& c) {
  if (showing(c.S_donePanel)) return {named("S_Cross"), nullptr, "to_till"};
  if (showing(c.billPanel)) return {nextBillKey(c.payment, c.amount, c.groceryBillKeys), nullptr, "pay_bill"};
  if (showing(c.groceryCashierPanel))
    return {firstPiece(c.groceryCollectedFG), pf::FindWithTag("Counter"), "to_counter"};
  if (showing(c.groceryShoppingPanel)) return {firstPiece(c.groceryShopItems), pf::FindWithTag("Cart"), "fill_cart"};
  return {};
}

// The dress-up picks: shoes, then a bag (a dress is always chosen), then the result.
Target dressHint(const MallController& c) {
  if (showing(c.dressupPanel)) {
    const MallStatics& st = c.statics();
    if (st.currentShoesIndex < 0) return {named("Shoes0"), nullptr, "pick_dress"};
    if (st.currentBagIndex < 0) return {named("Bags0"), nullptr, "pick_dress"};
    return {named("ShowDressedUp"), nullptr, "pick_dress"};
  }
  if (showing(c.congratsPanel)) return {named("BackFromQuick"), nullptr, ""};
  return {};
}

// Cashier mode, tagging: the arriving good onto the machine, then the right icon, then
// the printed tag onto the good; nothing while a tagged good travels off.
Target taggingHint(const MallController& c) {
  if (const pf::Image* tag = c.priceTag.get(); tag && tag->object()->activeInHierarchy())
    return {tag->object(), firstShown(c.machineItems), "price_tag"};
  if (firstShown(c.machineItems)) {
    // The right icon is on the first button after an even number of earlier placements.
    const size_t right = size_t((c.statics().rand - 1) % 2);
    if (right < c.machineLocations.size() && c.machineLocations[right])
      return {c.machineLocations[right]->object(), nullptr, "find_icon"};
    return {};
  }
  return {firstPiece(c.groceryM2Items), pf::FindWithTag("Machine"), "weigh"};
}

// Cashier mode, till: the waiting good onto the till, a price and the total key, then
// the good into the bag.
Target tillHint(const MallController& c) {
  if (pf::Object* priced = firstPiece(c.checkoutItems)) return {priced, c.bag.get(), "bag_it"};
  if (firstShown(c.checkoutItems)) {
    const pf::Text* typed = c.checkoutAmount.get();
    return {named(typed && !typed->text.empty() ? "cashMachine10" : "cashMachine1"), nullptr, "type_price"};
  }
  return {firstPiece(c.list2Items), c.cashMachineObj.get(), "to_till"};
}

Target calculatorHint(const MallController& c) {
  return {nextBillKey(c.payText_C, c.amountText_C, c.cashierBillKeys), nullptr, "add_up"};
}

// The quick mart: a spoilt good into the bin, then a fresh good onto its outline.
Target quickMartHint(const MallController& c) {
  if (showing(c.fungusPanel))
    for (auto& g : c.quickMartItems)
      if (g && g->sprite && g->object()->activeInHierarchy()) return {g->object(), pf::FindWithTag("Bin"), "bin_old"};
  if (showing(c.placementPanel))
    for (size_t k = 0; k < c.panelItems.size() && k < c.blackItems.size(); ++k)
      if (auto& g = c.panelItems[k]; g && g->object()->activeInHierarchy() && c.blackItems[k])
        return {g->object(), c.blackItems[k]->object(), "fill_shelf"};
  return {};
}

// The ground floor: the fill button that shows, then the way up.
Target groundFloorHint(const MallController& c) {
  if (!showing(c.groceryGroundFloorPanel)) return {};
  for (const char* fill : {"Fill_Items_Shelffalse", "Fill_Items_Shelftrue", "secondFloorBtn"})
    if (pf::Object* o = named(fill)) return {o, nullptr, "fill_empty"};
  return {};  // the girl is at work
}

void hint(pf::Object* root, const std::string& name, MallController& c, Target (*what)(const MallController&)) {
  if (!root) return;
  IdleHint& h = kit::idleHint(root, name);
  h.next = [ctrl = c.ref<MallController>(), what]() -> Target {
    const MallController* m = ctrl.get();
    return m ? what(*m) : Target{};
  };
}

}  // namespace

void buildHints(MallBuild& b) {
  MallController& c = b.ctrl;
  // The store selection: no one store to point at; its question is asked again while
  // nothing (a mode panel, the loading panel) covers it.
  if (pf::Object* sel = c.levelSelection.get()) {
    IdleHint& h = kit::idleHint(sel, "levelSelectionHint");
    h.next = [stores = sel->ref()]() -> Target {
      if (!touchableNow(stores.get())) return {};
      return {nullptr, nullptr, "pick_store"};
    };
  }
  hint(c.gasStation.get(), "gasStationHint", c, gasHint);
  hint(c.candyShop.get(), "candyShopHint", c, candyHint);
  hint(c.suoerStore.get(), "superStoreHint", c, groceryHint);
  if (b.second) hint(c.quickMart.get(), "dressUpHint", c, dressHint);
  hint(c.ModeCashierPanel.get(), "taggingHint", c, taggingHint);
  hint(c.CheckoutPanel.get(), "tillHint", c, tillHint);
  hint(c.calculatorPanel.get(), "calculatorHint", c, calculatorHint);
  if (!b.second) {
    hint(c.quickMart.get(), "quickMartHint", c, quickMartHint);
    hint(c.groceryGroundFloorPanel.get(), "groundFloorHint", c, groundFloorHint);
  }
}

}  // namespace mallsetup
