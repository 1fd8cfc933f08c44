/*
 * Draws frames into a surface in memory and hands them out as pixels or as a PNG file. A Renderer
 * works on an SDL software renderer, which in turn writes to the surface; both render paths flush
 * before returning, so that the surface is complete when it is read.
 */
#include "platform/render/offscreen.h"

#include <cstring>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace pf {

OffscreenTarget::OffscreenTarget(int width, int height) : w_(std::max(1, width)), h_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    log::error(std::string("offscreen: cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_);
  // Pictures are kept in the surface's own byte order too, so copying them needs no conversion.
  renderer_->setOutputFormat(surface_->format->format, true);
}

OffscreenTarget::~OffscreenTarget() {
  // The Renderer destroys its textures as it goes, which needs the SDL renderer alive, and that
  // one draws on the surface: hence this order.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::render(const DrawList& list) {
  if (!renderer_) return;
  renderer_->draw(list, viewport());
  SDL_RenderFlush(sdl_);
}

void OffscreenTarget::render(const Engine& engine) {
  BuildDrawList(engine, list_);
  render(list_);
}

// A render() in between makes the renderer forget the last frame, so the next call here draws the
// whole output.
const std::vector<damage::Box>& OffscreenTarget::renderChanged(const DrawList& list) {
  static const std::vector<damage::Box> kNone;
  if (!renderer_) return kNone;
  const auto& drawn = renderer_->drawChanged(list, viewport());
  SDL_RenderFlush(sdl_);
  return drawn;
}

const std::vector<damage::Box>& OffscreenTarget::renderChanged(const Engine& engine) {
  BuildDrawList(engine, list_);
  return renderChanged(list_);
}

ImageRGBA OffscreenTarget::pixels() const {
  ImageRGBA img;
  if (!surface_) return img;
  img.w = w_;
  img.h = h_;
  img.px.resize(size_t(w_) * h_ * 4);
  SDL_LockSurface(surface_);
  // Row by row, because the surface's pitch may be larger than w_ * 4 while the image's rows are
  // packed.
  for (int y = 0; y < h_; ++y)
    std::memcpy(img.px.data() + size_t(y) * w_ * 4, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                size_t(w_) * 4);
  SDL_UnlockSurface(surface_);
  // The frame is opaque even where a translucent item was the last thing drawn.
  for (size_t i = 3; i < img.px.size(); i += 4) img.px[i] = 255;
  return img;
}

bool OffscreenTarget::savePng(const std::filesystem::path& file) const { return writePng(pixels(), file); }

bool writePng(const ImageRGBA& image, const std::filesystem::path& file) {
  auto bytes = pngEncode(image);
  if (bytes.empty()) {
    log::error("screenshot: the frame cannot be encoded");
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  // Tested after close(), so that a failed open, a failed write and a failed flush of the buffer
  // all show here.
  if (!out) {
    log::error("screenshot: cannot write " + file.string());
    return false;
  }
  return true;
}

}  // namespace pf
