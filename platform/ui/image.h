// Image: draws a sprite (or a plain rounded rectangle of its colour when it has none)
// over its object's rectangle, with optional fill for gauges and wipes.
#pragma once
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace pf {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  PF_COMPONENT(Image)
 public:
  Image() = default;
  explicit Image(SpriteRef s) : sprite(std::move(s)) {}
  SpriteRef sprite;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  float fillAmount = 1;
  bool preserveAspect = true;
  float cornerRadius = 0;  // for plain rectangles, in design pixels
  // Sizes the object to the sprite's design size.
  void SetNativeSize();
  void setSprite(SpriteRef s);
};

}  // namespace pf
