/*
 * Moves a piece by drag or by tap and brings it home after release. Both ways go through grab and
 * letGo, which keep held_, isReleased and timer in step; Update glides only when the piece is
 * released and not held. Positions under the pointer are in world space, while the way home is
 * measured in local space.
 */
#include "garage/glide_back_piece.h"

#include <cmath>

#include "platform/core/engine.h"

namespace {
constexpr float kPointerDepth = 100;

bool near(pf::Vec3 a, pf::Vec3 b) {
  pf::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < GlideBackPiece::kArrived;
}
}  // namespace

void GlideBackPiece::Start() {
  if (!image)
    if (auto* img = object()->Get<pf::Image>()) image = img->ref<pf::Image>();
}

bool GlideBackPiece::pressable() const { return isActiveAndEnabled() && !held_ && tapTarget; }

void GlideBackPiece::grab() {
  // isReleased stays true when the window runs out short of home, so a later grab still keeps the
  // old start.
  bool take = !isReleased;
  if (take) startPos = object()->localPosition;
  // The glide waits while the child holds the piece; a new window starts at the release.
  isReleased = false;
  timer = 0;
  held_ = true;
  onGrab(take);
}

void GlideBackPiece::letGo() {
  held_ = false;
  isReleased = true;
  timer = 0;
  onLetGo();
}

void GlideBackPiece::moveTo(pf::Vec3 world) {
  // Keeps the piece's own depth; only x and y follow the pointer or the tap target.
  world.z = object()->position().z;
  object()->setPosition(world);
  pf::Engine::get().markDirty();
}

void GlideBackPiece::OnBeginDrag(pf::PointerEventData&) {
  if (held_) return;  // carried by a tap: this drag is ignored to its end
  grab();
  dragging_ = true;
}

void GlideBackPiece::OnDrag(pf::PointerEventData&) {
  if (!dragging_) return;
  pf::Vec2 m = pf::Engine::get().input().mousePosition();
  moveTo(pf::Camera::main().ScreenToWorldPoint({m.x, m.y, kPointerDepth}));
  onMove();
}

void GlideBackPiece::OnEndDrag(pf::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  letGo();
}

void GlideBackPiece::OnPointerClick(pf::PointerEventData&) {
  pf::Object* target = tapTarget.get();
  if (!isActiveAndEnabled() || held_ || !target || !target->activeInHierarchy()) return;
  grab();
  onMove();  // once for the whole carry, where a drag reports every move
  pf::Vec3 from = object()->position();
  pf::Vec3 to = target->position();
  auto self = ref<GlideBackPiece>();
  carry_ = pf::tween::Value(
      0, 1, tapGlideSeconds,
      [self, from, to](float k) {
        // The piece may be destroyed during the carry, so it is reached through the reference each
        // time.
        if (auto* p = self.get()) p->moveTo(from + (to - from) * k);
      },
      self.weak());
  carry_->SetEase(pf::Ease::InOutQuad).OnComplete([self] {
    if (auto* p = self.get(); p && p->held_ && !p->dragging_) p->letGo();
  });
}

void GlideBackPiece::OnDisable() {
  if (carry_) {
    // Killed without completing; the release is reported below instead.
    carry_->Kill(false);
    carry_.reset();
  }
  // grab() cleared isReleased, so a piece switched off while held does not glide when switched on
  // again.
  if (held_) {
    held_ = false;
    dragging_ = false;
    onLetGo();
  }
}

void GlideBackPiece::Update() {
  if (!isReleased || held_) return;
  timer += pf::Time::deltaTime();
  pf::Object* o = object();
  // Arrival is tested before the window, and the piece snaps to the exact start to leave no
  // residue.
  if (near(o->localPosition, startPos)) {
    o->localPosition = startPos;
    isReleased = false;
    timer = 0;
  } else if (timer < actualTimer) {
    float k = timer / actualTimer;
    // With a 3 s window, 0.3 s after release a frame covers a tenth of the remaining way; at 1.5 s
    // it covers half.
    o->localPosition = o->localPosition + (startPos - o->localPosition) * k;
  }
  pf::Engine::get().markDirty();
}
