/*
 * Swings an object sideways with a tween that writes its local position, and puts it back through
 * settle() however the shake ends.
 */
#include "shell/screen/shake.h"

#include <cmath>

#include "platform/core/engine.h"

void Shake::play() {
  // Must come before rest_ is read, or a shake cut short would leave its offset in the resting
  // place.
  settle();
  rest_ = object()->localPosition;
  const pf::Vec3 rest = rest_;
  auto self = ref<Shake>();
  tween_ = pf::tween::Value(0, 1, kSeconds,
                            [self, rest](float k) {
                              Shake* s = self.get();
                              if (!s) return;
                              // Three swings that die away.
                              float dx = kAmplitude * std::sin(k * 6.2831853f * 3) * (1 - k);
                              // The first peak, near k = 1/12, is about 16 * 11/12 = 14.7 pixels.
                              s->object()->localPosition = {rest.x + dx, rest.y, rest.z};
                              pf::Engine::get().markDirty();
                            },
                            object()->weak_from_this());
  tween_->SetEase(pf::Ease::Linear).SetUpdate(true).OnComplete([self] {
    if (auto* s = self.get()) s->settle();
  });
}

void Shake::settle() {
  // With no tween, rest_ may be out of date, so the object is not moved.
  if (!tween_) return;
  auto t = std::move(tween_);
  tween_.reset();
  t->Kill(false);
  object()->localPosition = rest_;
}

void Shake::OnDisable() { settle(); }
