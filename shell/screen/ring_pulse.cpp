/*
 * Turns a pulse's progress k into the ring's size and opacity. The caller gets the side from
 * sideFor() once, then calls place() at each step.
 */
#include "shell/screen/ring_pulse.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"

namespace ringpulse {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

float sideFor(const pf::Object& target) {
  pf::Rect r = target.worldRect();
  return std::max(r.w, r.h) * 1.3f;
}

void put(pf::Object& o, pf::Vec2 at, float scale, float alpha) {
  o.setPosition({at.x, at.y, 0});
  o.localScale = {scale, scale, 1};
  if (auto* img = o.Get<pf::Image>()) img->color.a = std::clamp(alpha, 0.f, 1.f);
  o.SetActive(alpha > 0.001f);
}

void place(pf::Object& ring, pf::Vec2 centre, float side, float k) {
  // Half a sine wave: for side 130 the ring grows from 110.5 to 149.5 at k = 0.5, then shrinks
  // back.
  const float s = std::sin(kPi * std::clamp(k, 0.f, 1.f));
  const float now = side * (0.85f + 0.3f * s);
  ring.size = {now, now};
  put(ring, centre, 1, s);
}

}  // namespace ringpulse
