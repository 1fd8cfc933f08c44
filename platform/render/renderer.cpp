#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/services/log.h"

namespace pf {

namespace {

uint8_t to8(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color sdlColor(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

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
    : sdl_(sdl), text_(sdl), loader_(loader ? std::move(loader) : std::make_shared<PictureLoader>()) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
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
  // The largest share of its own size each picture is drawn at in this list.
  std::unordered_map<const Sprite*, float> share;
  if (vp)
    for (const DrawItem& it : list.items) {
      if (it.kind != DrawItem::Picture || it.color.a <= 0 || !it.sprite || it.sprite->missing) continue;
      float& k = share[it.sprite.get()];
      k = std::max(k, drawnShare(it, *vp, float(it.sprite->width), float(it.sprite->height)));
    }
  for (const DrawItem& it : list.items) {
    if (it.kind != DrawItem::Picture || it.color.a <= 0 || !it.sprite) continue;
    int fitW = 0, fitH = 0;
    if (auto k = share.find(it.sprite.get()); k != share.end() && k->second > 0) {
      fitW = int(std::ceil(it.sprite->width * k->second * 1.1f));
      fitH = int(std::ceil(it.sprite->height * k->second * 1.1f));
    }
    loader.request(it.sprite, fitW, fitH);
  }
}

bool Renderer::cached(const SpriteRef& s) const {
  auto it = pictures_.find(s.get());
  return it != pictures_.end() && it->second.sprite.lock() == s;
}

Renderer::~Renderer() { dropTextures(); }

void Renderer::dropTextures() {
  for (auto& [_, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pictures_.clear();
  text_.clear();
}

Renderer::Stats Renderer::stats() const {
  Stats st{pictures_.size(), text_.cachedCount(), pictureLoads_, text_.misses(), 0, text_.cachedBytes()};
  for (const auto& [_, p] : pictures_)
    if (p.texture) st.pictureBytes += size_t(p.w) * size_t(p.h) * 4;
  return st;
}

void Renderer::dropExpired() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.sprite.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

const Renderer::Picture* Renderer::picture(const SpriteRef& s) {
  auto it = pictures_.find(s.get());
  if (it != pictures_.end()) {
    if (it->second.sprite.lock() == s) return &it->second;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    pictures_.erase(it);
  }
  Picture p;
  p.sprite = s;
  ++pictureLoads_;
  std::string why;
  PictureLoader::Size full;
  if (SDL_Surface* surf = loader_->take(s, why, &full)) {
    p.texture = SDL_CreateTextureFromSurface(sdl_, surf);
    p.w = surf->w;
    p.h = surf->h;
    p.reduced = surf->w < full.w || surf->h < full.h;
    p.shapeW = float(p.reduced ? full.w : surf->w);
    p.shapeH = float(p.reduced ? full.h : surf->h);
    p.opaque = !SDL_ISPIXELFORMAT_ALPHA(surf->format->format) && !SDL_HasColorKey(surf) && !surf->format->palette;
    SDL_FreeSurface(surf);
  }
  if (p.texture) {
    SDL_SetTextureBlendMode(p.texture, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
  } else {
    log::warn("picture '" + s->key + "' cannot be loaded (" + s->file.string() + ": " +
              (why.empty() ? SDL_GetError() : why) + "); drawing a placeholder");
  }
  return &(pictures_[s.get()] = std::move(p));
}

void Renderer::draw(const DrawList& list, const Viewport& vp) {
  if (++framesSincePurge_ >= 600) {
    framesSincePurge_ = 0;
    dropExpired();
  }
  // Every new picture of this frame decodes at once, on the loader's threads.
  size_t fresh = 0;
  for (const DrawItem& it : list.items)
    if (it.kind == DrawItem::Picture && it.color.a > 0 && it.sprite && !cached(it.sprite)) {
      loader_->request(it.sprite);
      ++fresh;
    }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_Color bg = sdlColor(list.background);
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl_);
  // Anything placed off the design canvas stays out of the bars.
  SDL_Rect clip{int(std::lround(vp.offsetX)), int(std::lround(vp.offsetY)),
                int(std::lround(Viewport::kDesignW * vp.scale)), int(std::lround(Viewport::kDesignH * vp.scale))};
  SDL_RenderSetClipRect(sdl_, &clip);
  const bool bars = clip.x > 0 || clip.y > 0 || clip.w < vp.windowW || clip.h < vp.windowH;
  for (const DrawItem& it : list.items) {
    if (it.color.a <= 0) continue;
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
    if (bars && coversCanvas(it)) drawIntoBars(it, vp, clip);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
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
  const Picture* p = it.kind == DrawItem::Picture && it.sprite ? picture(it.sprite) : nullptr;
  for (int k = 0; k < 2; ++k) {
    const SDL_Rect& bar = k == 0 ? first : second;
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_FRect dst{float(bar.x), float(bar.y), float(bar.w), float(bar.h)};
    if (p && p->texture && p->w > 0 && p->h > 0 && p->shapeH > 0) {
      // A picture fitted inside the canvas with its own shape leaves its edge elsewhere.
      const float aspect = p->shapeW / p->shapeH, canvasAspect = Viewport::kDesignW / Viewport::kDesignH;
      if (it.preserveAspect && std::abs(aspect - canvasAspect) > 0.01f) break;
      // The texture's modulation and blending are still those drawPicture set.
      SDL_Rect src = side ? SDL_Rect{k == 0 ? 0 : p->w - 1, 0, 1, p->h} : SDL_Rect{0, k == 0 ? 0 : p->h - 1, p->w, 1};
      SDL_RenderCopyF(sdl_, p->texture, &src, &dst);
    } else if (!p) {
      SDL_Color c = sdlColor(it.color);
      SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(sdl_, &dst);
    }
  }
  SDL_RenderSetClipRect(sdl_, &canvas);
}

void Renderer::forget(const SpriteRef& s) {
  auto it = pictures_.find(s.get());
  if (it == pictures_.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  pictures_.erase(it);
}

void Renderer::drawPicture(const DrawItem& it, const Viewport& vp) {
  if (!it.sprite) return drawPlain(it, vp, "");
  const Picture* p = picture(it.sprite);
  if (!p->texture) return drawPlain(it, vp, it.sprite->key);
  SDL_FRect box = toScreen(it.rect, vp);
  if (p->reduced && drawnShare(it, vp, p->shapeW, p->shapeH) * p->shapeW > p->w + 1) {
    // Drawn bigger than it was had for the first frame (a resize, a growing tween).
    forget(it.sprite);
    p = picture(it.sprite);
    if (!p->texture) return drawPlain(it, vp, it.sprite->key);
  }
  SDL_FRect dst = box;
  if (it.preserveAspect && p->shapeW > 0 && p->shapeH > 0) {
    float k = std::min(box.w / p->shapeW, box.h / p->shapeH);
    dst.w = p->shapeW * k;
    dst.h = p->shapeH * k;
    dst.x = box.x + (box.w - dst.w) / 2;
    dst.y = box.y + (box.h - dst.h) / 2;
  }
  SDL_FPoint centre{box.x + box.w / 2, box.y + box.h / 2};
  float amount = std::clamp(it.fillAmount, 0.f, 1.f);
  if (it.fillMethod != FillMethod::None && amount <= 0) return;
  // A picture without an alpha channel (a backdrop) blends only while it fades.
  if (p->opaque) SDL_SetTextureBlendMode(p->texture, it.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (it.fillMethod == FillMethod::None || amount >= 1) {
    SDL_Color c = sdlColor(it.color);
    SDL_SetTextureColorMod(p->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(p->texture, c.a);
    SDL_FPoint rel{centre.x - dst.x, centre.y - dst.y};
    copy(sdl_, p->texture, nullptr, &dst, it.rotation, &rel, SDL_FLIP_NONE);
    return;
  }
  mesh_.clear();
  shapes::filled(mesh_, dst, it.fillMethod, it.fillOrigin, amount, sdlColor(it.color));
  shapes::rotate(mesh_, 0, centre, it.rotation);
  SDL_RenderGeometry(sdl_, p->texture, mesh_.verts.data(), int(mesh_.verts.size()), mesh_.indices.data(),
                     int(mesh_.indices.size()));
}

void Renderer::drawPlain(const DrawItem& it, const Viewport& vp, const std::string& caption) {
  SDL_FRect r = toScreen(it.rect, vp);
  Color c = it.color;
  if (!caption.empty()) c = {c.r * kPlaceholder.r, c.g * kPlaceholder.g, c.b * kPlaceholder.b, c.a};
  float radius = std::max(it.cornerRadius, caption.empty() ? 0.f : 24.f) * vp.scale;
  if (radius < 0.5f && it.rotation == 0 && (it.fillMethod == FillMethod::None || it.fillAmount >= 1)) {
    // Square and upright, the common full-screen backdrop: a plain fill is several times
    // cheaper than triangles in the software renderer.
    SDL_Color sc = sdlColor(c);
    SDL_SetRenderDrawColor(sdl_, sc.r, sc.g, sc.b, sc.a);
    // Opaque fills need no blending: the software renderer then writes rows directly.
    SDL_SetRenderDrawBlendMode(sdl_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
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

void Renderer::drawCaption(const std::string& caption, const SDL_FRect& r, const Viewport& vp, float rotation) {
  float design = std::clamp(r.h / vp.scale * 0.22f, 16.f, 40.f);
  TextRequest req;
  req.text = caption;
  req.pixelSize = std::max(1, int(std::lround(design * vp.scale)));
  req.bold = true;
  req.fill = kCaptionInk;
  req.outline = Color::white();
  req.outlinePx = std::max(1, int(std::lround(2 * vp.scale)));
  req.wrapPx = std::max(1, int(r.w - 16 * vp.scale));
  const TextTexture* t = text_.get(req);
  if (!t) return;
  SDL_FRect dst{r.x + (r.w - t->w) / 2, r.y + (r.h - t->h) / 2, float(t->w), float(t->h)};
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

void Renderer::drawLabel(const DrawItem& it, const Viewport& vp) {
  auto req = labelRequest(it, vp);
  if (!req) return;
  SDL_FRect r = toScreen(it.rect, vp);
  const TextTexture* t = text_.get(*req);
  if (!t) return;
  float x;
  switch (it.align) {
    case TextAlign::Left: x = r.x - t->inset; break;
    case TextAlign::Right: x = r.x + r.w - t->w + t->inset; break;
    default: x = r.x + (r.w - t->w) / 2; break;
  }
  SDL_FRect dst{x, r.y + (r.h - t->h) / 2, float(t->w), float(t->h)};
  SDL_FPoint rel{r.x + r.w / 2 - dst.x, r.y + r.h / 2 - dst.y};
  SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, to8(it.color.a));
  copy(sdl_, t->texture, nullptr, &dst, it.rotation, &rel, SDL_FLIP_NONE);
}

}  // namespace pf
