/*
 * Brings released pieces back to a stored position. For PutCoins, pickUp stores position and
 * sibling index, letGo sets isReleased, and Update steps the piece until glideHome reports
 * arrival, then restores the index. PutBack runs the same loop on values set from outside.
 */
#include "dresscounter/put_coins.h"

#include "dresscounter/cash_counter_trigger_handler.h"
#include "platform/core/engine.h"

namespace dresscounter {

bool glideHome(pf::Object& piece, pf::Vec3 start, float timer, float window) {
  pf::Vec3 at = piece.localPosition;
  if (!(at == start) && timer < window) {
    // The share grows with the timer: with 60 units left and a window of 3 s, a frame at 0.3 s
    // moves 6 units and one at 1.5 s moves 30.
    piece.localPosition = at + (start - at) * (timer / window);
    pf::Engine::get().markDirty();
  }
  pf::Vec3 d = piece.localPosition - start;
  // The squared distance is compared, so 1e-10 stands for a tolerance of 0.00001 without a square
  // root.
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace dresscounter

void PutCoins::Start() { image = object()->GetRef<pf::Image>(); }

void PutCoins::pickUp() {
  if (isReleased) {
    // Taken up again on its way home: it keeps the place it first came from, and the
    // glide waits until it is let go again instead of pulling at the child's drag.
    isReleased = false;
    timer = 0;
    return;
  }
  StartPos = object()->localPosition;
  // Must be read before SetAsLastSibling, which changes it.
  index = object()->siblingIndex();
  object()->SetAsLastSibling();
}

void PutCoins::letGo() { isReleased = true; }

pf::Object* PutCoins::tapTarget() {
  const std::string& kind = object()->tag;
  pf::Object* found = nullptr;
  pf::Engine::get().forEachObject([&](pf::Object& o) {
    // The piece carries the same tag itself, so the handler component is what tells a compartment
    // apart.
    if (o.activeInHierarchy() && o.tag == kind && o.Get<CashCounterTriggerHandler>()) found = &o;
    return !found;
  });
  return found;
}

void PutCoins::Update() {
  if (!isReleased) return;
  timer += pf::Time::deltaTime();
  if (dresscounter::glideHome(*object(), StartPos, timer, actualTimer)) {
    isReleased = false;
    object()->SetSiblingIndex(index);
    timer = 0;
  }
}

void PutBack::Start() { image = object()->GetRef<pf::Image>(); }

void PutBack::Update() {
  if (!isReleased) return;
  timer += pf::Time::deltaTime();
  if (dresscounter::glideHome(*object(), StartPos, timer, actualTimer)) {
    // Arrival also makes the image opaque again, whatever alpha it had on the way.
    if (auto* img = image.get()) img->color.a = 1;
    isReleased = false;
    object()->SetSiblingIndex(index);
    timer = 0;
  }
}
