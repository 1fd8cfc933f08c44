// Small helpers shared by the mall's drag pieces and bill areas: where the pointer is
// in the world, and finding the controller of the piece's own scene at each call.
#pragma once
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/log.h"

namespace pieces {

// Pieces follow the pointer taken at depth 100 through the main camera.
inline constexpr float kDragDepth = 100;

inline pf::Vec3 pointerWorld() {
  pf::Vec2 m = pf::Engine::get().input().mousePosition();
  return pf::Camera::main().ScreenToWorldPoint({m.x, m.y, kDragDepth});
}

// The single controller of the scene, searched afresh each time so that a piece never
// holds on to a controller of a scene that has gone. A missing one is logged. The
// controller's operation then runs in mall/candy_shop.cpp (GetCandy, GetShoe,
// CandyCheckout, CandyPayBill) or mall/later_stores.cpp (the grocery's).
template <class Ctrl>
Ctrl* findController(const char* who) {
  Ctrl* c = pf::FindObjectOfType<Ctrl>();
  if (!c) pf::log::warn(std::string(who) + ": no controller in the scene; nothing reported");
  return c;
}

inline pf::Vec3 lerp(pf::Vec3 a, pf::Vec3 b, float k) { return a + (b - a) * k; }

}  // namespace pieces
