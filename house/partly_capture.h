// PartlyCapture: writes the whole screen as "Image1.png" into the cache folder when
// asked. No screen of the game places it.
#pragma once
#include "platform/core/component.h"
#include "platform/services/png.h"

class PartlyCapture : public pf::Component {
  PF_COMPONENT(PartlyCapture)
 public:
  void Start() override;
  // False (logged) when there is nothing to capture or the file cannot be written.
  bool manuallyCodedScreenshot();
  const pf::ImageRGBA& texture() const { return texture_; }

 private:
  pf::ImageRGBA texture_;  // screen-sized, filled by each screenshot
};
