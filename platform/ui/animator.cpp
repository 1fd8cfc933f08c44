/*
 * Plays a controller's clips by name, handing each clip's sample function the time since its state
 * began. Play() shows time 0 at once and Update() adds each frame's time. Enabling starts the
 * default state only when no state is set, so a re-enabled animator goes on where it was.
 */
#include "platform/ui/animator.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace pf {

const AnimationClip* AnimatorController::find(const std::string& state) const {
  for (auto& c : clips)
    if (c.name == state) return &c;
  return nullptr;
}

void Animator::Play(const std::string& state) {
  if (!runtimeAnimatorController || !runtimeAnimatorController->find(state)) {
    log::warn("animator state '" + state + "' not found");
    return;
  }
  state_ = state;
  t_ = 0;
  if (auto* c = runtimeAnimatorController->find(state); c && c->sample && object()) c->sample(*object(), 0);
  Engine::get().markDirty();
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  runtimeAnimatorController = std::move(c);
  // Cleared so that an animator that is inactive now starts the new controller's default state in
  // OnEnable().
  state_.clear();
  if (runtimeAnimatorController && !runtimeAnimatorController->defaultState.empty() && isActiveAndEnabled())
    Play(runtimeAnimatorController->defaultState);
}

void Animator::OnEnable() {
  if (state_.empty() && runtimeAnimatorController && !runtimeAnimatorController->defaultState.empty())
    Play(runtimeAnimatorController->defaultState);
}

bool Animator::playing() const {
  if (!runtimeAnimatorController || state_.empty()) return false;
  auto* c = runtimeAnimatorController->find(state_);
  return c && (c->loop || t_ < c->length);
}

void Animator::Update() {
  if (!runtimeAnimatorController || state_.empty()) return;
  auto* c = runtimeAnimatorController->find(state_);
  if (!c) return;
  t_ += Time::deltaTime();
  float t = t_;
  // Only the local t wraps: with a length of 2, t_ = 5 samples at 1. A clip that does not loop is
  // held at its length, so its last sample is the end pose.
  if (c->loop && c->length > 0)
    while (t > c->length) t -= c->length;
  else if (t > c->length)
    t = c->length;
  if (c->sample && object()) c->sample(*object(), t);
}

std::vector<AnimationClip> Animator::animationClips() const {
  return runtimeAnimatorController ? runtimeAnimatorController->clips : std::vector<AnimationClip>{};
}

}  // namespace pf
