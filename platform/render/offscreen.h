// OffscreenTarget: a software renderer on an RGBA surface in memory. The headless
// front end draws its frames here, and the window uses one for screenshots, so both
// capture pixels without a display or a GPU read-back.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/services/png.h"

namespace pf {

class Engine;

class OffscreenTarget {
 public:
  OffscreenTarget(int width = int(Viewport::kDesignW), int height = int(Viewport::kDesignH));
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False when the surface or renderer could not be made (logged).
  bool ok() const { return renderer_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  Viewport viewport() const { return Viewport::fit(w_, h_); }

  void render(const DrawList& list);
  // Builds the engine's current draw list and renders it.
  void render(const Engine& engine);
  // The same frame, drawn only where it differs from the last renderChanged() (the
  // surface keeps the rest); the boxes drawn, as Renderer::drawChanged returns them.
  const std::vector<damage::Box>& renderChanged(const DrawList& list);
  const std::vector<damage::Box>& renderChanged(const Engine& engine);

  // The last rendered frame, rows top to bottom.
  ImageRGBA pixels() const;
  // Writes the last rendered frame as PNG; false (logged) when it cannot.
  bool savePng(const std::filesystem::path& file) const;

  Renderer* renderer() { return renderer_.get(); }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  DrawList list_;
};

// Writes an RGBA picture as a PNG file; false (logged) on failure.
bool writePng(const ImageRGBA& image, const std::filesystem::path& file);

}  // namespace pf
