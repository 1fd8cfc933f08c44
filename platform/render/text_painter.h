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

  // Lines after word wrap, exposed for tests; needs the font.
  std::vector<std::string> layout(const std::string& text, int pixelSize, bool bold, int wrapPx);

  size_t cachedCount() const { return lru_.size(); }
  size_t cachedBytes() const { return bytes_; }
  size_t misses() const { return misses_; }
  // Forget every texture (renderer reset); fonts stay open.
  void clear();

 private:
  struct Entry {
    std::string key;
    TextTexture tex;
    size_t bytes = 0;
  };
  TTF_Font* font(bool bold, int pixelSize);
  SDL_Surface* renderSurface(const TextRequest& req, int& inset);
  void evict();

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold
  int faceSize_[2] = {0, 0};
  bool faceFailed_[2] = {false, false};
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t bytes_ = 0;
  size_t misses_ = 0;
};

}  // namespace pf
