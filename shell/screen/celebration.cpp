/*
 * Plays particle bursts and a scale bounce over one shared duration. play first ends any bounce
 * still running, then starts the bursts and, if the object is visible, a tween that drives its
 * scale. Completion, a new play and OnDisable all go through endBounce, which restores the scale
 * kept in restScale_.
 */
#include "shell/screen/celebration.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/particles.h"

void Celebration::play(pf::Object* bounce, float withinSeconds, pf::Object* at) {
  const float seconds = std::min(kLongest, std::max(0.f, withinSeconds));
  if (seconds <= 0) return;
  // Must come before localScale is read below, or a replay in mid-hop would take the enlarged
  // scale as the resting one.
  endBounce();
  auto bursts = this->bursts();
  if (bursts.empty()) pf::log::warn("Celebration: no particle burst on '" + object()->name + "'");
  if (at) object()->setPosition(at->position());
  for (auto* burst : bursts) {
    // Every particle has faded before the time is up.
    burst->lifetime = seconds;
    burst->loop = false;
    burst->Play();
  }
  // The bursts are already running, so a missing or hidden object loses only the bounce.
  if (!bounce || !bounce->activeInHierarchy()) return;
  bounced_ = bounce->ref();
  restScale_ = bounce->localScale;
  const pf::Vec3 rest = restScale_;
  // Two hops that shrink, back at rest on the last frame.
  bounce_ = pf::tween::Value(0, 1, seconds,
                             [o = bounced_, rest](float k) {
                               if (pf::Object* b = o.get()) {
                                 // One full sine turn made positive gives two humps, and (1 - k)
                                 // shrinks them: at k = 0.25 the lift is 0.135, at k = 0.75 it is
                                 // 0.045, and at k = 1 it is 0.
                                 float lift = 0.18f * std::abs(std::sin(k * 6.2831853f)) * (1 - k);
                                 b->localScale = {rest.x * (1 + lift), rest.y * (1 + lift), rest.z};
                               }
                             },
                             bounce->weak_from_this());
  bounce_->SetEase(pf::Ease::Linear).SetUpdate(true).OnComplete([self = ref<Celebration>()] {
    if (auto* c = self.get()) c->endBounce();
  });
}

std::vector<pf::ParticleBurst*> Celebration::bursts() const {
  std::vector<pf::ParticleBurst*> out;
  object()->GetAllInChildren(out);
  return out;
}

bool Celebration::playing() const {
  for (auto* burst : bursts())
    if (burst->isPlaying()) return true;
  return bounce_ && bounce_->active();
}

void Celebration::endBounce() {
  if (bounce_) {
    auto t = std::move(bounce_);
    bounce_.reset();
    t->Kill(false);
  }
  if (pf::Object* b = bounced_.get()) b->localScale = restScale_;
  // Forgetting the object keeps a later call from resetting its scale again.
  bounced_ = {};
}

void Celebration::OnDisable() {
  endBounce();
  for (auto* burst : bursts()) burst->Stop();
}
