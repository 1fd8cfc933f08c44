// Shared by the render tests that work on SDL surfaces directly: an owned surface and
// one pixel of it as 32 bits.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace rt {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline uint32_t& px(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace rt
