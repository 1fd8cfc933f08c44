// Graphic: the base of everything drawn on the canvas (images, text labels). Only
// graphics with raycastTarget set can take pointer hits.
#pragma once
#include "platform/core/component.h"
#include "platform/core/types.h"

namespace pf {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace pf
