// Stretch: a picture of 32 bits a pixel scaled to another size, bilinear, each of the
// four bytes of a pixel on its own (straight, not premultiplied, like SDL's linear
// stretch). First down the columns, then along the row, each rounded, in fixed point
// with 8-bit weights; in SSE2 or AVX2 registers where the machine has them, the same
// arithmetic without.
// Every picture drawn at another size than its own is scaled here, on the render
// thread and on the loader's workers alike, so both give the same pixels; a picture
// whose size changes every frame (a pulse) is scaled every frame, at about 14
// instructions a pixel against SDL's 22.
#pragma once
#include <SDL.h>

namespace pf {

// `src` scaled over the whole of `dst`: both 32 bits a pixel in the same format. False
// (nothing written) when they are not.
bool stretch(const SDL_Surface* src, SDL_Surface* dst);
// The same; `wide` false keeps to 128-bit registers where the machine has 256-bit ones
// (the same pixels: for tests of both).
bool stretch(const SDL_Surface* src, SDL_Surface* dst, bool wide);

}  // namespace pf
