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

// The bill's keypad: the next digit of the amount, confirm once it is typed, delete
// while what is typed is not the start of the amount.
pf::Object* nextBillKey(const MallController& c) {
  const pf::Text* pay = c.candy_payment.get();
  const pf::Text* bill = c.candy_amount.get();
  if (!pay || !bill) return nullptr;
  const std::string& typed = pay->text;
  const std::string& want = bill->text;
  if (typed == want) return named("EndOfCandyShop");
  if (typed.size() < want.size() && want.compare(0, typed.size(), typed) == 0)
    return named("CalculateCandyBill" + std::string(1, want[typed.size()]));
  return named("ClearCandyAmount");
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
  if (showing(c.candyBillPanel)) return {nextBillKey(c), nullptr, "pay_bill"};
  if (showing(c.cashierPanel)) return {firstPiece(c.candyCollectedFG), pf::FindWithTag("Counter"), "bag_it"};
  if (showing(c.shoeShopPanel)) return {firstPiece(c.candyShopItems), pf::FindWithTag("Cart"), "shoes"};
  if (showing(c.candyShoppingPanel))
    return {firstPiece(c.candyShopItems), pf::FindWithTag("Cart"), c.traits().secondScene ? "bags" : "fill_cart"};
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
  if (b.second) hint(c.quickMart.get(), "dressUpHint", c, dressHint);
}

}  // namespace mallsetup
