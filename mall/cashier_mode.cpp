// Cashier mode: the supermarket's mode 2 in the first mall scene and the dress cashier
// in the second. The child works the checkout in three phases:
//   - tagging: a good arrives on the belt, goes onto the weighing machine, the right
//     icon of three prints its price tag, the tag goes onto the good, and the tagged
//     good travels off the belt's end; `super_items` times;
//   - till: the same goods in the same order wait beside the till; each goes onto the
//     till, its price is typed on the till's keys and booked with the total key, and it
//     goes into the bag;
//   - bill: the calculator shows the sum of the typed prices, which the child types.
// The pieces that report drops are in mall/pieces/cashier_pieces.h and id_piece.h; the
// calculator is the shared bill keypad (bill_keypad.cpp); the close is the
// supermarket's (grocery_store.cpp).
#include <algorithm>
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/cashier_pieces.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "shell/constants.h"

namespace {
constexpr double kTillLoading = 4;     // last tagged good -> the till
constexpr double kBillLoading = 0.5;   // last good bagged -> the calculator
constexpr double kRedFlash = 0.5;      // refused till input
constexpr size_t kMostTillDigits = 3;  // a price has one to three digits
constexpr double kPaidCover = 2.3;     // right bill -> the supermarket's loading panel

bool showing(const pf::Object* o) { return o && o->activeInHierarchy(); }

// A drop area's trigger area on or off; switching it off ends its contacts.
void setArea(const MallController::Panel& p, bool on) {
  if (pf::Object* o = p.get())
    if (auto* box = o->Get<pf::Collider2D>()) box->SetEnabled(on);
}

// The good's own animation (its arrival on the belt), which a drag switches off.
void setAnimation(const MallController::Panel& p, bool on) {
  if (pf::Object* o = p.get())
    if (auto* a = o->Get<pf::Animator>()) a->SetEnabled(on);
}

// Keys that refuse presses look dimmed, so the child sees when they can be used.
void setPressable(const std::vector<pf::Ref<pf::Button>>& keys, bool on) {
  for (auto& k : keys)
    if (pf::Button* b = k.get()) {
      b->interactable = on;
      if (auto* img = b->object()->Get<pf::Image>()) img->color = on ? pf::Color::white() : pf::Color::hex(0xa8a3bd);
    }
  pf::Engine::get().markDirty();
}

void setPiece(const MallController::Panel& p, bool on) {
  if (pf::Object* o = p.get())
    if (auto* piece = o->Get<CashierPieceBase>()) piece->SetEnabled(on);
}

// A small pop, so the child sees what has just changed. Never on a piece itself, whose
// scale its drag owns.
void pop(pf::Object& o, float from = 0.5f) {
  pf::tween::Kill(o);
  o.localScale = {from, from, 1};
  pf::tween::Scale(o, {1, 1, 1}, 0.3f)->SetEase(pf::Ease::OutBack);
}

// The price tag pops by its printed face.
void popTag(pf::Image& tag, float from) {
  if (pf::Object* face = tag.object()->child(0)) pop(*face, from);
}

void setColour(const pf::Ref<pf::Text>& t, pf::Color c) {
  if (pf::Text* x = t.get()) {
    x->color = c;
    pf::Engine::get().markDirty();
  }
}
}  // namespace

// ---- opening -----------------------------------------------------------------------

// A visit left half-way leaves its goods, tag, areas and keys as they were: a good on
// the machine beside the new one, the tag machine's or the till's area off, a price
// half typed. The opening puts all of them back first.
void MallController::resetCashierDesk() {
  for (const Objects* list : {&groceryM2Items, &machineItems, &taggedItems})
    for (auto& g : *list) show(g, false);
  // A good dragged and dropped away keeps its animation off; the next one of its kind
  // must arrive again.
  for (const Objects* list : {&groceryM2Items, &list2Items})
    for (auto& g : *list) setAnimation(g, true);
  if (pf::Image* tag = priceTag.get()) {
    tag->object()->SetActive(false);
    PriceTagPieceBase::showFace(*tag->object(), true);
  }
  setArea(tagMachineObj, true);
  setArea(cashMachineObj, true);
  setArea(bag, false);
  setPressable(weightMachine, false);
  setPressable(cashMachine, false);
  setText(checkoutAmount, "");
  setColour(checkoutAmount, pf::Color::white());
  show(checkoutAmount, false);
  itemAmount = {};
}

void MallController::startCashierMode() {
  resetCashierDesk();
  show(ModeCashierPanel, true);
  show(ModePanel, false);
  presentGood();
  for (auto& b : machineLocations) show(b, false);
}

void MallController::presentGood() {
  if (groceryM2Items.empty()) {
    pf::log::warn(std::string(traits_.name) + ": cashier mode has no goods to present");
    return;
  }
  MallStatics& st = statics_;
  const int c = pf::Random::Range(0, int(groceryM2Items.size()));
  show(groceryM2Items[size_t(c)], true);
  if (inRange("currentItems", st.r, currentItems.size())) currentItems[size_t(st.r)] = c;
  st.r += 1;
  play(Constants::MACHINE_SOUND);
  StartCoroutine(asyncMachineSound());
  say("weigh");
}

