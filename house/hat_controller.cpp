#include "house/hat_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

void HatController::Start() {
  if (!Cam) Cam = &pf::Camera::main();
  // The screen's top-right corner in world x, less half the catcher's width.
  pf::Vec3 corner = Cam->ScreenToWorldPoint(
      {float(pf::Engine::get().input().viewport().windowW), 0, 0});
  maxWidth = corner.x - object()->worldRect().w / 2;
}

void HatController::Update() {
  pf::Vec2 m = pf::Engine::get().input().mousePosition();
  pf::Vec3 p = (Cam ? *Cam : pf::Camera::main()).ScreenToWorldPoint({m.x, m.y, 0});
  // Worked out as the catcher's limits allow, but not applied: the catcher goes
  // wherever the pointer goes.
  float w = std::max(0.f, maxWidth);
  [[maybe_unused]] float limited = std::clamp(p.x, -w, w);
  pf::Vec3 now{p.x, p.y, 0};
  if (!(now == object()->position())) object()->setPosition(now);
}
