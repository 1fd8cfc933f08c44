#include "mall/pieces/sorting_piece.h"

#include "mall/mall_controller.h"
#include "mall/pieces/piece_support.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"

// An untagged area reads "Untagged", never "", and an empty category matches nothing:
// an expired good (which has no place) can never count as placed.
bool SortingPieceBase::isPlace(const pf::Object& area) const { return !category.empty() && area.tag == category; }

bool SortingPieceBase::takesDropOn(const pf::Object& area) const { return area.tag == dropTag() || isPlace(area); }

// The base's own contact flag follows either area; the two are told apart here.
void SortingPieceBase::onTouch(bool entered, pf::Object& area) {
  if (area.tag == dropTag())
    bin_ = entered;
  else if (isPlace(area))
    place_ = entered;
}

pf::Object* SortingPieceBase::tapTarget() const { return pf::FindWithTag(category.empty() ? dropTag() : category); }

void SortingPieceBase::setWobble(bool on) {
  if (auto* anim = object()->Get<pf::Animator>()) anim->SetEnabled(on);
}

void SortingPieceBase::onGrab() { setWobble(false); }

// `inside` (the base's flag) says the piece touches one of its areas; which one is in
// the piece's own flags. The bin wins over the place.
void SortingPieceBase::onRelease(bool /*inside*/, bool cancelled) {
  setWobble(true);
  const bool bin = bin_, place = place_;
  bin_ = place_ = false;
  forgetContact();
  if (cancelled) return;  // switched off while held: the store is closing or changing stage
  if (bin)
    dump();
  else if (place)
    placement();
  afterDrop();
}

namespace {
Gameplay* quickMart(const char* who) { return pieces::findController<Gameplay>(who); }
}  // namespace

void DragToBin::whileHeld() {
  if (auto* c = quickMart(typeName())) c->DeactivateQuickItems(index);
}

void DragToBin::dump() {
  if (auto* c = quickMart(typeName())) c->Dump(index);
}

void DragToBin::placement() {
  if (auto* c = quickMart(typeName())) c->Placement(index);
}

void DragToBin::afterDrop() {
  if (auto* c = quickMart(typeName())) c->ActivateQuickItems(index);
}
