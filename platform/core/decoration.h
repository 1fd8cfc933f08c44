// Decorative motion: the loops of our own that only decorate a screen (a breathing drop
// area, sparkles, a spinner, the idle hint's pulse), as against motion the game's design
// drives (a scrolling road, a turning tyre, a carousel, a design's own endless tween),
// which keeps its per-frame behaviour exactly.
//
// A decoration is marked where it is made: Tween::SetDecorative(), ParticleBurst's
// `decorative`. While nothing but decorations moves, the engine reports Motion::Decorative
// and a front end draws at kFramePeriod at most. kSettleAfter real seconds after the last
// input (or after it was made or last shown), an endless decoration finishes the lap it
// is in, rests at its start, and stays still until the next input: a screen left alone
// then costs nothing.
#pragma once

namespace pf {

enum class Motion {
  None,        // nothing moves by itself: a front end may sleep
  Decorative,  // only decorations move: frames at kFramePeriod at most
  Full,        // something else moves: frames at the display's rate
};

namespace decoration {
constexpr double kSettleAfter = 20;        // real seconds without input
constexpr double kFramePeriod = 1.0 / 30;  // real seconds between decorative frames
}  // namespace decoration

}  // namespace pf
