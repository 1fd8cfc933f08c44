/*
 * Computes the position afresh each frame from the game clock and the start point, so rounding
 * errors do not add up.
 */
#include "garage/background_scrolling_script.h"

#include <cmath>

#include "platform/core/engine.h"

void BackgroundScrollingScript::Start() {
  pf::Vec3 p = object()->position();
  StartPos = {p.x, p.y};
}

void BackgroundScrollingScript::Update() {
  // At speed 100 and 14 s, 1400 leaves a remainder of 100, so the object stands 100 left of its
  // start.
  double r = std::fmod(pf::Time::time() * double(scrollSpeed), double(kPeriod));
  if (r < 0) r += kPeriod;  // floored, also for a negative speed
  object()->setPosition({StartPos.x - float(r), StartPos.y, 0});
  pf::Engine::get().markDirty();
}
