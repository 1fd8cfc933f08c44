/*
 * Moves a piece along two routes that both run through pickUp() and letGo(): a drag puts it at the
 * pointer on each drag event, while a tap tweens it to the target. A drag cannot begin during a
 * glide, and a tap must pass pressable() first. used() ends a glide early, and disabling the piece
 * ends both routes without calling letGo().
 */
#include "house/draggable.h"

#include "house/house_support.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"

namespace house {

pf::Object* findAreaTagged(const std::string& part) {
  pf::Object* found = nullptr;
  pf::Engine::get().forEachObject([&](pf::Object& o) {
    if (o.activeInHierarchy() && o.tag.find(part) != std::string::npos)
      if (auto* c = o.Get<pf::Collider2D>(); c && c->enabled()) found = &o;
    return !found;
  });
  return found;
}

void Draggable::OnBeginDrag(pf::PointerEventData&) {
  if (gliding_) return;  // a tap's glide owns the piece until it arrives
  dragging_ = true;
  pickUp();
}

void Draggable::OnDrag(pf::PointerEventData&) {
  if (dragging_) object()->setPosition(pointerWorld());
}

void Draggable::OnEndDrag(pf::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  letGo();
}

void Draggable::OnPointerClick(pf::PointerEventData&) {
  if (!pressable()) return;
  pf::Object* target = tapTarget();
  if (!target) {
    pf::log::info(object()->name + ": tapped, but nothing to aim at is shown");
    return;
  }
  pickUp();
  glide(target->position(), false);
}

void Draggable::glide(pf::Vec3 to, bool returning) {
  gliding_ = true;
  returning_ = returning;
  pf::Vec3 from = object()->position();
  // The piece keeps its own depth, so the glide changes only x and y.
  to.z = from.z;
  auto self = ref<Draggable>();
  glide_ = pf::tween::Value(
      0, 1, kGlideSeconds,
      [self, from, to](float k) {
        if (auto* d = self.get()) d->object()->setPosition(from + (to - from) * k);
      },
      self.weak());
  glide_->SetEase(pf::Ease::InOutQuad).OnComplete([self] {
    auto* d = self.get();
    if (!d || !d->gliding_) return;
    // Cleared before the hooks run: afterGlide() may start a return glide, whose flag and tween
    // would otherwise be wiped here.
    d->gliding_ = false;
    d->glide_.reset();
    if (d->returning_) return;
    d->letGo();
    d->afterGlide();
  });
}

void Draggable::used() {
  if (!gliding_) return;
  if (glide_) glide_->Kill(false);
  glide_.reset();
  gliding_ = false;
  // A returning glide was already let go on arrival, so only an outward one is let go here.
  if (!returning_) letGo();
}

void Draggable::OnDisable() {
  // Hidden mid-glide: no completion will come, and nothing should move it later.
  if (glide_) glide_->Kill(false);
  glide_.reset();
  gliding_ = false;
  dragging_ = false;
}

}  // namespace house
