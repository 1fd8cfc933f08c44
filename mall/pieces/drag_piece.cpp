#include "mall/pieces/drag_piece.h"

#include "mall/pieces/piece_support.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

void DragPiece::takeInitial() {
  if (hasInitial_) return;
  hasInitial_ = true;
  initialPos = object()->localPosition;
}

// A drag can begin in the frame the object is shown, before its Start has run, so the
// place is also taken at the first grab.
void DragPiece::Start() { takeInitial(); }

void DragPiece::grab() {
  if (returnsToDragStart()) hasInitial_ = false;
  takeInitial();
  held_ = true;
  pf::Object* o = object();
  restScale_ = o->localScale;
  o->localScale = {restScale_.x + enlargingVal, restScale_.y + enlargingVal, restScale_.z + enlargingVal};
  onGrab();
}

void DragPiece::release(bool inside, bool cancelled) {
  held_ = false;
  gliding_ = false;
  pf::Object* o = object();
  // The saved scale, not a subtraction: a full cycle gives back exactly the scale before.
  o->localScale = restScale_;
  if (goesBack(inside)) o->localPosition = initialPos;
  pf::Engine::get().markDirty();
  // Next: the leaf's onRelease (shelf_piece.cpp, counter_piece.cpp, sorting_piece.cpp,
  // cashier_pieces.cpp), which reports the drop to the controller of the scene, found
  // afresh by its type at each call (pieces::findController in piece_support.h:
  // Gameplay for the first scene's pieces, Gameplays for their "s" twins).
  onRelease(inside, cancelled);
}

void DragPiece::OnBeginDrag(pf::PointerEventData&) {
  if (held_) return;  // already gliding from a tap: this drag is ignored to its end
  grab();
  dragging_ = true;
}

void DragPiece::OnDrag(pf::PointerEventData&) {
  if (!dragging_) return;
  whileHeld();
  object()->setPosition(pieces::pointerWorld());
  onMoved();
}

void DragPiece::OnEndDrag(pf::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  release(inside_, false);
}

void DragPiece::OnPointerClick(pf::PointerEventData&) {
  if (!isActiveAndEnabled() || held_) return;
  pf::Object* area = tapTarget();
  if (!area) {
    pf::log::info(object()->name + ": tapped, but no area it can be dropped on is shown");
    return;
  }
  auto areaRef = area->ref();
  grab();
  gliding_ = true;
  whileHeld();
  pf::Vec3 from = object()->position();
  pf::Vec3 to = area->position();
  to.z = from.z;
  auto self = ref<DragPiece>();
  glide_ = pf::tween::Value(
      0, 1, kGlideSeconds,
      [self, from, to](float k) {
        if (auto* p = self.get()) {
          p->object()->setPosition(pieces::lerp(from, to, k));
          p->onMoved();
        }
      },
      self.weak());
  glide_->SetEase(pf::Ease::InOutQuad).OnComplete([self, areaRef] {
    auto* p = self.get();
    if (!p || !p->gliding_) return;
    if (pf::Object* a = areaRef.get()) p->onTapArrived(*a);
    p->release(true, false);
  });
}

// Switched off or hidden while held: put the piece back where it belongs instead of
// leaving it grown in mid-air (no drag end will reach a switched-off piece).
void DragPiece::OnDisable() {
  if (glide_) {
    glide_->Kill(false);
    glide_.reset();
  }
  dragging_ = false;
  if (held_) release(false, true);
}

// The drop area is matched by the tag of its trigger area, not by name: the scene setup
// tags the cart's area "Cart" (cartWithSlots) and the counter's "Counter" (tillPanel),
// both in scenes/mall/shop_setup.cpp; cashier mode's areas in cashier_setup.cpp.
bool DragPiece::takesDropOn(const pf::Object& area) const { return area.tag == dropTag(); }

pf::Object* DragPiece::tapTarget() const { return pf::FindWithTag(dropTag()); }

void DragPiece::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o || !takesDropOn(*o)) return;
  inside_ = true;
  onTouch(true, *o);
}

void DragPiece::OnTriggerExit2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o || !takesDropOn(*o)) return;
  inside_ = false;
  onTouch(false, *o);
}
