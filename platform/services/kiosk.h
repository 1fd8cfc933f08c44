// Classroom mode (--kiosk): the game cannot be left from inside it. Quit is hidden,
// the window's close request is ignored and no link leaves the game (each is logged).
// One process-wide switch, set by the app before the first scene is built.
#pragma once

namespace pf::kiosk {

void enable(bool on);
bool enabled();

}  // namespace pf::kiosk
