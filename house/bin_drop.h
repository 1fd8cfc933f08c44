// BinDrop: the bin's drop animation. Each time its object is shown it plays once: the
// dropped piece's picture falls into the bin, shrinking, and a puff of dust rises.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class BinDrop : public pf::Component {
  PF_COMPONENT(BinDrop)
 public:
  pf::Ref<pf::Image> piece;  // GarbageAnimSprite
  pf::Ref<pf::Image> puff;
  float fall = 140;          // design px the piece falls
  static constexpr float kSeconds = 0.45f;

  void OnEnable() override;
};
