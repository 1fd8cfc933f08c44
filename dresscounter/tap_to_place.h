// TapToPlace: a tap on a piece that a DragChalk drags freely sends it gliding onto its
// goal, the way a drop takes it, so a child who cannot drag yet still plays; the
// goal's trigger area does the rest. A piece without a goal hops where it is, so a tap
// is never met by nothing. While the piece's DragChalk is off, taps do nothing.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

class TapToPlace : public pf::Component, public pf::PointerHandler {
  PF_COMPONENT(TapToPlace)
 public:
  pf::Ref<pf::Object> goal;  // where a tap sends the piece; empty: it hops

  static constexpr float kGlideSeconds = 0.45f;  // game time
  static constexpr float kHopSeconds = 0.3f;

  void OnPointerClick(pf::PointerEventData&) override;
  bool pressable() const override;
  bool gliding() const { return glide_ && glide_->active(); }

 private:
  pf::TweenRef glide_;
};
