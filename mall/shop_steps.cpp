// The steps the candy shop and the grocery share, from shelf to bill: one
// implementation working on a Shop (the lists of one of them), so that the two stores
// differ only in what their own operations add. Every index read from a list is checked
// against that list first; a bad one is logged and skipped.
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/shelf_piece.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"

namespace {
constexpr double kTillLoading = 4;  // done panel -> till
constexpr double kStoreClose = 4;   // right bill or back button -> store closed

ShelfPieceBase* shelfPiece(const pf::Ref<pf::Object>& o) {
  pf::Object* x = o.get();
  return x ? x->Get<ShelfPieceBase>() : nullptr;
}

// A slot filled with a good: its picture, shown with a small pop so the child sees
// which slot took it.
void fillSlot(pf::Image& slot, const pf::SpriteRef& picture, bool nativeSize) {
  slot.setSprite(picture);
  if (nativeSize) slot.SetNativeSize();
  pf::Object& o = *slot.object();
  o.SetActive(true);
  MallController::popIn(o);
}

// The held highlight of a shelf good is the image of its first child.
void dropHighlight(pf::Object& good) {
  if (pf::Object* first = good.child(0))
    if (auto* img = first->Get<pf::Image>(); img && img->enabled()) img->SetEnabled(false);
}
}  // namespace

MallController::Shop MallController::candyShopLists() {
  return {"candy shop", candyShopItems, candyShopimages, candyPrices, candyAllItems, cart, candyCollectedItems,
          candyCollectedFG, candyImagesIndexes, candycheckoutParent, C_donePanel, candyBillPanel, candy_amount,
          statics_.candy_sum, statics_.cartIndex, itemsLeft_C};
}

MallController::Shop MallController::groceryLists() {
  return {"grocery", groceryShopItems, groceryShopimages, groceryPrices, groceryAllItems, groceryCart,
          groceryCollectedItems, groceryCollectedFG, groceryShopImagesIndexes, checkoutParent, S_donePanel, billPanel,
          amount, statics_.sum, statics_.groceryCartIndex, itemsLeft};
}

void MallController::setDragging(const Objects& shelf, bool on, ShelfGoods which) {
  for (auto& item : shelf) {
    ShelfPieceBase* p = shelfPiece(item);
    if (!p) continue;
    const bool shoe = p->category == "Shoe";
    if (which == ShelfGoods::Shoes && !shoe) continue;
    if (which == ShelfGoods::NotShoes && shoe) continue;
    p->SetEnabled(on);
  }
}

void MallController::emptySlots(const Images& slots) {
  for (size_t i = slots.size(); i-- > 0;) {
    pf::Image* img = slots[i].get();
    if (!img) continue;
    pf::tween::Kill(*img->object());
    img->object()->localScale = {1, 1, 1};
    img->setSprite(nullptr);
    img->object()->SetActive(false);
  }
}

void MallController::addToBill(const Shop& s, int i) {
  if (!inRange("price", i, s.prices.size())) return;
  s.sum += s.prices[size_t(i)];
}

void MallController::emptyShop(const Shop& s, Keypad& k) {
  s.sum = 0;
  setDragging(s.shelf, true);
  // A good switched off while held leaves the rest of its shelf hidden: a new visit
  // starts with every good back and none lit.
  for (auto& item : s.shelf)
    if (pf::Object* o = item.get()) {
      o->SetActive(true);
      dropHighlight(*o);
    }
  show(s.billPanel, false);
  setText(s.amount, "$");
  resetKeypad(k);
  if (pf::Object* parent = s.checkoutParent.get())
    for (size_t i = parent->childCount(); i-- > 0;) pf::Destroy(parent->child(i));
  // Each list over its own length: the till's pictures and their pieces may differ.
  for (auto& slot : s.tillSlots) show(slot, true);
  for (auto& fg : s.tillHandles) show(fg, true);
  show(s.donePanel, false);
  Constants::complete = false;
  emptySlots(s.cart);
  s.picked = 0;
}

