// TextPainter: turns label text into textures in the game's font (Andika), with an
// outline under the fill and word wrap to a width, and keeps the recent ones in an
// LRU cache so that a label is rasterised once, not every frame.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/types.h"
#include "platform/ui/text.h"

namespace pf {

struct TextRequest {
  std::string text;
  int pixelSize = 48;  // font size in output pixels
  bool bold = true;
  Color fill = Color::white();  // alpha is applied by the caller, not baked in
  Color outline = Color::clear();
  int outlinePx = 0;
  int wrapPx = 0;  // 0: no wrapping
  TextAlign align = TextAlign::Center;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  // Offset of the fill glyphs inside the texture (the outline sticks out by this much).
  int inset = 0;
};

// The game's two faces (regular, bold), opened on first use and sized as asked, and
// the rasterising of one request into a surface. The font engine is not shared across
// threads: each thread that draws text has its own FontFaces, and no two start or stop
// the engine at the same time (see TextPrefetch).
class FontFaces {
 public:
  FontFaces();
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // nullptr when the font engine or both faces cannot be had (logged once per face).
  TTF_Font* get(bool bold, int pixelSize);
  // Lines after word wrap.
  std::vector<std::string> layout(const std::string& text, int pixelSize, bool bold, int wrapPx);
  // The label as an ARGB surface (the caller owns it), and how far the fill sits inside
  // it; nullptr when there is nothing to draw.
  SDL_Surface* rasterise(const TextRequest& req, int& inset);

 private:
  bool ready_ = false;
  TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold
  int faceSize_[2] = {0, 0};
  bool faceFailed_[2] = {false, false};
};

// A label rasterised ahead of its first draw, under its cache key.
struct PreparedText {
  std::string key;
  SDL_Surface* surface = nullptr;  // owned until adopted
  int inset = 0;
};

// Rasterises the first screen's labels on a worker thread while the window and its GPU
// renderer start (the render thread waits on the driver then). take() joins it; it
// must be called before the render thread's TextPainter is made, so that the two never
// use the font engine at once.
class TextPrefetch {
 public:
  explicit TextPrefetch(std::vector<TextRequest> requests);
  ~TextPrefetch();
  TextPrefetch(const TextPrefetch&) = delete;
  TextPrefetch& operator=(const TextPrefetch&) = delete;
  std::vector<PreparedText> take();

 private:
  std::thread worker_;
  std::vector<PreparedText> done_;
};

class TextPainter {
 public:
  static constexpr size_t kMaxEntries = 256;
  // Rendered text pixels kept at most (RGBA bytes); the oldest go first.
  static constexpr size_t kMaxBytes = 96u << 20;

  explicit TextPainter(SDL_Renderer* renderer);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The cached texture for the request, rendering it on a miss. nullptr when the text
  // is empty or the font cannot be had (logged once per face).
  const TextTexture* get(const TextRequest& req);
  // Takes labels rasterised ahead (TextPrefetch): a miss on one of them only uploads it.
  void adopt(std::vector<PreparedText> prepared);

  // Lines after word wrap, exposed for tests; needs the font.
  std::vector<std::string> layout(const std::string& text, int pixelSize, bool bold, int wrapPx) {
    return faces_.layout(text, pixelSize, bold, wrapPx);
  }

  size_t cachedCount() const { return lru_.size(); }
  size_t cachedBytes() const { return bytes_; }
  size_t misses() const { return misses_; }
  // Forget every texture (renderer reset); fonts stay open.
  void clear();

  // The cache key of a request: everything that changes its pixels.
  static std::string keyOf(const TextRequest& req);

 private:
  struct Entry {
    std::string key;
    TextTexture tex;
    size_t bytes = 0;
  };
  void evict();

  SDL_Renderer* renderer_;
  FontFaces faces_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_map<std::string, PreparedText> prepared_;
  size_t bytes_ = 0;
  size_t misses_ = 0;
};

}  // namespace pf
