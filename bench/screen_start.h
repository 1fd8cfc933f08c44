// Shared by the headless benchmarks that play a marked screen's script (see
// screen_scripts.h, startScript) and draw it as the window's surface path does: the
// output.
#pragma once
#include <SDL.h>

#include "bench/screen_scripts.h"

namespace bench {

// The window's surface under X at 1920 x 1080: 32 bits, red high, no alpha, with the
// software renderer on it. Made before the pf::Renderer that draws on it, so that it
// goes after it.
struct WindowSurface {
  static constexpr int kW = 1920, kH = 1080;
  WindowSurface()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888)),
        sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~WindowSurface() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;
  SDL_Surface* surface;
  SDL_Renderer* sdl;
};

}  // namespace bench