bool MallController::pickIntoCart(const Shop& s, int i, const Images& slots, const char* slotsName, int& filled,
                                  int capacity, const pf::Ref<pf::Text>& leftText, bool nativeSize) {
  if (filled >= capacity) return false;  // a full cart takes nothing more
  const int till = s.picked;
  if (!inRange("picture", i, s.pictures.size()) || !inRange("price", i, s.prices.size()) ||
      !inRange(slotsName, filled, slots.size()) || !inRange("till slot", till, s.tillSlots.size()) ||
      !inRange("picked kind", till, s.kinds.size()))
    return false;

  play(Constants::CART_SOUND);
  s.left -= 1;
  setText(leftText, std::to_string(s.left));
  const pf::SpriteRef& picture = s.pictures[size_t(i)];
  if (auto* slot = slots[size_t(filled)].get()) fillSlot(*slot, picture, nativeSize);
  if (auto* o = s.tillSlots[size_t(till)].get())
    if (auto* img = o->Get<pf::Image>()) {
      img->setSprite(picture);
      if (nativeSize) img->SetNativeSize();
    }
  addToBill(s, i);
  s.kinds[size_t(till)] = i;
  // The cart's own count and the till's are one counter, except for the shoe cart,
  // whose slots start again while the till goes on after the bags.
  if (&filled != &s.picked) filled += 1;
  s.picked += 1;
  return true;
}

void MallController::finishShelf(const Objects& shelf, bool logDone, pf::Task wait) {
  Constants::complete = true;
  if (logDone) pf::log::info("*******YOU R DONE FOR THE DAY*****");
  setDragging(shelf, false);
  StartCoroutine(std::move(wait));
}

void MallController::putOnCounter(const Shop& s, int own) {
  if (!inRange("till slot", own, s.tillSlots.size()) || !inRange("counter piece", own, s.tillHandles.size()) ||
      !inRange("picked kind", own, s.kinds.size()))
    return;
  const int kind = s.kinds[size_t(own)];
  if (!inRange("template", kind, s.templates.size())) return;
  // Each till slot goes to the counter once a visit, however many drops report it.
  if (pf::Object* fg = s.tillHandles[size_t(own)].get(); fg && !fg->activeSelf()) {
    pf::log::info(std::string(traits_.name) + ": " + s.name + " till slot " + std::to_string(own) +
                  " is already on the counter");
    return;
  }
  play(Constants::MACHINE_SOUND);
  show(s.tillSlots[size_t(own)], false);
  show(s.tillHandles[size_t(own)], false);
  pf::Object* tmpl = s.templates[size_t(kind)].get();
  pf::Object* parent = s.checkoutParent.get();
  if (!tmpl || !parent) {
    pf::log::warn(std::string(traits_.name) + ": " + s.name + " has no counter or no template for good " +
                  std::to_string(kind));
    return;
  }
  // The copy keeps the template's local placement under the counter.
  if (pf::Object* copy = pf::Instantiate(*tmpl, parent)) copy->SetActive(true);
}

void MallController::openBill(const Shop& s) {
  // Set, not appended: a bill opened twice still reads "$" and the total once.
  setText(s.amount, "$" + std::to_string(s.sum));
  show(s.billPanel, true);
  show(s.donePanel, false);
  say("pay_bill");
  // Then the amount itself, for a child who cannot read the slip yet.
  sayAmount(s.sum);
}

pf::Task MallController::asyncToTill(int visit, Panel& loading, Panel& done, Panel& shelfPanel, Panel& till,
                                     const char* prompt) {
  show(loading, true);
  show(done, false);
  co_await pf::WaitRealtime(kTillLoading);
  if (!current(visit)) co_return;
  show(shelfPanel, false);
  show(till, true);
  show(loading, false);
  if (prompt) say(prompt);
}

pf::Task MallController::asyncShowAfter(int visit, double seconds, Panel& p) {
  co_await pf::WaitRealtime(seconds);
  if (!current(visit)) co_return;
  show(p, true);
}

void MallController::popIn(pf::Object& o) {
  pf::tween::Kill(o);
  o.localScale = {0.4f, 0.4f, 1};
  pf::tween::Scale(o, {1, 1, 1}, 0.25f)->SetEase(pf::Ease::OutBack);
}

pf::Task MallController::asyncLeaveStore(int visit, Panel& root, Panel* loading) {
  co_await pf::WaitRealtime(kStoreClose);
  if (!current(visit)) co_return;
  // Whatever of this visit is still on its way stays behind: a second close, a done
  // panel, a flash.
  beginVisit();
  if (traits_.secondScene) {
    pf::Engine::get().LoadScene(Constants::GAME_PLAY);
    co_return;
  }
  show(root, false);
  // A loading panel left up would cover the store selection if it hung elsewhere.
  if (loading) show(*loading, false);
  show(levelSelection, true);
}
