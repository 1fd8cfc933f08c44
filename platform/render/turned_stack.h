// Turned stacks: pictures drawn one over another in the same place and turned alike (a
// wheel, its tyre and its rim) are drawn as one picture, laid on one another once and
// turned together (see TransformCache), rather than turned and blended one by one.
// Which items form a stack depends on the list alone, so every drawing path draws the
// same stacks.
#pragma once
#include <cstddef>

#include "platform/ui/draw.h"

namespace pf {

// How many items from item i on form a turned stack, within [i, end): shown pictures
// with the same rectangle, the same turn (not upright), drawn whole, without a caption,
// of the same shape when they keep it. 0 or 1: no stack starts at i.
size_t turnedStack(const DrawList& list, size_t i, size_t end);
// Where to cut the list at k without cutting a stack: k, or the start of the stack it
// would cut.
size_t turnedStackStart(const DrawList& list, size_t k);

}  // namespace pf
