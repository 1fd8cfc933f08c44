// CopyTravel: sits on the templates of checked-out goods. A copy put on the counter
// glides from there into the bill area (game time, a second at most) and settles in a
// small pile, so the child sees each good leave the till before the bill opens.
#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/types.h"
#include "platform/tween/easing.h"

namespace pf {
class Object;
}

class CopyTravel : public pf::Component {
  PF_COMPONENT(CopyTravel)
 public:
  CopyTravel() = default;
  CopyTravel(const CopyTravel& o)
      : Component(o), billArea(o.billArea), seconds(o.seconds), ease(o.ease), arrivedScale(o.arrivedScale),
        pileOffset(o.pileOffset), pileStep(o.pileStep), pileColumns(o.pileColumns) {}

  pf::Ref<pf::Object> billArea;  // where the copy goes
  float seconds = 0.7f;          // at most 1 s
  pf::Ease ease = pf::Ease::OutQuad;
  float arrivedScale = 0.6f;     // copies shrink to fit the pile
  pf::Vec2 pileOffset{0, 0};     // the pile's first place, from the bill area's centre
  pf::Vec2 pileStep{56, -34};    // offset between neighbours in the pile
  int pileColumns = 5;

  void Start() override;
};
