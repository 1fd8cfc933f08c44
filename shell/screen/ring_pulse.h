// The glowing ring the hints draw around what to touch next: one pulse swells it a
// little and fades it in and out as k runs from 0 to 1. Shared by the idle hint and by
// the keys a bill points out in turn, so every pointing looks the same.
#pragma once
#include "platform/core/object.h"

namespace ringpulse {

// The ring's side for a target: a little larger than the target's larger side.
float sideFor(const pf::Object& target);
// Places the ring (an object with an Image) around `centre` at step k of a pulse;
// hidden at both ends.
void place(pf::Object& ring, pf::Vec2 centre, float side, float k);
// Puts an overlay picture at `at` with a scale and an opacity; hidden when clear.
void put(pf::Object& o, pf::Vec2 at, float scale, float alpha);

}  // namespace ringpulse
