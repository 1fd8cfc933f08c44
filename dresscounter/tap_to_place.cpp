/*
 * Answers a tap with one of two tweens, a glide to the goal or a hop on the spot, both held in
 * glide_. While either runs, pressable refuses further taps, so a hop cannot start from a
 * displaced position and shift the piece for good.
 */
#include "dresscounter/tap_to_place.h"

#include "house/drag_chalk.h"
#include "platform/services/log.h"

bool TapToPlace::pressable() const {
  if (!isActiveAndEnabled() || gliding()) return false;
  auto* drag = object()->Get<DragChalk>();
  return drag && drag->enabled();
}

void TapToPlace::OnPointerClick(pf::PointerEventData&) {
  if (!pressable()) return;
  pf::Object& o = *object();
  pf::Object* to = goal.get();
  if (!to || !to->activeInHierarchy()) {
    // Nowhere to go: a little hop says the tap was seen.
    if (to) pf::log::info(o.name + ": tapped, but its goal is not shown");
    pf::Vec3 at = o.localPosition;
    glide_ = pf::tween::MoveLocalY(o, at.y - 40, kHopSeconds / 2);
    // Two loops of 0.15 s: 40 units away, then back to the start.
    glide_->SetEase(pf::Ease::OutQuad).SetLoops(2, pf::LoopType::Yoyo);
    return;
  }
  pf::Vec3 target = to->position();
  // The piece keeps its own depth; only x and y come from the goal.
  target.z = o.position().z;
  glide_ = pf::tween::Move(o, target, kGlideSeconds);
  glide_->SetEase(pf::Ease::InOutQuad);
}
