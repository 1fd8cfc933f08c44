#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/stretch.h"
#include "platform/services/log.h"

namespace pf {

namespace {

uint8_t to8(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color sdlColor(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

double msSince(Uint64 t0) {
  return double(SDL_GetPerformanceCounter() - t0) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

SDL_FRect toScreen(const Rect& r, const Viewport& vp) {
  Vec2 p = vp.toScreen({r.x, r.y});
  return {p.x, p.y, r.w * vp.scale, r.h * vp.scale};
}

// Missing pictures get this tint under their caption, so they read as "something
// belongs here" instead of vanishing into a white panel.
constexpr Color kPlaceholder = Color::hex(0xf6dfa4);
constexpr Color kCaptionInk = Color::hex(0x3a2a55);

// Upright copies skip the rotating path, which the software renderer runs through an
// intermediate surface even at 0 degrees.
void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
          const SDL_FPoint* centre, SDL_RendererFlip flip) {
  if (angle == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, t, src, dst);
  else SDL_RenderCopyExF(r, t, src, dst, angle, centre, flip);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, std::shared_ptr<PictureLoader> loader)
    : sdl_(sdl), text_(sdl), loader_(loader ? std::move(loader) : std::make_shared<PictureLoader>()), turned_(sdl) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_RendererInfo info;
  turnCopies_ = SDL_GetRendererInfo(sdl, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

namespace {
// How much of its own size a picture is drawn at by an item: fitted into the item's
// rectangle when it keeps its shape, stretched over it otherwise.
float drawnShare(const DrawItem& it, const Viewport& vp, float w, float h) {
  float kx = it.rect.w * vp.scale / w, ky = it.rect.h * vp.scale / h;
  return it.preserveAspect ? std::min(kx, ky) : std::max(kx, ky);
}
}  // namespace

void Renderer::prefetch(PictureLoader& loader, const DrawList& list, const Viewport* vp) {
  // The largest share of its own size each picture is drawn at in this list, and the
  // pixels it is drawn at when that is one size (else none: scaled as it is drawn).
  struct Drawn {
    float share = 0;
    int w = 0, h = 0;
  };
  std::unordered_map<const Sprite*, Drawn> drawn;
  if (vp)
    for (const DrawItem& it : list.items) {
      if (it.kind != DrawItem::Picture || it.color.a <= 0 || !it.sprite || it.sprite->missing) continue;
      const float w = float(it.sprite->width), h = float(it.sprite->height);
      const damage::Box px = pictureBox(it, *vp, w, h);
      const int pw = px.x1 - px.x0, ph = px.y1 - px.y0;
      auto [d, first] = drawn.try_emplace(it.sprite.get());
      if (first) d->second.w = pw, d->second.h = ph;
      else if (d->second.w != pw || d->second.h != ph) d->second.w = d->second.h = 0;
      d->second.share = std::max(d->second.share, drawnShare(it, *vp, w, h));
    }
  for (const DrawItem& it : list.items) {
    if (it.kind != DrawItem::Picture || it.color.a <= 0 || !it.sprite) continue;
    int fitW = 0, fitH = 0, drawW = 0, drawH = 0;
    if (auto d = drawn.find(it.sprite.get()); d != drawn.end() && d->second.share > 0) {
      fitW = int(std::ceil(it.sprite->width * d->second.share * 1.1f));
      fitH = int(std::ceil(it.sprite->height * d->second.share * 1.1f));
      drawW = std::max(0, d->second.w), drawH = std::max(0, d->second.h);
    }
    loader.request(it.sprite, fitW, fitH, drawW, drawH);
  }
}

bool Renderer::cached(const SpriteRef& s) const {
  auto it = pictures_.find(s.get());
  return it != pictures_.end() && it->second.sprite.lock() == s;
}

Renderer::~Renderer() { dropTextures(); }

void Renderer::release(Picture& p) {
  for (auto& z : p.sized) SDL_DestroyTexture(z.texture);
  p.sized.clear();
  if (p.whole) SDL_DestroyTexture(p.whole), p.whole = nullptr;
  if (p.source) SDL_FreeSurface(p.source), p.source = nullptr;
  if (p.ready) SDL_FreeSurface(p.ready), p.ready = nullptr;
}

void Renderer::dropTextures() {
  retained_ = false;
  dropLayer();
  for (auto& [_, p] : pictures_) release(p);
  pictures_.clear();
  for (auto& [_, t] : discs_) SDL_DestroyTexture(t);
  discs_.clear();
  if (strip_) SDL_DestroyTexture(strip_), strip_ = nullptr;
  turned_.clear();
  text_.clear();
}

Renderer::Stats Renderer::stats() const {
  Stats st{pictures_.size(), text_.cachedCount(), pictureLoads_, text_.misses(), 0, text_.cachedBytes()};
  for (const auto& [_, p] : pictures_) {
    if (p.source) st.pictureBytes += size_t(p.w) * size_t(p.h) * 4;
    if (p.whole) st.pictureBytes += size_t(p.w) * size_t(p.h) * 4;
    for (auto& z : p.sized) st.pictureBytes += size_t(z.texW) * size_t(z.texH) * 4;
  }
  st.turnedBytes = turned_.bytes() + turned_.sizedBytes();
  st.turnedCopies = turned_.count();
  return st;
}

void Renderer::dropUnshown() {
  // Pictures of a scene left or a panel closed go; one shown again is loaded again.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.sprite.expired() || it->second.shown + kUnshownFrames < drawCount_) {
      release(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::releaseShownBefore(uint64_t frame) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.shown < frame) {
      release(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

Renderer::Picture* Renderer::picture(const SpriteRef& s) {
  auto it = pictures_.find(s.get());
  if (it != pictures_.end()) {
    if (it->second.sprite.lock() == s) return &it->second;
    release(it->second);
    pictures_.erase(it);
  }
  Picture p;
  p.sprite = s;
  p.shown = drawCount_;
  ++pictureLoads_;
  std::string why;
  PictureLoader::Size full;
  const Uint64 t0 = SDL_GetPerformanceCounter();
  SDL_Surface* ready = nullptr;
  SDL_Surface* surf = loader_->take(s, why, &full, &ready);
  if (surf) {
    p.w = surf->w;
    p.h = surf->h;
    p.reduced = surf->w < full.w || surf->h < full.h;
    p.shapeW = float(p.reduced ? full.w : surf->w);
    p.shapeH = float(p.reduced ? full.h : surf->h);
    p.opaque = !SDL_ISPIXELFORMAT_ALPHA(surf->format->format) && !SDL_HasColorKey(surf) && !surf->format->palette;
    // 32 bits a pixel, which the linear stretch takes: in the output's own byte order
    // when it has one (a copy is then a straight blend of rows), else as loaded.
    Uint32 want = p.opaque ? copyFormats_[0] : copyFormats_[1];
    bool usable = surf->format->BytesPerPixel == 4 && !surf->format->palette && !SDL_HasColorKey(surf);
    if (usable && (!want || surf->format->format == want)) {
      p.source = surf;
      p.ready = std::exchange(ready, nullptr);  // made from the source, in its format
    } else {
      if (!want) want = p.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
      p.source = SDL_ConvertSurfaceFormat(surf, want, 0);
      SDL_FreeSurface(surf);
    }
  }
  if (ready) SDL_FreeSurface(ready);
  timing_.takeMs += msSince(t0);
  if (!p.source) {
    log::warn("picture '" + s->key + "' cannot be loaded (" + s->file.string() + ": " +
              (why.empty() ? SDL_GetError() : why) + "); drawing a placeholder");
  }
  return &(pictures_[s.get()] = std::move(p));
}

void Renderer::setOutputFormat(Uint32 format, bool picturesToo) {
  layerFormat_ = format;
  dropLayer();
  if (!picturesToo) format = 0;
  switch (format) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888:
      copyFormats_[0] = SDL_PIXELFORMAT_RGB888, copyFormats_[1] = SDL_PIXELFORMAT_ARGB8888;
      break;
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888:
      copyFormats_[0] = SDL_PIXELFORMAT_BGR888, copyFormats_[1] = SDL_PIXELFORMAT_ABGR8888;
      break;
    default:
      copyFormats_[0] = copyFormats_[1] = 0;
  }
  turned_.setFormat(copyFormats_[1] ? copyFormats_[1] : Uint32(SDL_PIXELFORMAT_ARGB8888));
  // Decoded and converted on the loader's workers, not here.
  loader_->setFormats(copyFormats_[0], copyFormats_[1]);
}

size_t Renderer::beginFrame(const DrawList& list, const Viewport& vp) {
  ++drawCount_;
  size_t fresh = 0;
  backdrop_ = nullptr;
  for (const DrawItem& it : list.items) {
    if (it.kind != DrawItem::Picture || it.color.a <= 0 || !it.sprite) continue;
    if (it.color.a >= 1 && coversCanvas(it)) backdrop_ = it.sprite.get();
    auto p = pictures_.find(it.sprite.get());
    if (p != pictures_.end() && p->second.sprite.lock() == it.sprite) p->second.shown = drawCount_;
    else ++fresh;
  }
  if (++framesSincePurge_ >= kPurgeEvery) {
    framesSincePurge_ = 0;
    dropUnshown();
  }
  if (!fresh) return 0;
  requestNew(list, vp);
  return fresh;
}

std::vector<SpriteRef> Renderer::requestNew(const DrawList& list, const Viewport& vp) {
  // Every new picture of this frame decodes at once, on the loader's threads, at about
  // the size it is drawn (a tenth to spare; see prefetch).
  DrawList newOnes;
  std::vector<SpriteRef> sprites;
  for (const DrawItem& it : list.items)
    if (it.kind == DrawItem::Picture && it.color.a > 0 && it.sprite && !it.sprite->missing && !cached(it.sprite)) {
      newOnes.items.push_back(it);
      sprites.push_back(it.sprite);
    }
  prefetch(*loader_, newOnes, &vp);
  return sprites;
}

bool Renderer::picturesReady(const DrawList& list, const Viewport& vp) {
  for (const SpriteRef& s : requestNew(list, vp))
    if (!loader_->ready(s)) return false;
  return true;
}

bool Renderer::prepare(const DrawList& list, const Viewport& vp, double budgetMs) {
  bool done = picturesReady(list, vp);
  const Uint64 t0 = SDL_GetPerformanceCounter();
  const bool sameOutput = retained_ && vp == lastVp_;
  bool worked = false;  // at least one item a call, whatever the budget
  // What lies under the topmost opaque picture over the whole canvas (a screen's
  // backdrop over the screens before it) is never drawn, so not got ready either; one
  // still decoding is taken to cover until it is known.
  size_t floor = 0;
  const damage::Box canvas = canvasBox(vp);
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& it = list.items[i];
    if (it.kind != DrawItem::Picture || !it.sprite || it.sprite->missing || it.color.a < 1 || !coversCanvas(it))
      continue;
    if (!cached(it.sprite) && !loader_->ready(it.sprite)) {
      floor = i;
      break;
    }
    worked = !cached(it.sprite) || worked;
    const Picture* p = picture(it.sprite);  // shown: taken now
    const damage::Box at = pictureBox(it, vp, p->shapeW, p->shapeH);
    if (p->source && p->opaque && at.x0 <= canvas.x0 && at.y0 <= canvas.y0 && at.x1 >= canvas.x1 && at.y1 >= canvas.y1) {
      floor = i;
      break;
    }
  }
  for (size_t i = floor; i < list.items.size(); ++i) {
    const DrawItem& it = list.items[i];
    if (it.color.a <= 0) continue;
    // Only what is new in the list: an item that was drawn last frame and changed since
    // (a panel growing in, a counting label) is got as it is drawn, as ever; holding
    // its frames would only slow its motion down.
    if (sameOutput && i < lastItems_.size() && it.owner == lastItems_[i].owner && it.part == lastItems_[i].part)
      continue;
    if (worked && msSince(t0) >= budgetMs) return false;
    worked = prepareItem(it, vp) || worked;
  }
  // What took the budget is drawn in the next frame, not on top of it in this one.
  return done && !(worked && msSince(t0) >= budgetMs);
}

bool Renderer::prepareItem(const DrawItem& it, const Viewport& vp) {
  SDL_FRect dst;
  const size_t texts = text_.misses();
  if (it.kind == DrawItem::Label) {
    placeLabel(it, vp, dst);
    return text_.misses() != texts;
  }
  if (it.kind == DrawItem::Plain || !it.sprite || it.sprite->missing) {
    if (!it.text.empty()) placeCaption(it.text, toScreen(it.rect, vp), vp, dst);
    return text_.misses() != texts;
  }
  const bool held = cached(it.sprite);
  if (!held && !loader_->ready(it.sprite)) return false;
  // Turned pictures come from the turned copies as they are drawn, and one drawn
  // bigger than it was had is loaded again as it is drawn (drawPicture).
  Picture* p = picture(it.sprite);
  if (!p->source || it.rotation != 0) return !held;
  if (p->reduced && drawnShare(it, vp, p->shapeW, p->shapeH) * p->shapeW > p->w + 1) return !held;
  if (it.fillMethod != FillMethod::None && it.fillAmount <= 0) return !held;
  const damage::Box at = pictureBox(it, vp, p->shapeW, p->shapeH);
  // Asked for as drawPicture asks for it: drawn whole from a texture's corner, or a fill.
  const AlphaTiles* tiles = nullptr;
  const bool whole = it.fillMethod == FillMethod::None || it.fillAmount >= 1;
  if (!at.empty()) texture(*p, at.x1 - at.x0, at.y1 - at.y0, vp, &tiles, whole);
  // A picture already held, at another size (one that grows in as its screen comes):
  // scaled here or as it is drawn alike, and not worth holding a frame for, since its
  // size changes again by the next.
  return !held;
}

void Renderer::drawItem(const DrawItem& it, const Viewport& vp) {
  switch (it.kind) {
    case DrawItem::Picture:
      drawPicture(it, vp);
      break;
    case DrawItem::Plain:
      drawPlain(it, vp, it.text);
      break;
    case DrawItem::Label:
      drawLabel(it, vp);
      break;
  }
}

// Clears to the background (bars included) and draws the items, all of the output or
// only the box `only` (with the items that reach into it, clipped to it).
void Renderer::drawItems(const DrawList& list, const Viewport& vp, const damage::Box* only, size_t count) {
  // With the static layer, its first items come in one copy from it.
  const bool fromLayer = layerCount_ > 0 && count == list.items.size();
  const size_t first = fromLayer ? layerCount_ : 0;
  const size_t end = std::min(count, list.items.size());
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_Color bg = sdlColor(list.background);
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  // Anything placed off the design canvas stays out of the bars.
  damage::Box design = canvasBox(vp);
  const SDL_Rect canvas{design.x0, design.y0, design.x1 - design.x0, design.y1 - design.y0};
  // A box redrawn lies inside the canvas (see drawChanged): only a whole frame draws the
  // backdrops on into the bars.
  const bool bars = !only && (canvas.x > 0 || canvas.y > 0 || canvas.w < vp.windowW || canvas.h < vp.windowH);
  // What opaque pictures on top cover all over need not be drawn, nor the layer copied.
  size_t from = kNotHidden;
  if (!bars && boxesOfList_) {
    const damage::Box region = only ? design.clipped(*only) : design;
    if (!region.empty()) from = hiddenBelow(list, vp, region, first, end);
  }
  if (from != kNotHidden) {
    if (only) design = design.clipped(*only);
  } else if (fromLayer) {
    const damage::Box all{0, 0, vp.windowW, vp.windowH};
    const damage::Box b = only ? *only : all;
    SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    SDL_RenderSetClipRect(sdl_, only ? &r : nullptr);
    SDL_RenderCopy(sdl_, layer_, &r, &r);
    if (only) design = design.clipped(*only);
  } else if (only) {
    SDL_Rect r{only->x0, only->y0, only->x1 - only->x0, only->y1 - only->y0};
    SDL_RenderSetClipRect(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    design = design.clipped(*only);
  } else {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
  }
  if (!design.empty()) {
    SDL_Rect clip{design.x0, design.y0, design.x1 - design.x0, design.y1 - design.y0};
    SDL_RenderSetClipRect(sdl_, &clip);
    for (size_t i = from != kNotHidden ? from : first; i < end; ++i) {
      const DrawItem& it = list.items[i];
      if (it.color.a <= 0) continue;
      if (only && !boxes_[i].overlaps(design)) continue;
      if (size_t n = drawStack(list, vp, i, end)) {
        i += n - 1;
        continue;
      }
      drawItem(it, vp);
      if (bars && coversCanvas(it)) drawIntoBars(it, vp, clip);
    }
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::draw(const DrawList& list, const Viewport& vp) {
  retained_ = false;  // the output now holds this frame, which drawChanged() did not see
  dropLayer();
  size_t fresh = beginFrame(list, vp);
  drawItems(list, vp, nullptr, list.items.size());
  if (fresh) loader_->discard();  // requests of items that were not drawn after all
}

bool Renderer::coversCanvas(const DrawItem& it) {
  constexpr float kSlack = 0.5f;
  const Rect& r = it.rect;
  return it.kind != DrawItem::Label && it.rotation == 0 && it.text.empty() &&
         (it.fillMethod == FillMethod::None || it.fillAmount >= 1) && std::abs(r.x) <= kSlack &&
         std::abs(r.y) <= kSlack && std::abs(r.w - Viewport::kDesignW) <= kSlack &&
         std::abs(r.h - Viewport::kDesignH) <= kSlack;
}

// A screen's backdrop (or a shade over it) goes on into the bars: its outermost column
// (row) of pixels is stretched across each bar, so the sky meets the bar without a seam
// whatever the window's shape.
void Renderer::drawIntoBars(const DrawItem& it, const Viewport& vp, const SDL_Rect& canvas) {
  const bool side = canvas.x > 0;  // bars left and right, else above and below
  SDL_Rect first, second;
  if (side) {
    first = {0, canvas.y, canvas.x, canvas.h};
    second = {canvas.x + canvas.w, canvas.y, vp.windowW - canvas.x - canvas.w, canvas.h};
  } else {
    first = {canvas.x, 0, canvas.w, canvas.y};
    second = {canvas.x, canvas.y + canvas.h, canvas.w, vp.windowH - canvas.y - canvas.h};
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  Picture* p = it.kind == DrawItem::Picture && it.sprite ? picture(it.sprite) : nullptr;
  SDL_Texture* whole = p ? texture(*p, p->w, p->h, vp) : nullptr;
  if (whole) {
    SDL_Color c = sdlColor(it.color);
    SDL_SetTextureColorMod(whole, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(whole, c.a);
    SDL_SetTextureBlendMode(whole, p->opaque && it.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  for (int k = 0; k < 2; ++k) {
    const SDL_Rect& bar = k == 0 ? first : second;
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_FRect dst{float(bar.x), float(bar.y), float(bar.w), float(bar.h)};
    if (whole && p->w > 0 && p->h > 0 && p->shapeH > 0) {
      // A picture fitted inside the canvas with its own shape leaves its edge elsewhere.
      const float aspect = p->shapeW / p->shapeH, canvasAspect = Viewport::kDesignW / Viewport::kDesignH;
      if (it.preserveAspect && std::abs(aspect - canvasAspect) > 0.01f) break;
      SDL_Rect src = side ? SDL_Rect{k == 0 ? 0 : p->w - 1, 0, 1, p->h} : SDL_Rect{0, k == 0 ? 0 : p->h - 1, p->w, 1};
      SDL_RenderCopyF(sdl_, whole, &src, &dst);
    } else if (!p) {
      SDL_Color c = sdlColor(it.color);
      SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(sdl_, &dst);
    }
  }
  SDL_RenderSetClipRect(sdl_, &canvas);
}

const std::vector<damage::Box>& Renderer::drawChanged(const DrawList& list, const Viewport& vp) {
  const damage::Box whole{0, 0, vp.windowW, vp.windowH};
  drawn_.clear();
  bool sameOutput = retained_ && vp == lastVp_ && list.background == lastBackground_;
  // An item as it was in the same place of the last list has the box it had (a label's
  // box needs its text looked up).
  boxes_.clear();
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& it = list.items[i];
    bool same = sameOutput && i < lastItems_.size() && it.owner == lastItems_[i].owner &&
                it.part == lastItems_[i].part && it.looksLike(lastItems_[i]);
    boxes_.push_back(same ? lastBoxes_[i] : boxOf(it, vp));
  }
  if (!sameOutput) {
    drawn_.push_back(whole);
  } else {
    drawn_ = damage::changed(lastItems_, lastBoxes_, list.items, boxes_);
    // Boxes a few pixels apart are cheaper drawn as one than as two passes over the list.
    damage::merge(drawn_, 16);
    long area = 0;
    for (auto& b : drawn_) {
      b = b.clipped(whole);
      area += b.area();
    }
    drawn_.erase(std::remove_if(drawn_.begin(), drawn_.end(), [](const damage::Box& b) { return b.empty(); }),
                 drawn_.end());
    // Mostly new: one pass over everything. Otherwise the bars stay as they are (only a
    // backdrop that covers the canvas draws into them, and its box is the whole output).
    if (area * 10 > whole.area() * 6 || std::any_of(drawn_.begin(), drawn_.end(), [&](auto& b) { return b == whole; })) {
      drawn_.assign(1, whole);
    } else {
      const damage::Box canvas = canvasBox(vp);
      for (auto& b : drawn_) b = b.clipped(canvas);
      drawn_.erase(std::remove_if(drawn_.begin(), drawn_.end(), [](const damage::Box& b) { return b.empty(); }),
                   drawn_.end());
    }
  }
  if (!drawn_.empty()) {
    size_t fresh = beginFrame(list, vp);
    updateLayer(list, vp, sameOutput);
    boxesOfList_ = true;
    if (drawn_.size() == 1 && drawn_[0] == whole)
      drawItems(list, vp, nullptr, list.items.size());
    else
      for (const damage::Box& b : drawn_) drawItems(list, vp, &b, list.items.size());
    boxesOfList_ = false;
    if (fresh) loader_->discard();
  }
  lastItems_ = list.items;
  lastBoxes_.swap(boxes_);
  lastVp_ = vp;
  lastBackground_ = list.background;
  retained_ = true;
  return drawn_;
}

void Renderer::dropLayer() {
  if (layer_) SDL_DestroyTexture(layer_), layer_ = nullptr;
  layerCount_ = 0;
  stablePrefix_ = 0;
  layerBuilding_ = 0;
}

void Renderer::updateLayer(const DrawList& list, const Viewport& vp, bool sameOutput) {
  if (!sameOutput) {
    layerCount_ = 0;
    stablePrefix_ = 0;
    layerBuilding_ = 0;
    return;
  }
  // The items that stood still since the last frame, from the first on.
  size_t k = 0;
  const size_t n = std::min(list.items.size(), lastItems_.size());
  while (k < n && list.items[k].owner == lastItems_[k].owner && list.items[k].part == lastItems_[k].part &&
         list.items[k].looksLike(lastItems_[k]))
    ++k;
  if (layerCount_ > 0 && k >= layerCount_) return;  // what the layer holds is unchanged
  layerCount_ = 0;
  if (k < layerBuilding_) layerBuilding_ = 0;  // what it was being drawn of has changed
  // Made once the same items have stood still for two frames in a row, and only when
  // something moves above them (a screen that changed all over needs no layer).
  const bool steady = k == stablePrefix_;
  stablePrefix_ = k;
  if (layerBuilding_ == 0) {
    if (!steady) return;
    k = turnedStackStart(list, k);  // a stack is drawn whole, in the layer or over it
    if (k < kLayerMinItems || k >= list.items.size()) return;
    layerBuilding_ = k;
    layerRows_ = 0;
  }
  int w = 0, h = 0;
  if (layer_) SDL_QueryTexture(layer_, nullptr, nullptr, &w, &h);
  if (!layer_ || w != vp.windowW || h != vp.windowH) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(sdl_, layerFormat_, SDL_TEXTUREACCESS_TARGET, vp.windowW, vp.windowH);
    layerRows_ = 0;
    if (!layer_) return void(layerBuilding_ = 0);
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  }
  SDL_Texture* output = SDL_GetRenderTarget(sdl_);
  if (SDL_SetRenderTarget(sdl_, layer_) != 0) return void(layerBuilding_ = 0);
  // A band of rows a frame, each drawn as a box of a changed frame is (so the layer is
  // the same pixels as drawn at once), until it is whole; the frames meanwhile draw
  // without it. With bars, which only a whole frame draws into, at once.
  if (canvasBox(vp) == damage::Box{0, 0, vp.windowW, vp.windowH}) {
    const int rows = (vp.windowH + kLayerBands - 1) / kLayerBands;
    const damage::Box band{0, layerRows_, vp.windowW, std::min(vp.windowH, layerRows_ + rows)};
    drawItems(list, vp, &band, layerBuilding_);
    layerRows_ = band.y1;
  } else {
    drawItems(list, vp, nullptr, layerBuilding_);
    layerRows_ = vp.windowH;
  }
  SDL_SetRenderTarget(sdl_, output);
  if (layerRows_ >= vp.windowH) layerCount_ = std::exchange(layerBuilding_, 0);
}

namespace {
// The box around `r` turned by `degrees` about `centre`, a little grown for the pixels
// that filtering and rounding touch at the edges.
damage::Box around(const SDL_FRect& r, float degrees, SDL_FPoint centre) {
  float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  if (degrees != 0) {
    float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    float xs[4] = {r.x, r.x + r.w, r.x + r.w, r.x}, ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    for (int k = 0; k < 4; ++k) {
      float dx = xs[k] - centre.x, dy = ys[k] - centre.y;
      float x = centre.x + dx * c - dy * s, y = centre.y + dx * s + dy * c;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  constexpr float kGrow = 2;
  return {int(std::floor(x0 - kGrow)), int(std::floor(y0 - kGrow)), int(std::ceil(x1 + kGrow)),
          int(std::ceil(y1 + kGrow))};
}
}  // namespace

damage::Box Renderer::canvasBox(const Viewport& vp) {
  damage::Box c{int(std::lround(vp.offsetX)), int(std::lround(vp.offsetY)), 0, 0};
  c.x1 = c.x0 + int(std::lround(Viewport::kDesignW * vp.scale));
  c.y1 = c.y0 + int(std::lround(Viewport::kDesignH * vp.scale));
  return c;
}

damage::Box Renderer::boxOf(const DrawItem& it, const Viewport& vp) {
  // A backdrop goes on into the bars (drawIntoBars).
  if (coversCanvas(it) && !(canvasBox(vp) == damage::Box{0, 0, vp.windowW, vp.windowH}))
    return {0, 0, vp.windowW, vp.windowH};
  SDL_FRect r = toScreen(it.rect, vp);
  SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
  damage::Box b = it.kind == DrawItem::Label ? damage::Box{} : around(r, it.rotation, centre);
  // A turned picture is drawn at its copies' angle step (drawTurned), its ends a few
  // pixels from where the exact angle puts them on a long picture.
  if (turnCopies_ && it.kind == DrawItem::Picture && it.rotation != 0)
    b = b.joined(around(r, float(TransformCache::step(it.rotation)) * TransformCache::kStepDegrees, centre));
  SDL_FRect dst;
  const TextTexture* t = nullptr;
  if (it.kind == DrawItem::Label) t = placeLabel(it, vp, dst);
  else if (!it.text.empty()) t = placeCaption(it.text, r, vp, dst);
  if (t) b = b.joined(around(dst, it.rotation, centre));
  return b;
}

void Renderer::forget(const SpriteRef& s) {
  auto it = pictures_.find(s.get());
  if (it == pictures_.end()) return;
  release(it->second);
  pictures_.erase(it);
}

SDL_Texture* Renderer::texture(Picture& p, int w, int h, const Viewport& vp, const AlphaTiles** tiles,
                               bool corner) {
  if (tiles) *tiles = nullptr;
  if (!p.source || w <= 0 || h <= 0) return nullptr;
  if (w == p.w && h == p.h) {
    // Drawn at its own size: the source itself.
  } else if (long(w) * h > 4L * vp.windowW * vp.windowH) {
    // Far larger than the screen (a zoom): scaled at each draw rather than kept.
  } else {
    for (auto& z : p.sized)
      if (z.w == w && z.h == h && (corner || (z.texW == w && z.texH == h))) {
        z.used = drawCount_;
        if (tiles && z.tiles.worth) *tiles = &z.tiles;
        return z.texture;
      }
    // A picture drawn at yet another size while it has kSizesKept (a pulse: a new size
    // every frame) takes over the least recently drawn size's texture when that is large
    // enough, drawn from its top-left corner; or else the new one is made as large as
    // the old one too, so that soon every size fits. No texture is then made and freed
    // every frame (on the software renderer, a fresh allocation cleared each time).
    Picture::Sized* reused = nullptr;
    int texW = w, texH = h;
    if (p.sized.size() >= kSizesKept) {
      auto oldest = std::min_element(p.sized.begin(), p.sized.end(), [](auto& a, auto& b) { return a.used < b.used; });
      if (corner && turnCopies_ && oldest->texW >= w && oldest->texH >= h) {
        reused = &*oldest;
        texW = reused->texW, texH = reused->texH;
      } else {
        if (corner && turnCopies_) texW = std::max(w, oldest->texW), texH = std::max(h, oldest->texH);
        SDL_DestroyTexture(oldest->texture);
        p.sized.erase(oldest);
      }
    }
    // Scaled straight into the texture's pixels: one pass, which a picture whose size
    // changes every frame (a pulse) pays every frame.
    const Uint32 format = p.source->format->format;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    AlphaTiles cut;
    SDL_Texture* t = reused ? reused->texture : SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, texW, texH);
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, w, h};
    bool ok = false;
    if (t && SDL_LockTexture(t, &area, &pixels, &pitch) == 0) {
      SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
      // The loader's workers may have scaled it already, the same way.
      const bool scaled = p.ready && p.ready->w == w && p.ready->h == h;
      ok = out && (scaled ? SDL_ConvertPixels(w, h, format, p.ready->pixels, p.ready->pitch, format, pixels, pitch)
                          : stretch(p.source, out) ? 0 : -1) == 0;
      if (p.ready) SDL_FreeSurface(p.ready), p.ready = nullptr;  // used, or drawn at another size
      if (out) SDL_FreeSurface(out);
      if (ok && turnCopies_ && !p.opaque) cut = AlphaTiles::of(pixels, pitch, w, h, p.source->format->Amask);
      SDL_UnlockTexture(t);
    }
    timing_.scaleMs += msSince(t0);
    if (!ok) {
      if (t) SDL_DestroyTexture(t);
      if (reused) p.sized.erase(p.sized.begin() + (reused - p.sized.data()));
    } else {
      SDL_SetTextureBlendMode(t, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      Picture::Sized& z = reused ? *reused : p.sized.emplace_back();
      z = {w, h, t, drawCount_, std::move(cut), texW, texH};
      if (tiles && z.tiles.worth) *tiles = &z.tiles;
      return t;
    }
  }
  if (!p.whole) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    p.whole = SDL_CreateTextureFromSurface(sdl_, p.source);
    timing_.scaleMs += msSince(t0);  // made at its own size: counted with the scaled ones
    if (p.whole) {
      SDL_SetTextureBlendMode(p.whole, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(p.whole, SDL_ScaleModeLinear);
    }
  }
  return p.whole;
}

Renderer::Picture* Renderer::drawable(const DrawItem& it, const Viewport& vp) {
  Picture* p = picture(it.sprite);
  if (!p->source) return nullptr;
  if (p->reduced && drawnShare(it, vp, p->shapeW, p->shapeH) * p->shapeW > p->w + 1) {
    // Drawn bigger than it was had for the first frame (a resize, a growing tween). With
    // deferred reloads the full size decodes on the workers while the smaller one stands
    // in, scaled up, for the frames that takes.
    if (!deferReloads_ || loader_->ready(it.sprite)) {
      forget(it.sprite);
      p = picture(it.sprite);
      if (!p->source) return nullptr;
    } else {
      loader_->request(it.sprite);  // nothing new while it is queued or decoding
    }
  }
  return p;
}

void Renderer::drawPicture(const DrawItem& it, const Viewport& vp) {
  if (!it.sprite) return drawPlain(it, vp, "");
  Picture* p = drawable(it, vp);
  if (!p) return drawPlain(it, vp, it.sprite->key);
  SDL_FRect box = toScreen(it.rect, vp);
  SDL_FPoint centre{box.x + box.w / 2, box.y + box.h / 2};
  float amount = std::clamp(it.fillAmount, 0.f, 1.f);
  if (it.fillMethod != FillMethod::None && amount <= 0) return;
  // On whole pixels, at a size the picture is kept at: a copy without scaling.
  const damage::Box at = pictureBox(it, vp, p->shapeW, p->shapeH);
  const int x0 = at.x0, y0 = at.y0, x1 = at.x1, y1 = at.y1;
  if (at.empty()) return;
  SDL_FRect dst = {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
  if (it.rotation != 0 && (it.fillMethod == FillMethod::None || amount >= 1) &&
      drawTurned(it, *p, {x0, y0, x1 - x0, y1 - y0}))
    return;
  const AlphaTiles* tiles = nullptr;
  // Drawn whole, from a texture's top-left corner; a fill's triangles take all of one.
  const bool whole = it.fillMethod == FillMethod::None || amount >= 1;
  SDL_Texture* tex = texture(*p, x1 - x0, y1 - y0, vp, &tiles, whole);
  if (!tex) return drawPlain(it, vp, it.sprite->key);
  // A picture without an alpha channel (a backdrop) blends only while it fades.
  if (p->opaque) SDL_SetTextureBlendMode(tex, it.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Color c = sdlColor(it.color);
  if (whole) {
    if (tiles && it.rotation == 0 && (c.r & c.g & c.b & c.a) == 255) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      return tiles->draw(sdl_, tex, x0, y0);
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_FPoint rel{centre.x - dst.x, centre.y - dst.y};
    const SDL_Rect part{0, 0, x1 - x0, y1 - y0};
    copy(sdl_, tex, tex == p->whole ? nullptr : &part, &dst, it.rotation, &rel, SDL_FLIP_NONE);
    return;
  }
  if (it.rotation == 0 && (it.fillMethod == FillMethod::Horizontal || it.fillMethod == FillMethod::Vertical)) {
    // An upright strip of the picture (a tank filling, a bar growing): the part of it
    // the fill uncovers, copied on whole pixels, rather than triangles.
    const int w = x1 - x0, h = y1 - y0;
    SDL_Rect src{0, 0, w, h};
    if (it.fillMethod == FillMethod::Horizontal) {
      src.w = int(std::lround(float(w) * amount));
      if (it.fillOrigin == 1) src.x = w - src.w;  // from the right
    } else {
      src.h = int(std::lround(float(h) * amount));
      if (it.fillOrigin != 1) src.y = h - src.h;  // from the bottom
    }
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_Rect to{x0 + src.x, y0 + src.y, src.w, src.h};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopy(sdl_, tex, &src, &to);
    return;
  }
  mesh_.clear();
  shapes::filled(mesh_, dst, it.fillMethod, it.fillOrigin, amount, c);
  shapes::rotate(mesh_, 0, centre, it.rotation);
  SDL_RenderGeometry(sdl_, tex, mesh_.verts.data(), int(mesh_.verts.size()), mesh_.indices.data(),
                     int(mesh_.indices.size()));
}

damage::Box Renderer::pictureBox(const DrawItem& it, const Viewport& vp, float shapeW, float shapeH) {
  const SDL_FRect box = toScreen(it.rect, vp);
  SDL_FRect dst = box;
  if (it.preserveAspect && shapeW > 0 && shapeH > 0) {
    float k = std::min(box.w / shapeW, box.h / shapeH);
    dst.w = shapeW * k;
    dst.h = shapeH * k;
    dst.x = box.x + (box.w - dst.w) / 2;
    dst.y = box.y + (box.h - dst.h) / 2;
  }
  return {int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.x + dst.w)),
          int(std::lround(dst.y + dst.h))};
}

size_t Renderer::hiddenBelow(const DrawList& list, const Viewport& vp, const damage::Box& region, size_t first,
                             size_t end) {
  // Opaque pictures drawn whole, upright and unfaded overwrite every pixel of their box;
  // from the top down, once a few of them cover the region, nothing under the lowest of
  // them shows (what lies over them is drawn from there on as ever).
  constexpr size_t kMostCovers = 6;
  damage::Box covers[kMostCovers];
  size_t n = 0;
  for (size_t i = end; i-- > first && n < kMostCovers;) {
    const DrawItem& it = list.items[i];
    if (it.color.a <= 0 || !region.overlaps(boxes_[i])) continue;
    // Anything else is drawn over what it lets show, as ever.
    if (it.kind != DrawItem::Picture || !it.sprite || it.color.a < 1 || it.rotation != 0 ||
        (it.fillMethod != FillMethod::None && it.fillAmount < 1) || !cached(it.sprite))
      continue;
    const Picture& p = pictures_.find(it.sprite.get())->second;
    if (!p.source || !p.opaque) continue;
    const damage::Box b = pictureBox(it, vp, p.shapeW, p.shapeH).clipped(region);
    if (b.empty()) continue;
    covers[n++] = b;
    // Covered when every cell of the grid the boxes' edges make lies in one of them.
    std::vector<int> xs{region.x0, region.x1}, ys{region.y0, region.y1};
    for (size_t k = 0; k < n; ++k) {
      xs.insert(xs.end(), {covers[k].x0, covers[k].x1});
      ys.insert(ys.end(), {covers[k].y0, covers[k].y1});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    bool all = true;
    for (size_t a = 0; a + 1 < xs.size() && all; ++a)
      for (size_t c = 0; c + 1 < ys.size() && all; ++c) {
        if (xs[a] == xs[a + 1] || ys[c] == ys[c + 1]) continue;
        const damage::Box cell{xs[a], ys[c], xs[a + 1], ys[c + 1]};
        all = std::any_of(covers, covers + n, [&](const damage::Box& k) {
          return k.x0 <= cell.x0 && k.y0 <= cell.y0 && k.x1 >= cell.x1 && k.y1 >= cell.y1;
        });
      }
    if (all) return i;
  }
  return kNotHidden;
}

bool Renderer::drawTurned(const DrawItem& it, Picture& p, const SDL_Rect& at) {
  return turnCopies_ && drawTurned({{it.sprite, p.source, sdlColor(it.color)}}, it.rotation, at);
}

bool Renderer::drawTurned(const std::vector<TransformCache::Layer>& layers, float rotation, const SDL_Rect& at) {
  // Turned about the centre of its rectangle at the cache's angle step; nothing to do
  // where it falls outside what is drawn.
  int w = 0, h = 0;
  TransformCache::turnedSize(at.w, at.h, float(TransformCache::step(rotation)) * TransformCache::kStepDegrees, w, h);
  const int x = at.x - (w - at.w) / 2, y = at.y - (h - at.h) / 2;
  const SDL_Rect box{x, y, w, h};
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl_, &clip);
  if (SDL_RenderIsClipEnabled(sdl_) && !SDL_HasIntersection(&clip, &box)) return true;
  const TransformCache::Copy* copy = turned_.turned(layers, at.w, at.h, rotation, drawCount_);
  if (!copy) return false;
  const SDL_Rect dst{x + copy->x, y + copy->y, copy->w, copy->h};
  if (copy->tiles.worth) copy->tiles.draw(sdl_, copy->texture, dst.x, dst.y);
  else SDL_RenderCopy(sdl_, copy->texture, nullptr, &dst);
  return true;
}

size_t Renderer::drawStack(const DrawList& list, const Viewport& vp, size_t i, size_t end) {
  const size_t n = turnCopies_ ? turnedStack(list, i, end) : 0;
  if (n < 2) return 0;
  std::vector<TransformCache::Layer> layers;
  damage::Box at;
  for (size_t k = i; k < i + n; ++k) {
    const DrawItem& it = list.items[k];
    Picture* p = drawable(it, vp);
    if (!p) return 0;  // a placeholder among them: each drawn on its own
    if (k == i) at = pictureBox(it, vp, p->shapeW, p->shapeH);
    layers.push_back({it.sprite, p->source, sdlColor(it.color)});
  }
  if (at.empty()) return n;
  return drawTurned(layers, list.items[i].rotation, {at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0}) ? n : 0;
}

void Renderer::drawPlain(const DrawItem& it, const Viewport& vp, const std::string& caption) {
  SDL_FRect r = toScreen(it.rect, vp);
  Color c = it.color;
  if (!caption.empty()) c = {c.r * kPlaceholder.r, c.g * kPlaceholder.g, c.b * kPlaceholder.b, c.a};
  float radius = std::max(it.cornerRadius, caption.empty() ? 0.f : 24.f) * vp.scale;
  if (radius < 0.5f && it.rotation == 0 && (it.fillMethod == FillMethod::None || it.fillAmount >= 1)) {
    // Square and upright, the common full-screen backdrop: a plain fill is several times
    // cheaper than triangles in the software renderer.
    // On the pixels the software renderer fills a rectangle of floats with.
    fill({int(r.x), int(r.y), std::max(1, int(r.w)), std::max(1, int(r.h))}, sdlColor(c));
    if (!caption.empty()) drawCaption(caption, r, vp, it.rotation);
    return;
  }
  if (it.rotation == 0 && (it.fillMethod == FillMethod::None || it.fillAmount >= 1)) {
    drawRounded(r, radius, sdlColor(c));
    if (!caption.empty()) drawCaption(caption, r, vp, it.rotation);
    return;
  }
  mesh_.clear();
  shapes::filled(mesh_, r, it.fillMethod, it.fillOrigin, it.fillAmount, sdlColor(c), radius);
  SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
  shapes::rotate(mesh_, 0, centre, it.rotation);
  if (!mesh_.indices.empty())
    SDL_RenderGeometry(sdl_, nullptr, mesh_.verts.data(), int(mesh_.verts.size()), mesh_.indices.data(),
                       int(mesh_.indices.size()));
  if (!caption.empty()) drawCaption(caption, r, vp, it.rotation);
}

SDL_Texture* Renderer::disc(int radius) {
  if (auto d = discs_.find(radius); d != discs_.end()) return d->second;
  if (discs_.size() >= kDiscsKept) {
    for (auto& [_, t] : discs_) SDL_DestroyTexture(t);
    discs_.clear();
  }
  SDL_Surface* s = shapes::disc(radius);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(sdl_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return discs_[radius] = t;
}

void Renderer::drawRounded(const SDL_FRect& r, float radius, SDL_Color c) {
  const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  const int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int R = std::min(int(std::lround(radius)), std::min(w, h) / 2);
  SDL_Texture* d = R >= 1 ? disc(R) : nullptr;
  if (!d) {
    fill({x0, y0, w, h}, c);
  } else {
    // The band between the top corners, the full-width middle, the band between the
    // bottom corners: no pixel is drawn twice, so a translucent colour blends once.
    const SDL_Rect bands[3] = {{x0 + R, y0, w - 2 * R, R}, {x0, y0 + R, w, h - 2 * R}, {x0 + R, y1 - R, w - 2 * R, R}};
    for (const SDL_Rect& b : bands)
      if (b.w > 0 && b.h > 0) fill(b, c);
    SDL_SetTextureColorMod(d, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(d, c.a);
    for (int k = 0; k < 4; ++k) {
      const int right = k == 1 || k == 2, bottom = k >= 2;
      const SDL_Rect src{right * R, bottom * R, R, R};
      const SDL_Rect dst{right ? x1 - R : x0, bottom ? y1 - R : y0, R, R};
      SDL_RenderCopy(sdl_, d, &src, &dst);
    }
  }
}

void Renderer::fill(const SDL_Rect& r, SDL_Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  if (c.a == 255 || !turnCopies_) {
    // Opaque fills need no blending: the software renderer then writes rows directly.
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(sdl_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return;
  }
  // The software renderer blends a fill pixel by pixel at about twice the cost of
  // blending a picture without alpha at a uniform opacity: a strip of the colour is
  // copied down the rectangle instead (a full-screen shade at 1080p: 5 ms to 2).
  int sw = 0, sh = 0;
  if (strip_) SDL_QueryTexture(strip_, nullptr, nullptr, &sw, &sh);
  if (!strip_ || sw < r.w) {
    if (strip_) SDL_DestroyTexture(strip_);
    const Uint32 format = copyFormats_[0] ? copyFormats_[0] : Uint32(SDL_PIXELFORMAT_RGB888);
    strip_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, std::max(r.w, 1920), kStripRows);
    stripColour_ = {0, 0, 0, 0};
    if (!strip_) return;
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(strip_, nullptr, nullptr, &sw, &sh);
  }
  if (stripColour_.a == 0 || stripColour_.r != c.r || stripColour_.g != c.g || stripColour_.b != c.b) {
    void* pixels = nullptr;
    int pitch = 0;
    Uint32 format = 0;
    SDL_QueryTexture(strip_, &format, nullptr, nullptr, nullptr);
    SDL_PixelFormat* pf = SDL_AllocFormat(format);
    if (!pf || SDL_LockTexture(strip_, nullptr, &pixels, &pitch) != 0) {
      if (pf) SDL_FreeFormat(pf);
      return;
    }
    const Uint32 value = SDL_MapRGB(pf, c.r, c.g, c.b);
    for (int y = 0; y < sh; ++y) std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch), sw, value);
    SDL_UnlockTexture(strip_);
    SDL_FreeFormat(pf);
    stripColour_ = {c.r, c.g, c.b, 255};
  }
  SDL_SetTextureAlphaMod(strip_, c.a);
  for (int y = r.y; y < r.y + r.h; y += kStripRows) {
    const SDL_Rect dst{r.x, y, r.w, std::min(kStripRows, r.y + r.h - y)};
    const SDL_Rect src{0, 0, dst.w, dst.h};
    SDL_RenderCopy(sdl_, strip_, &src, &dst);
  }
}

const TextTexture* Renderer::placeCaption(const std::string& caption, const SDL_FRect& r, const Viewport& vp,
                                         SDL_FRect& dst) {
  float design = std::clamp(r.h / vp.scale * 0.22f, 16.f, 40.f);
  TextRequest req;
  req.text = caption;
  req.pixelSize = std::max(1, int(std::lround(design * vp.scale)));
  req.bold = true;
  req.fill = kCaptionInk;
  req.outline = Color::white();
  req.outlinePx = std::max(1, int(std::lround(2 * vp.scale)));
  req.wrapPx = std::max(1, int(r.w - 16 * vp.scale));
  const Uint64 t0 = SDL_GetPerformanceCounter();
  const TextTexture* t = text_.get(req);
  timing_.textMs += msSince(t0);
  if (t) dst = {r.x + (r.w - t->w) / 2, r.y + (r.h - t->h) / 2, float(t->w), float(t->h)};
  return t;
}

void Renderer::drawCaption(const std::string& caption, const SDL_FRect& r, const Viewport& vp, float rotation) {
  SDL_FRect dst;
  const TextTexture* t = placeCaption(caption, r, vp, dst);
  if (!t) return;
  SDL_FPoint rel{r.x + r.w / 2 - dst.x, r.y + r.h / 2 - dst.y};
  SDL_SetTextureAlphaMod(t->texture, 255);
  copy(sdl_, t->texture, nullptr, &dst, rotation, &rel, SDL_FLIP_NONE);
}

std::optional<TextRequest> Renderer::labelRequest(const DrawItem& it, const Viewport& vp) {
  int px = int(std::lround(it.fontSize * vp.scale));
  if (it.kind != DrawItem::Label || px < 1 || it.text.empty()) return std::nullopt;
  SDL_FRect r = toScreen(it.rect, vp);
  TextRequest req;
  req.text = it.text;
  req.pixelSize = px;
  req.bold = it.bold;
  req.fill = it.color;
  req.outline = it.outlineColor;
  req.outlinePx = it.outline > 0 ? std::max(1, int(std::lround(it.outline * vp.scale))) : 0;
  req.wrapPx = std::max(1, int(r.w) - 2 * req.outlinePx);
  req.align = it.align;
  return req;
}

std::vector<TextRequest> Renderer::labelRequests(const DrawList& list, const Viewport& vp) {
  std::vector<TextRequest> out;
  for (const DrawItem& it : list.items)
    if (it.color.a > 0)
      if (auto req = labelRequest(it, vp)) out.push_back(std::move(*req));
  return out;
}

const TextTexture* Renderer::placeLabel(const DrawItem& it, const Viewport& vp, SDL_FRect& dst) {
  auto req = labelRequest(it, vp);
  if (!req) return nullptr;
  SDL_FRect r = toScreen(it.rect, vp);
  const Uint64 t0 = SDL_GetPerformanceCounter();
  const TextTexture* t = text_.get(*req);
  timing_.textMs += msSince(t0);
  if (!t) return nullptr;
  float x;
  switch (it.align) {
    case TextAlign::Left: x = r.x - t->inset; break;
    case TextAlign::Right: x = r.x + r.w - t->w + t->inset; break;
    default: x = r.x + (r.w - t->w) / 2; break;
  }
  dst = {x, r.y + (r.h - t->h) / 2, float(t->w), float(t->h)};
  return t;
}

void Renderer::drawLabel(const DrawItem& it, const Viewport& vp) {
  SDL_FRect dst;
  const TextTexture* t = placeLabel(it, vp, dst);
  if (!t) return;
  SDL_FRect r = toScreen(it.rect, vp);
  SDL_FPoint rel{r.x + r.w / 2 - dst.x, r.y + r.h / 2 - dst.y};
  SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, to8(it.color.a));
  copy(sdl_, t->texture, nullptr, &dst, it.rotation, &rel, SDL_FLIP_NONE);
}

}  // namespace pf
