/*
 * Replaces a label's text and marks the engine dirty if one exists.
 */
#include "platform/ui/text.h"

#include "platform/core/engine.h"

namespace pf {

void Text::setText(std::string t) {
  text = std::move(t);
  if (Engine::exists()) Engine::get().markDirty();
}

}  // namespace pf
