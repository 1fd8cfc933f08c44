/*
 * Turns label text into cached textures. A lookup builds a key from the request and tries the LRU
 * list, then the surfaces prepared ahead, and only then lays out and rasterises the text; the
 * surface is uploaded and freed, and the cache trimmed. TextPrefetch runs the same rasteriser on a
 * worker with its own fonts, and its surfaces reach the painter through take() and adopt() under
 * the same keys. Surfaces are raw pointers whose ownership is handed along at each step.
 */
#include "platform/render/text_painter.h"

#include <algorithm>
#include <cstdint>

#include "platform/services/log.h"
#include "platform/ui/sprite.h"

namespace pf {

namespace {

uint8_t to8(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Source-over in straight (non-premultiplied) alpha, so that a glyph edge laid on a
// transparent pixel keeps its colour; SDL's surface blend would darken it.
void compositeOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, uint8_t alpha) {
  for (int y = 0; y < src->h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      uint32_t sp = s[x];
      // Glyph coverage scaled by `alpha`, rounded. Skipping zero below also keeps oa, the divisor
      // in mix, above 0.
      uint32_t sa = ((sp >> 24) * alpha + 127) / 255;
      if (sa == 0) continue;
      uint32_t dp = d[tx];
      uint32_t da = dp >> 24;
      uint32_t keep = da * (255 - sa) / 255;  // destination's share after the source covers it
      uint32_t oa = sa + keep;
      // Mean of both colours weighted by their shares of oa. Over a transparent pixel keep is 0
      // and the source colour comes out unchanged; white at 128 over opaque black has keep 127 and
      // oa 255, and gives 128.
      auto mix = [&](int shift) {
        uint32_t sc = (sp >> shift) & 255, dc = (dp >> shift) & 255;
        return ((sc * sa + dc * keep + oa / 2) / oa) & 255;
      };
      d[tx] = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }
  }
}

// Takes over `s`, so the caller must use only the result. The input is freed even when the
// conversion fails and null comes back.
SDL_Surface* asArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

}  // namespace

// Colours go in as the bytes that are drawn, so fills that round alike share an entry; the fill's
// alpha is left out because rasterise draws it opaque. "Play" at 48 bold in white without outline
// or wrapping gives "Play", the separator, "48b/255,255,255/0/" and the alignment number.
std::string TextPainter::keyOf(const TextRequest& r) {
  std::string k = r.text;
  k += '\x1f';
  k += std::to_string(r.pixelSize) + (r.bold ? "b" : "r");
  k += '/' + std::to_string(to8(r.fill.r)) + ',' + std::to_string(to8(r.fill.g)) + ',' + std::to_string(to8(r.fill.b));
  // A transparent outline still counts when it has a width, since rasterise pads the surface by
  // that width anyway.
  if (r.outlinePx > 0)
    k += '/' + std::to_string(r.outlinePx) + ':' + std::to_string(to8(r.outline.r)) + ',' +
         std::to_string(to8(r.outline.g)) + ',' + std::to_string(to8(r.outline.b)) + ',' +
         std::to_string(to8(r.outline.a));
  k += '/' + std::to_string(r.wrapPx) + '/' + std::to_string(int(r.align));
  return k;
}

// ---- FontFaces ------------------------------------------------------------------------

FontFaces::FontFaces() {
  if (TTF_Init() == 0)
    ready_ = true;
  else
    log::error(std::string("text: the font engine failed to start: ") + TTF_GetError());
}

FontFaces::~FontFaces() {
  for (auto*& f : faces_)
    if (f) TTF_CloseFont(f), f = nullptr;
  // Comes after the fonts are closed, because closing one needs the engine still running.
  if (ready_) TTF_Quit();
}