// ---- tagging -----------------------------------------------------------------------

void MallController::MachineIems(int i) {
  MallStatics& st = statics_;
  if (!inRange("machineItems", i, machineItems.size()) || !inRange("groceryM2Items", i, groceryM2Items.size()))
    return;
  show(machineItems[size_t(i)], true);
  st.currentItem = i;
  show(groceryM2Items[size_t(i)], false);
  setAnimation(groceryM2Items[size_t(i)], true);
  setPressable(weightMachine, true);

  // The right icon is on the first button after an even number of placements, on the
  // second after an odd one; the other two show the neighbouring kinds.
  const int n = int(machineItems.size());
  const int right = st.rand % 2 == 0 ? 0 : 1;
  const int kinds[3] = {i, i == n - 1 ? i - 2 : i + 1, i == 0 ? 2 : i - 1};  // right, next, remaining
  const int buttons[3] = {right, right + 1, right == 0 ? 2 : 0};
  auto self = ref<MallController>();
  for (int k = 0; k < 3; ++k) {
    if (!inRange("machineLocations", buttons[k], machineLocations.size())) continue;
    pf::Button* b = machineLocations[size_t(buttons[k])].get();
    if (!b) continue;
    if (pf::Object* face = b->object()->child(0); face && inRange("machineIcons", kinds[k], machineIcons.size()))
      if (auto* img = face->Get<pf::Image>()) {
        img->setSprite(machineIcons[size_t(kinds[k])]);
        if (!traits_.secondScene) img->SetNativeSize();
      }
    // Whatever the button did for the last good is replaced.
    const int arg = k == 0 ? i : -1;
    b->RemoveAllListeners();
    b->AddListener([self, arg] {
      if (auto* c = self.get()) c->Icon(arg);
    });
  }
  st.rand += 1;
  for (auto& b : machineLocations) {
    show(b, true);
    if (pf::Button* x = b.get()) pop(*x->object(), 0.6f);
  }
  say("find_icon");
}

// The buttons answer only while a good lies untagged on the machine: armed buttons left
// over once the tag is stuck would print a second tag and switch the tag machine off
// for the rest of the visit.
void MallController::Icon(int i) {
  const int current = statics_.currentItem;
  const bool onMachine = current >= 0 && size_t(current) < machineItems.size() &&
                         showing(machineItems[size_t(current)].get());
  pf::Image* tag = priceTag.get();
  if (!onMachine) {
    pf::log::info(std::string(traits_.name) + ": Icon ignored, no good waits on the machine");
    return;
  }
  if (i != current) {
    play(Constants::WARNING_SOUND);
    say("try_again");
    return;
  }
  if (tag && showing(tag->object())) {
    // Printed already: the tag nods to be taken.
    popTag(*tag, 0.8f);
    return;
  }
  play(Constants::PRICE_TAG_SOUND);
  setArea(tagMachineObj, false);
  if (tag) {
    tag->object()->SetActive(true);
    PriceTagPieceBase::showFace(*tag->object(), true);
    popTag(*tag, 0.5f);
  }
  say("price_tag");
}

// The icon buttons go with the tag: the good is done with the machine.
void MallController::ActivateTagged(int i) {
  if (!inRange("machineItems", i, machineItems.size()) || !inRange("taggedItems", i, taggedItems.size())) return;
  setPressable(weightMachine, false);
  if (pf::Image* tag = priceTag.get()) {
    tag->object()->SetActive(false);
    PriceTagPieceBase::showFace(*tag->object(), false);
  }
  setArea(tagMachineObj, true);
  show(machineItems[size_t(i)], false);
  show(taggedItems[size_t(i)], true);
  for (auto& b : machineLocations) show(b, false);
}

// Once per good: only a tagged good still on its way counts, so a second report
// cannot start the till phase again in the middle of it.
void MallController::ModeTwo(int i) {
  if (!inRange("taggedItems", i, taggedItems.size())) return;
  if (!showing(taggedItems[size_t(i)].get())) {
    pf::log::info(std::string(traits_.name) + ": ModeTwo ignored, good " + std::to_string(i) + " is not on its way");
    return;
  }
  MallStatics& st = statics_;
  show(priceTag, false);
  show(taggedItems[size_t(i)], false);
  for (auto& b : machineLocations) show(b, false);
  if (st.r < super_items) {
    presentGood();
  } else if (st.r == super_items) {
    show(S_loadingPanel, true);
    StartCoroutine(asyncLoadCashier2(visit_));
  }
}

pf::Task MallController::asyncLoadCashier2(int visit) {
  show(ModeCashierPanel, false);
  statics_.r = 0;
  co_await pf::WaitRealtime(kTillLoading);
  if (!cashierGoing(visit)) co_return;
  show(S_loadingPanel, false);
  show(CheckoutPanel, true);
  show(checkoutAmount, false);
  bringToTill();
  setArea(bag, false);
  setPressable(cashMachine, false);
}

