// Test: captures the screen at the end of a frame and shows it in its image at the
// picture's own size. No screen of the game places it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/ui/image.h"

class Test : public pf::Component {
  PF_COMPONENT(Test)
 public:
  pf::Ref<pf::Image> sprite;
  pf::Task capture();
};
