// WallPaint: the paintable wall of a room. A coat of paint lies over the bare wall and
// is wiped on from left to right when the paint bucket lands on the wall or the child
// taps the wall while painting; the picker recolours it live. The wall itself is the
// room's Colorable area and ButtonClick_SetColor button; this only draws the paint.
#pragma once
#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"

class WallPaint : public pf::Component, public pf::PointerHandler {
  PF_COMPONENT(WallPaint)
 public:
  pf::Ref<pf::Image> coat;  // horizontal fill over the wall
  static constexpr float kWipeSeconds = 0.8f;

  // Colours the coat; `wipe` rolls it on afresh from the left.
  void paint(pf::Color c, bool wipe);
  bool painted() const;

  void OnPointerClick(pf::PointerEventData&) override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;
};
