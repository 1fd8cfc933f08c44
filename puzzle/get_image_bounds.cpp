/*
 * Copies the sprite's pixel counts undivided, where SetNativeSize would halve them: 200 wide stays
 * 200.
 */
#include "puzzle/get_image_bounds.h"

#include "platform/core/object.h"

void GetImageBounds::Start() {
  const pf::Image* from = testImage2.get();
  pf::Image* to = dirtImage.get();
  if (!from || !to || !from->sprite || !to->object()) return;
  to->object()->size = {float(from->sprite->width), float(from->sprite->height)};
}
