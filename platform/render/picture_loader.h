// PictureLoader: decodes picture files into SDL surfaces on a few worker threads, so
// that a screen full of new pictures costs about one decode instead of the sum of them.
// Textures are still made on the render thread; only the decoding moves.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ui/sprite.h"

namespace pf {

class PictureLoader {
 public:
  // What the workers hand over: the surfaces as decoded, or converted to 32-bit RGBA
  // byte order (RGBX for pictures without alpha), which a GPU renderer takes as it is.
  // Converting there leaves the render thread only the upload: for a full-screen
  // backdrop in 24-bit RGB that is several milliseconds less before the first present.
  enum class Layout { AsDecoded, RgbaBytes };
  // maxThreads 0: up to 8, fewer on small machines.
  explicit PictureLoader(unsigned maxThreads = 0, Layout layout = Layout::AsDecoded);
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // Starts decoding the sprite's file unless it is already queued or decoded. With a fit
  // (RgbaBytes only) a picture larger than fitW x fitH is scaled down to fit it, keeping
  // its shape: the first screen's pictures are had at the size they are drawn.
  // With a drawn size too, the worker also scales the (fitted) picture to exactly that
  // size, in the same format, with the same filter the renderer scales with: the
  // render thread then only copies it into its texture.
  void request(const SpriteRef& sprite, int fitW = 0, int fitH = 0, int drawW = 0, int drawH = 0);
  // The decoded surface (the caller owns it; nullptr when the file cannot be decoded,
  // with the reason in `error`). Decodes on the calling thread, at full size, if it was
  // never requested. `fullSize` receives the picture's own size, which is larger than
  // the surface's when the request fitted it.
  struct Size {
    int w = 0, h = 0;
  };
  // `drawn` receives the copy at the drawn size asked for, if one was made (the caller
  // owns it too), else nullptr.
  SDL_Surface* take(const SpriteRef& sprite, std::string& error, Size* fullSize = nullptr, SDL_Surface** drawn = nullptr);
  // Decodes requested so far and not yet taken.
  size_t pending() const;
  // Forgets every request not taken (the frame that wanted them did not draw them).
  void discard();
  // Workers at most from now on (0: the default); threads already started stay.
  void setMaxThreads(unsigned maxThreads);
  // RgbaBytes only: the 32-bit formats pictures are handed over in from the next request
  // on, for those without alpha and those with it (a window surface's byte order, so
  // that the render thread does not convert them); 0, 0: RGBX and RGBA bytes again.
  void setFormats(Uint32 opaque, Uint32 alpha);
  // While paused the workers start no decode (requests queue up; take() still decodes a
  // queued one on the spot).
  void pause(bool paused);
  // Whether a requested picture is decoded and waits to be taken (a picture never
  // requested, or already taken, is not).
  bool ready(const SpriteRef& sprite) const;

 private:
  struct Job {
    std::filesystem::path file;
    std::shared_ptr<const ImageRGBA> pixels;  // a picture made at run time: copied, not read
    int fitW = 0, fitH = 0;  // 0: as large as the file
    Uint32 formats[2] = {SDL_PIXELFORMAT_XBGR8888, SDL_PIXELFORMAT_ABGR8888};  // RgbaBytes: opaque, alpha
    Size full;               // the decoded picture's size before any fitting
    int drawW = 0, drawH = 0;  // 0: no copy at the drawn size
    SDL_Surface* drawn = nullptr;
    bool done = false;
    bool abandoned = false;  // nobody will take it: the worker frees the surface
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  void work();
  void decode(Job& job) const;
  static void scaleToDrawn(Job& job);
  static void free(Job& job);

  unsigned maxThreads_;
  Layout layout_;
  Uint32 formats_[2] = {SDL_PIXELFORMAT_XBGR8888, SDL_PIXELFORMAT_ABGR8888};
  mutable std::mutex mu_;
  std::condition_variable doneCv_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::unordered_map<const Sprite*, std::shared_ptr<Job>> jobs_;
  std::vector<std::thread> threads_;
  unsigned idle_ = 0;
  bool stopping_ = false;
  bool paused_ = false;
  std::condition_variable workCv_;
};

}  // namespace pf
