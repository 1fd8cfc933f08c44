// Celebration: the reward of a finished task, in one call. A burst of stars and
// confetti from the particle object of its own, and a bounce of the object that did
// it (the good, the car); the whole of it ends within the given seconds (the closing
// wait of the screen), the bounced object back at its own scale. Real time, so a
// stopped game clock does not hold it; finite, so the screen settles after it. Made by
// kit::celebration (scenes/screen_kit.h).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace pf {
class ParticleBurst;
}

class Celebration : public pf::Component {
  PF_COMPONENT(Celebration)
 public:
  static constexpr float kLongest = 1.6f;  // no celebration lasts longer than this
  // Bursts at this object's centre (or at `at`'s when given) and bounces `bounce`.
  void play(pf::Object* bounce, float withinSeconds, pf::Object* at = nullptr);
  void play(const pf::Ref<pf::Object>& bounce, float withinSeconds) { play(bounce.get(), withinSeconds); }
  bool playing() const;
  void OnDisable() override;

 private:
  // Its own and its children's (an object draws one burst).
  std::vector<pf::ParticleBurst*> bursts() const;
  void endBounce();
  pf::Ref<pf::Object> bounced_;
  pf::Vec3 restScale_{1, 1, 1};
  pf::TweenRef bounce_;
};