// ---- till --------------------------------------------------------------------------

void MallController::bringToTill() {
  MallStatics& st = statics_;
  if (!inRange("currentItems", st.r, currentItems.size())) return;
  const int kind = currentItems[size_t(st.r)];
  if (!inRange("list2Items", kind, list2Items.size())) return;
  show(list2Items[size_t(kind)], true);
  st.r += 1;
  play(Constants::MACHINE_SOUND);
  StartCoroutine(asyncMachineSound());
  say("to_till");
}

void MallController::CheckoutItems(int i) {
  if (!inRange("list2Items", i, list2Items.size()) || !inRange("checkoutItems", i, checkoutItems.size())) return;
  setPressable(cashMachine, true);
  show(list2Items[size_t(i)], false);
  show(checkoutItems[size_t(i)], true);
  setPiece(checkoutItems[size_t(i)], false);  // it stays on the till until its total
  itemAmount = {};
  if (pf::Object* good = checkoutItems[size_t(i)].get())
    if (auto* label = good->GetInChildren<pf::Text>(true)) {
      itemAmount = label->ref<pf::Text>();
      label->object()->SetActive(false);
    }
  setAnimation(list2Items[size_t(i)], true);
  statics_.currentItem = i;
  say("type_price");
}

void MallController::SetAmount(int i) {
  pf::Text* t = checkoutAmount.get();
  if (!t) {
    pf::log::warn(std::string(traits_.name) + ": the till has no display");
    return;
  }
  if (t->text.size() >= kMostTillDigits) {
    setColour(checkoutAmount, pf::Color::red());
    play(Constants::WARNING_SOUND);
    StartCoroutine(asyncCheckoutAmount(visit_));
    return;
  }
  if (i == 0 && t->text.empty()) {  // a price never starts with 0
    play(Constants::WARNING_SOUND);
    StartCoroutine(asyncCheckoutAmount(visit_));
    return;
  }
  if (i < 0 || i > 9) {
    pf::log::warn(std::string(traits_.name) + ": till digit " + std::to_string(i) + " ignored");
    return;
  }
  play(Constants::CAL_SOUND);
  t->object()->SetActive(true);
  t->setText(t->text + std::to_string(i));
}

pf::Task MallController::asyncCheckoutAmount(int visit) {
  co_await pf::WaitRealtime(kRedFlash);
  if (!current(visit)) co_return;
  setColour(checkoutAmount, pf::Color::white());
}

void MallController::Total() {
  pf::Text* t = checkoutAmount.get();
  if (!t || t->text.empty()) {
    play(Constants::WARNING_SOUND);
    return;
  }
  play(Constants::BUTTON_SOUND);
  const std::string typed = t->text;
  // One to three digits, so the value always fits.
  statics_.cashierSum += std::stoi(typed);
  setArea(cashMachineObj, false);
  setPressable(cashMachine, false);
  show(checkoutAmount, false);
  if (pf::Text* label = itemAmount.get()) {
    label->setText("$" + typed);
    label->object()->SetActive(true);
    pop(*label->object());
  }
  t->setText("");
  setArea(bag, true);
  const int current = statics_.currentItem;
  if (inRange("checkoutItems", current, checkoutItems.size())) setPiece(checkoutItems[size_t(current)], true);
  say("bag_it");
}

void MallController::ShoppingBag(int i) {
  if (!inRange("checkoutItems", i, checkoutItems.size()) || !inRange("shoppedItems", i, shoppedItems.size())) return;
  setArea(cashMachineObj, true);
  setArea(bag, false);
  show(checkoutItems[size_t(i)], false);
  if (pf::Object* in = shoppedItems[size_t(i)].get()) {
    in->SetActive(true);
    pop(*in);  // a kind bagged before pops up again
  }
  if (statics_.r < super_items) {
    bringToTill();
    return;
  }
  show(S_loadingPanel, true);
  // The shared bill label `amount` reads "$" throughout cashier mode.
  setText(amountText_C, "$" + std::to_string(statics_.cashierSum));
  StartCoroutine(asyncEnd(visit_));
}

pf::Task MallController::asyncEnd(int visit) {
  co_await pf::WaitRealtime(kBillLoading);
  if (!cashierGoing(visit)) co_return;
  show(S_loadingPanel, false);
  show(calculatorPanel, true);
  say("add_up");
  sayAmount(statics_.cashierSum);
}

// ---- bill --------------------------------------------------------------------------

void MallController::CalculateCashierBill(int i) { typeDigit(cashierKeypad_, i); }
void MallController::ClearAmount_C() { deleteDigit(cashierKeypad_); }

// A right amount earns stars over the bill and praise, over before the loading panel
// comes; the keys stay locked while the store closes.
void MallController::EndOfCashierStore() {
  if (!confirmPayment(cashierKeypad_)) return;
  levelCompleteAd();
  celebrate(cashierCelebration, amountText_C ? amountText_C->object() : nullptr, float(kPaidCover));
  say("well_done");
  S_BackFromMode2();
}
