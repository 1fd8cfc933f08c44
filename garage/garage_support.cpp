/*
 * Null-tolerant helpers that the garage components call instead of repeating the same checks.
 * Those that change a picture directly also mark the engine dirty.
 */
#include "garage/garage_support.h"

#include <algorithm>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "shell/sound_manager1.h"
#include "shell/stand_down.h"

namespace garage {

void show(const pf::Ref<pf::Object>& o, bool on) { show(o.get(), on); }

void show(pf::Object* o, bool on) {
  if (o) o->SetActive(on);
}

void setWorldZ(pf::Object& o, float degrees) {
  float parent = o.parent() ? o.parent()->worldRotation() : 0;
  // Negated for the clockwise canvas, less the parent's turn: 90 degrees under a parent at 30
  // gives -120 locally, which adds up to -90 on the canvas.
  o.localRotation = -degrees - parent;
  pf::Engine::get().markDirty();
}

float animationLength(pf::Object* o, const std::string& clip) {
  float length = 0;
  if (auto* anim = o ? o->Get<pf::Animator>() : nullptr; anim && anim->runtimeAnimatorController)
    if (auto* c = anim->runtimeAnimatorController->find(clip)) length = c->length;
  std::ostringstream msg;
  msg << "Animation time is: " << length;
  pf::log::info(msg.str());
  return length;
}

void setAlphaTenths(pf::Image& img, int tenths) {
  img.color.a = float(std::clamp(tenths, 0, 10)) / 10.f;
  pf::Engine::get().markDirty();
}

bool claimOrStandDown(pf::Component& self, pf::Component* live, const std::string& what) {
  // A holder without an object, or with one about to be destroyed, counts as gone, so a new
  // scene's component can take over.
  if (!live || live == &self || !live->object() || live->object()->pendingDestroy()) return true;
  standDown(self, *live, what + ": an instance is already live; this one stands down");
  return false;
}

void play(const std::string& sound) { SoundManager1::playIn(sound); }
void stop(const std::string& sound) { SoundManager1::stopIn(sound); }

}  // namespace garage
