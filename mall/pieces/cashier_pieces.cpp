/*
 * Turns contacts and releases of a held piece into controller calls. Touching an area, or arriving
 * on it by a tap, stores its tag in categroy, and for the price tag also the good's id in index.
 * The release reads these values, so one of the two has to come first for a drop to take effect.
 */
#include "mall/pieces/cashier_pieces.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"

// Not every good has an animation: the good lying at the till has none.
void CashierDragBase::whileHeld() {
  pf::Object* o = object();
  if (o->name == "PriceTag") return;
  if (auto* a = o->Get<pf::Animator>(); a && a->enabled()) a->SetEnabled(false);
}

// ---- cashier piece ---------------------------------------------------------------

bool CashierPieceBase::takesDropOn(const pf::Object& area) const {
  for (const char* t : kAreas)
    if (area.tag == t) return true;
  return false;
}

void CashierPieceBase::onGrab() { object()->SetAsLastSibling(); }

void CashierPieceBase::onTouch(bool entered, pf::Object& area) {
  if (!entered) return;
  // Two areas at once: the one entered last takes the drop.
  categroy = area.tag;
  pf::log::info(categroy);
}

// The outer loop follows kAreas, so an enabled Machine collider wins over Checkout and Bag; null
// means that no area has one enabled.
pf::Object* CashierPieceBase::tapTarget() const {
  for (const char* t : kAreas)
    for (pf::Object* o : pf::Engine::get().FindAllWithTag(t))
      if (auto* box = o->Get<pf::Collider2D>(); box && box->enabled()) return o;
  return nullptr;
}

void CashierPieceBase::onRelease(bool inside, bool cancelled) {
  if (!inside || cancelled) return;
  if (categroy == "Machine")
    toMachine();
  else if (categroy == "Checkout")
    toTill();
  else if (categroy == "Bag")
    toBag();
}

// ---- price-tag piece -------------------------------------------------------------

void PriceTagPieceBase::showFace(pf::Object& tag, bool printed) {
  // With printed false, k = 0 gives an image switched off and k = 1 one switched on; a missing
  // child or image is skipped.
  for (size_t k = 0; k < 2; ++k)
    if (pf::Object* face = tag.child(k))
      if (auto* img = face->Get<pf::Image>()) img->SetEnabled(printed == (k == 0));
  pf::Engine::get().markDirty();
}

bool PriceTagPieceBase::namedPriceTag() const { return object()->name == "PriceTag"; }

void PriceTagPieceBase::onGrab() {
  if (namedPriceTag()) showFace(*object(), false);
}

void PriceTagPieceBase::touchGood(pf::Object& good) {
  categroy = "Item";
  index = idOf(good);
  pf::log::info("Name of object is: " + good.name);
}

void PriceTagPieceBase::onTouch(bool entered, pf::Object& good) {
  if (entered)
    touchGood(good);
  else
    pf::log::info("inside is false now");
}

void PriceTagPieceBase::onTapArrived(pf::Object& good) { touchGood(good); }

// A release inside that is not cancelled leaves the faces as onGrab() set them; otherwise the
// printed face comes back.
void PriceTagPieceBase::onRelease(bool inside, bool cancelled) {
  if (inside && !cancelled) {
    if (categroy == "Item") {
      pf::log::info(categroy);
      stick();
    }
  } else if (namedPriceTag()) {
    showFace(*object(), true);
  }
  forgetContact();
}
