/*
 * Replaces an image's sprite and, as a separate step, sizes its object from it.
 */
#include "platform/ui/image.h"

#include "platform/core/engine.h"

namespace pf {

void Image::SetNativeSize() {
  if (!sprite || !object()) return;
  // A sprite 200 pixels wide gives 100 design units.
  object()->size = {sprite->width / Resources::kPixelsPerDesignUnit, sprite->height / Resources::kPixelsPerDesignUnit};
}

void Image::setSprite(SpriteRef s) {
  sprite = std::move(s);
  if (Engine::exists()) Engine::get().markDirty();
}

}  // namespace pf