// Opens a face on first use and remembers a failure, so a missing file is tried once. The font
// stays owned here, and a later call for another size resizes the same object, so use the result
// before asking again.
TTF_Font* FontFaces::get(bool bold, int pixelSize) {
  int i = bold ? 1 : 0;
  if (!ready_) return nullptr;
  if (!faces_[i] && !faceFailed_[i]) {
    auto file = Resources::root() / "fonts" / (bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf");
    faces_[i] = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!faces_[i]) {
      faceFailed_[i] = true;
      // One line for the whole run: the other face is tried next and stays quiet.
      if (!faceFailed_[1 - i])
        log::error("text: font " + file.string() + " cannot be opened (" + TTF_GetError() + ")");
    } else {
      faceSize_[i] = pixelSize;
      TTF_SetFontHinting(faces_[i], TTF_HINTING_LIGHT);
    }
  }
  if (!faces_[i]) {
    // One face missing: the other still reads better than nothing.
    int j = 1 - i;
    // The recursion goes one level deep: this face is already marked failed, so the inner call
    // cannot fall back to it.
    if (faces_[j] || (!faceFailed_[j] && get(!bold, pixelSize))) i = j;
    else return nullptr;
  }
  if (faceSize_[i] != pixelSize) {
    TTF_SetFontSize(faces_[i], pixelSize);
    faceSize_[i] = pixelSize;
  }
  return faces_[i];
}

// Splits at newlines, then fills lines greedily by measured width: if "one two" fits and "one two
// three" does not, the lines are "one two" and "three". Runs of spaces survive in a paragraph that
// fits and collapse in one that is wrapped. The result is empty only when there is no font.
std::vector<std::string> FontFaces::layout(const std::string& text, int pixelSize, bool bold, int wrapPx) {
  std::vector<std::string> lines;
  TTF_Font* f = get(bold, pixelSize);
  if (!f) return lines;
  TTF_SetFontOutline(f, 0);
  auto width = [&](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  };
  size_t start = 0;
  // The `<=` gives a trailing newline its own empty last line, and empty text one empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrapPx <= 0 || width(para) <= wrapPx) {
      lines.push_back(para);
    } else {
      std::string cur;
      size_t p = 0;
      while (p <= para.size()) {
        size_t sp = para.find(' ', p);
        std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
        if (!word.empty()) {
          std::string cand = cur.empty() ? word : cur + ' ' + word;
          if (cur.empty() || width(cand) <= wrapPx) {
            cur = std::move(cand);
          } else {
            lines.push_back(cur);
            cur = word;  // a single word wider than the rect overflows rather than splits
          }
        }
        if (sp == std::string::npos) break;
        p = sp + 1;
      }
      lines.push_back(cur);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

SDL_Surface* FontFaces::rasterise(const TextRequest& req, int& inset) {
  TTF_Font* f = get(req.bold, req.pixelSize);
  if (!f) return nullptr;
  auto lines = layout(req.text, req.pixelSize, req.bold, req.wrapPx);
  TTF_SetFontOutline(f, 0);
  int skip = TTF_FontLineSkip(f), height = TTF_FontHeight(f);
  int o = std::max(0, req.outlinePx);
  inset = o;
  std::vector<int> widths;
  int maxW = 0;
  for (auto& l : lines) {
    int w = 0, h = 0;
    if (!l.empty()) TTF_SizeUTF8(f, l.c_str(), &w, &h);
    widths.push_back(w);
    maxW = std::max(maxW, w);
  }
  if (maxW == 0) return nullptr;
  // Two lines with skip 60, height 64 and outline 3 need 60 + 64 + 6 = 130 rows.
  int W = maxW + 2 * o, H = int(lines.size() - 1) * skip + height + 2 * o;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  auto lineX = [&](size_t i) {
    switch (req.align) {
      case TextAlign::Left: return 0;
      case TextAlign::Right: return maxW - widths[i];
      default: return (maxW - widths[i]) / 2;
    }
  };
  // Every outline first, then every fill, so a line's outline never covers the
  // glyphs of the line above it.
  for (int pass = 0; pass < 2; ++pass) {
    bool outlinePass = pass == 0;
    if (outlinePass && (o == 0 || req.outline.a <= 0)) continue;
    TTF_SetFontOutline(f, outlinePass ? o : 0);
    Color c = outlinePass ? req.outline : req.fill;
    SDL_Color sc{to8(c.r), to8(c.g), to8(c.b), 255};
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      SDL_Surface* s = asArgb(TTF_RenderUTF8_Blended(f, lines[i].c_str(), sc));
      if (!s) continue;
      SDL_LockSurface(s);
      // Outlined glyphs are rendered larger by `o` on every side, so they start at the surface's
      // edge and the fill is moved in by `o` to sit centred on them.
      int x = lineX(i) + (outlinePass ? 0 : o), y = int(i) * skip + (outlinePass ? 0 : o);
      compositeOver(out, s, x, y, outlinePass ? to8(c.a) : 255);
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
    }
  }
  TTF_SetFontOutline(f, 0);
  return out;
}

