// GetImageBounds: a sizing aid of the puzzle screens. At start it gives `dirtImage`'s
// object the pixel size of the picture shown by `testImage2` (no picture: left as is).
#pragma once
#include "platform/core/component.h"
#include "platform/ui/image.h"

class GetImageBounds : public pf::Component {
  PF_COMPONENT(GetImageBounds)
 public:
  pf::Ref<pf::Image> testImage2, dirtImage;

  void Start() override;
};
