/*
 * Swells the object's scale when enabled and puts it back when the tween completes or the object
 * is hidden.
 */
#include "shell/screen/beckon.h"

void Beckon::OnEnable() {
  // Restores the scale first, so a half-grown one is never recorded as rest_.
  settle();
  rest_ = object()->localScale;
  resting_ = true;
  const pf::Vec3 top{rest_.x + grow, rest_.y + grow, rest_.z};
  tween_ = pf::tween::Scale(*object(), top, seconds);
  // Yoyo counts out and back separately: 3 swells make 6 loops, 3.3 s.
  tween_->SetEase(pf::Ease::InOutQuad).SetLoops(2 * swells, pf::LoopType::Yoyo).SetUpdate(true).OnComplete(
      [self = ref<Beckon>()] {
        if (auto* b = self.get()) b->settle();
      });
}

void Beckon::settle() {
  if (tween_) {
    auto t = std::move(tween_);
    tween_.reset();
    t->Kill(false);
  }
  if (resting_) object()->localScale = rest_;
}

void Beckon::OnDisable() { settle(); }