// ---- TextPrefetch -----------------------------------------------------------------------

TextPrefetch::TextPrefetch(std::vector<TextRequest> requests) {
  // Started in the body, once every member exists: worker_ is declared before done_, which the
  // thread fills. Until take() joins, done_ belongs to the worker alone and needs no lock.
  worker_ = std::thread([this, requests = std::move(requests)] {
    FontFaces faces;  // opened and closed on this thread
    for (const TextRequest& r : requests) {
      if (r.text.empty() || r.pixelSize <= 0) continue;
      PreparedText p;
      p.key = TextPainter::keyOf(r);
      p.surface = faces.rasterise(r, p.inset);
      if (p.surface) done_.push_back(std::move(p));
    }
    SDL_TLSCleanup();  // SDL frees its per-thread data (the error text) only for its own threads
  });
}

TextPrefetch::~TextPrefetch() {
  for (auto& p : take())
    if (p.surface) SDL_FreeSurface(p.surface);
}

// The caller owns the surfaces returned. A second call, such as the destructor's, finds nothing to
// join and gets an empty list, as the move has emptied done_.
std::vector<PreparedText> TextPrefetch::take() {
  if (worker_.joinable()) worker_.join();
  return std::move(done_);
}

// ---- TextPainter ------------------------------------------------------------------------

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

TextPainter::~TextPainter() {
  clear();
  for (auto& [_, p] : prepared_)
    if (p.surface) SDL_FreeSurface(p.surface);
}

// Pointers handed out by get() are dead after this. Prepared surfaces are kept, as they do not
// depend on the renderer.
void TextPainter::clear() {
  for (auto& e : lru_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  lru_.clear();
  index_.clear();
  bytes_ = 0;
}

void TextPainter::adopt(std::vector<PreparedText> prepared) {
  for (auto& p : prepared) {
    auto [it, fresh] = prepared_.try_emplace(p.key, p);
    if (!fresh) SDL_FreeSurface(p.surface);  // the same label twice
  }
}

// The pointer lasts until its entry is evicted or cleared, and a later miss can evict it, so ask
// again for each draw.
const TextTexture* TextPainter::get(const TextRequest& req) {
  if (req.text.empty() || req.pixelSize <= 0) return nullptr;
  std::string key = keyOf(req);
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing relinks the node without copying it, so the iterators in index_ stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &lru_.front().tex;
  }
  ++misses_;
  int inset = 0;
  SDL_Surface* s = nullptr;
  if (auto p = prepared_.find(key); p != prepared_.end()) {
    s = p->second.surface;
    inset = p->second.inset;
    // A prepared surface serves once, its ownership passing to `s`; after an eviction the label is
    // rasterised like any other.
    prepared_.erase(p);
  } else {
    s = faces_.rasterise(req, inset);
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Entry e;
  e.key = key;
  e.tex = {t, s->w, s->h, inset};
  e.bytes = size_t(s->w) * s->h * 4;
  SDL_FreeSurface(s);
  if (!t) {
    log::warn(std::string("text: texture creation failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  bytes_ += e.bytes;
  lru_.push_front(std::move(e));
  index_[key] = lru_.begin();
  evict();
  return &lru_.front().tex;
}

// Reaching a limit exactly is allowed: twelve labels of 2048 by 1024 take 8 MiB each and fill the
// 96 MiB, and a thirteenth pushes out the least recently used.
void TextPainter::evict() {
  // The entry just added (front) always stays, even when it alone is over budget.
  while (lru_.size() > 1 && (lru_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
    Entry& last = lru_.back();
    if (last.tex.texture) SDL_DestroyTexture(last.tex.texture);
    bytes_ -= last.bytes;
    // Comes before pop_back, which destroys the entry that `last` and its key refer to.
    index_.erase(last.key);
    lru_.pop_back();
  }
}

}  // namespace pf
