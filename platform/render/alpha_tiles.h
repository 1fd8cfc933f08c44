// AlphaTiles: a picture with alpha cut into square tiles that are clear, opaque or mixed,
// so that the software renderer blends only the tiles that need it. It blends every
// pixel it is given, clear and opaque ones too (about 7 and 11 instructions a pixel
// here); drawn tile by tile, a clear tile is left out and an opaque one is copied
// without blending (about 5). A clear pixel blended leaves what is under it and an
// opaque one replaces it, so the picture comes out the same.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pf {

struct AlphaTiles {
  static constexpr int kSide = 32;
  enum Kind : uint8_t { Clear, Opaque, Mixed };

  int w = 0, h = 0, cols = 0, rows = 0;
  std::vector<uint8_t> kinds;  // row by row
  bool worth = false;          // some tile is clear or opaque

  // The tiles of w x h pixels of 32 bits whose alpha lies under `amask` (a format
  // without alpha is opaque all over).
  static AlphaTiles of(const void* pixels, int pitch, int w, int h, Uint32 amask);
  // Draws `texture` (w x h, blending) unscaled with its top-left corner at (x, y),
  // within the renderer's clip: clear tiles left out, opaque ones copied. The texture
  // blends again afterwards.
  void draw(SDL_Renderer* sdl, SDL_Texture* texture, int x, int y) const;
};

}  // namespace pf
