#include "platform/render/transform_cache.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr int kSteps = int(360 / TransformCache::kStepDegrees);

uint32_t packed(SDL_Color c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }
}  // namespace

int TransformCache::step(float degrees) {
  long s = std::lround(double(degrees) / kStepDegrees) % kSteps;
  return int(s < 0 ? s + kSteps : s);
}

void TransformCache::turnedSize(int w, int h, float degrees, int& outW, int& outH) {
  const float a = degrees * 3.14159265358979f / 180.f;
  const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
  outW = int(std::ceil(float(w) * c + float(h) * s)) + 2;
  outH = int(std::ceil(float(w) * s + float(h) * c)) + 2;
  outW += (outW - w) & 1;
  outH += (outH - h) & 1;
}

namespace {
// The formats turned: 32 bits, alpha (or nothing) in the top byte, red at either end.
bool redHigh(Uint32 f) { return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888; }
bool redLow(Uint32 f) { return f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_BGR888; }
}  // namespace

Uint32 TransformCache::turnedFormat(Uint32 source) {
  return redHigh(source) ? Uint32(SDL_PIXELFORMAT_ARGB8888)
                         : redLow(source) ? Uint32(SDL_PIXELFORMAT_ABGR8888) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
}

SDL_Surface* TransformCache::turn(SDL_Surface* src, int outW, int outH, float degrees, SDL_Color tint) {
  if (!src || outW <= 0 || outH <= 0 || !turnedFormat(src->format->format)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, turnedFormat(src->format->format));
  if (out && !turn(src, out, degrees, tint)) SDL_FreeSurface(out), out = nullptr;
  return out;
}

bool TransformCache::turn(SDL_Surface* src, SDL_Surface* out, float degrees, SDL_Color tint) {
  const Uint32 format = src ? src->format->format : 0;
  if (!src || !out || !turnedFormat(format) || out->format->format != turnedFormat(format)) return false;
  const int outW = out->w, outH = out->h;
  // A picture without alpha is opaque all over.
  const uint32_t opaque = SDL_ISPIXELFORMAT_ALPHA(format) ? 0 : 0xff000000u;
  if (redLow(format)) std::swap(tint.r, tint.b);  // the channel in the high byte first
  // Fixed point, 16 bits of fraction for the walk over the picture and 7 for the
  // bilinear weights (their sum is 1 << 14, which keeps every sum below in 32 bits).
  constexpr int kFrac = 16, kW = 7, kOne = 1 << kW, kSum = 2 * kW;
  const double a = double(degrees) * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
  const int sw = src->w, sh = src->h;
  const double scx = sw / 2.0 - 0.5, scy = sh / 2.0 - 0.5, ocx = outW / 2.0, ocy = outH / 2.0;
  const auto fixed = [](double v) { return int32_t(std::lround(v * (1 << kFrac))); };
  const int32_t du = fixed(c), dv = fixed(-s);
  uint8_t tr[256], tg[256], tb[256];
  for (int k = 0; k < 256; ++k)
    tr[k] = uint8_t(k * tint.r / 255), tg[k] = uint8_t(k * tint.g / 255), tb[k] = uint8_t(k * tint.b / 255);
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
  const uint32_t solid = uint32_t(tint.a) << 24;  // an opaque texel's alpha, faded
  const auto* sp = static_cast<const uint8_t*>(src->pixels);
  const int pitch = src->pitch;
  // A texel outside the picture is transparent: the edges come out smooth.
  auto texel = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
    return reinterpret_cast<const uint32_t*>(sp + size_t(y) * size_t(pitch))[x] | opaque;
  };
  for (int y = 0; y < outH; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch));
    // The output pixel's centre turned back onto the picture (SDL turns clockwise on
    // screen), then walked along the row.
    const double dy = y + 0.5 - ocy, dx = 0.5 - ocx;
    int32_t u = fixed(scx + dx * c + dy * s), v = fixed(scy - dx * s + dy * c);
    for (int x = 0; x < outW; ++x, u += du, v += dv) {
      const int x0 = u >> kFrac, y0 = v >> kFrac;
      if (x0 < -1 || y0 < -1 || x0 >= sw || y0 >= sh) {
        row[x] = 0;
        continue;
      }
      uint32_t p[4];
      if (x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
        const auto* r0 = reinterpret_cast<const uint32_t*>(sp + size_t(y0) * size_t(pitch)) + x0;
        const auto* r1 = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(r0) + pitch);
        p[0] = r0[0] | opaque, p[1] = r0[1] | opaque, p[2] = r1[0] | opaque, p[3] = r1[1] | opaque;
      } else {
        p[0] = texel(x0, y0), p[1] = texel(x0 + 1, y0), p[2] = texel(x0, y0 + 1), p[3] = texel(x0 + 1, y0 + 1);
      }
      uint32_t r, g, b, alpha;
      if ((p[0] | p[1] | p[2] | p[3]) >> 24 == 0) {
        row[x] = 0;  // transparent all round
        continue;
      }
      if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 0xff) {
        // Opaque all round (most of a picture): a plain weighted mean, two channels at a
        // time in 16-bit lanes, with 4-bit weights (their sum 256 keeps each lane whole).
        const uint32_t gx = uint32_t(u >> (kFrac - 4)) & 15, gy = uint32_t(v >> (kFrac - 4)) & 15;
        const uint32_t q[4] = {(16 - gx) * (16 - gy), gx * (16 - gy), (16 - gx) * gy, gx * gy};
        uint32_t rb = 0x00800080u, ag = 0x00800080u;
        for (int k = 0; k < 4; ++k) rb += (p[k] & 0x00ff00ffu) * q[k], ag += ((p[k] >> 8) & 0x00ff00ffu) * q[k];
        const uint32_t m = ((rb >> 8) & 0x00ff00ffu) | (ag & 0xff00ff00u);
        row[x] = tinted ? solid | uint32_t(tr[(m >> 16) & 0xff]) << 16 | uint32_t(tg[(m >> 8) & 0xff]) << 8 |
                              tb[m & 0xff]
                        : (m & 0xffffffu) | solid;
        continue;
      }
      {
        // Weighted on premultiplied colour, so that a transparent neighbour darkens nothing.
        const int fx = (u >> (kFrac - kW)) & (kOne - 1), fy = (v >> (kFrac - kW)) & (kOne - 1);
        const uint32_t w[4] = {uint32_t((kOne - fx) * (kOne - fy)), uint32_t(fx * (kOne - fy)),
                               uint32_t((kOne - fx) * fy), uint32_t(fx * fy)};
        uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
        for (int k = 0; k < 4; ++k) {
          const uint32_t wa = w[k] * (p[k] >> 24);
          sa += wa, sr += wa * ((p[k] >> 16) & 0xff), sg += wa * ((p[k] >> 8) & 0xff), sb += wa * (p[k] & 0xff);
        }
        alpha = ((sa + (1u << (kSum - 1))) >> kSum) * tint.a / 255;
        if (alpha == 0) {
          row[x] = 0;
          continue;
        }
        // One division for the three means (each below 256; every sum below 2^30).
        const uint64_t inv = (uint64_t(1) << 32) / sa;
        r = uint32_t((uint64_t(sr + sa / 2) * inv) >> 32), g = uint32_t((uint64_t(sg + sa / 2) * inv) >> 32),
        b = uint32_t((uint64_t(sb + sa / 2) * inv) >> 32);
        r = std::min(r, 255u), g = std::min(g, 255u), b = std::min(b, 255u);
      }
      row[x] = alpha << 24 | uint32_t(tr[r]) << 16 | uint32_t(tg[g]) << 8 | tb[b];
    }
  }
  return true;
}

void TransformCache::setFormat(Uint32 format) {
  if (format == format_) return;
  clear();
  format_ = format;
}

void TransformCache::clear() {
  for (auto& e : entries_) SDL_DestroyTexture(e.copy.texture);
  entries_.clear();
  bytes_ = 0;
  for (auto& e : scratch_) SDL_DestroyTexture(e.copy.texture);
  scratch_.clear();
  for (auto& z : sized_) SDL_FreeSurface(z.surface);
  sized_.clear();
  sizedBytes_ = 0;
}

bool TransformCache::Key::is(const Layer& l) const {
  return ptr == l.sprite.get() && source == l.source && sprite.lock() == l.sprite;
}

bool TransformCache::same(const std::vector<Key>& keys, const std::vector<Layer>& layers, bool withTint) {
  if (keys.size() != layers.size()) return false;
  for (size_t i = 0; i < keys.size(); ++i)
    if (!keys[i].is(layers[i]) || (withTint && keys[i].tint != packed(layers[i].tint))) return false;
  return true;
}

std::vector<TransformCache::Key> TransformCache::keysOf(const std::vector<Layer>& layers) {
  std::vector<Key> keys;
  keys.reserve(layers.size());
  for (const Layer& l : layers) keys.push_back({l.sprite, l.sprite.get(), l.source, packed(l.tint)});
  return keys;
}

const TransformCache::Copy* TransformCache::turned(const SpriteRef& sprite, SDL_Surface* source, int w, int h,
                                                   float degrees, SDL_Color tint, uint64_t frame) {
  return turned(std::vector<Layer>{{sprite, source, tint}}, w, h, degrees, frame);
}

const TransformCache::Copy* TransformCache::turned(const std::vector<Layer>& layers, int w, int h, float degrees,
                                                   uint64_t frame) {
  if (layers.empty() || w <= 0 || h <= 0) return nullptr;
  for (const Layer& l : layers)
    if (!l.sprite || !l.source) return nullptr;
  const int st = step(degrees);
  for (auto* list : {&entries_, &scratch_})
    for (auto& e : *list)
      if (e.w == w && e.h == h && e.step == st && same(e.keys, layers, true)) {
        e.used = frame;
        return &e.copy;
      }
  SDL_Surface* sized = sizedPicture(layers, w, h, frame);
  if (!sized) return nullptr;
  const float angle = float(st) * kStepDegrees;
  int ow = 0, oh = 0;
  turnedSize(w, h, angle, ow, oh);
  // One picture is tinted as it is turned; a stack was tinted layer by layer.
  SDL_Surface* out = turn(sized, ow, oh, angle, layers.size() == 1 ? layers[0].tint : SDL_Color{255, 255, 255, 255});
  if (!out) return nullptr;
  // Kept without the transparent margin the turning leaves (nor the picture's own).
  int x0 = ow, y0 = oh, x1 = 0, y1 = 0;
  for (int y = 0; y < oh; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch));
    for (int x = 0; x < ow; ++x)
      if (row[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = y + 1;
  }
  if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 1;  // nothing shows: one transparent pixel
  const size_t bytes = size_t(x1 - x0) * size_t(y1 - y0) * 4;
  makeRoom(bytes, frame);
  Entry* slot = nullptr;
  if (bytes_ + bytes > kBudgetBytes) {
    // No room: drawn from the least recently drawn of a few textures kept for the
    // purpose (the same pixels a kept copy has; the same picture drawn twice in a frame,
    // like two wheels, is turned once).
    const Uint32 format = out->format->format;
    slot = scratch_.size() < kScratchKept
               ? &scratch_.emplace_back()
               : &*std::min_element(scratch_.begin(), scratch_.end(), [](auto& a, auto& b) { return a.used < b.used; });
    if (!slot->copy.texture || slot->copy.w != ow || slot->copy.h != oh || slot->format != format) {
      if (slot->copy.texture) SDL_DestroyTexture(slot->copy.texture);
      slot->copy = {SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, ow, oh), 0, 0, ow, oh, false, {}};
      slot->format = format;
      if (slot->copy.texture) SDL_SetTextureBlendMode(slot->copy.texture, SDL_BLENDMODE_BLEND);
    }
    slot->keys.clear();  // holds nothing until filled
    const bool ok = slot->copy.texture && SDL_UpdateTexture(slot->copy.texture, nullptr, out->pixels, out->pitch) == 0;
    slot->copy.tiles = AlphaTiles::of(out->pixels, out->pitch, ow, oh, out->format->Amask);
    SDL_FreeSurface(out);
    if (!ok) return nullptr;
  } else {
    // Kept in the output's byte order, so that a copy is a straight blend.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(out->pixels) + size_t(y0) * size_t(out->pitch) + size_t(x0) * 4, x1 - x0, y1 - y0, 32,
        out->pitch, out->format->format);
    SDL_Surface* kept = !part || format_ == part->format->format ? part : SDL_ConvertSurfaceFormat(part, format_, 0);
    SDL_Texture* t = kept ? SDL_CreateTextureFromSurface(sdl_, kept) : nullptr;
    AlphaTiles tiles = kept ? AlphaTiles::of(kept->pixels, kept->pitch, kept->w, kept->h, kept->format->Amask)
                            : AlphaTiles{};
    if (kept && kept != part) SDL_FreeSurface(kept);
    if (part) SDL_FreeSurface(part);
    SDL_FreeSurface(out);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    slot = &entries_.emplace_back();
    slot->copy = {t, x0, y0, x1 - x0, y1 - y0, true, std::move(tiles)};
    slot->bytes = bytes;
    bytes_ += bytes;
  }
  slot->keys = keysOf(layers);
  slot->w = w, slot->h = h, slot->step = st;
  slot->used = frame;
  return &slot->copy;
}

SDL_Surface* TransformCache::sizedPicture(const std::vector<Layer>& layers, int w, int h, uint64_t frame) {
  // One picture is kept untinted (the tint is applied as it is turned); a stack with the
  // tints it was laid with.
  const bool stack = layers.size() > 1;
  for (auto& z : sized_)
    if (z.w == w && z.h == h && same(z.keys, layers, stack)) {
      z.used = frame;
      return z.surface;
    }
  SDL_Surface* z = nullptr;
  for (const Layer& l : layers) {
    // Turned from a picture in a format the turning reads, stretched to the drawn size.
    SDL_Surface* from = turnedFormat(l.source->format->format)
                            ? l.source
                            : SDL_ConvertSurfaceFormat(l.source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* one = from ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format) : nullptr;
    if (one && SDL_SoftStretchLinear(from, nullptr, one, nullptr) != 0) SDL_FreeSurface(one), one = nullptr;
    if (from && from != l.source) SDL_FreeSurface(from);
    if (one && stack && turnedFormat(one->format->format) != one->format->format) {
      // Laid in a format with alpha (a picture without it is opaque all over).
      SDL_Surface* with = SDL_ConvertSurfaceFormat(one, turnedFormat(one->format->format), 0);
      SDL_FreeSurface(one);
      one = with;
    }
    if (one && z && one->format->format != z->format->format) {
      SDL_Surface* same = SDL_ConvertSurfaceFormat(one, z->format->format, 0);
      SDL_FreeSurface(one);
      one = same;
    }
    if (!one) {
      if (z) SDL_FreeSurface(z);
      return nullptr;
    }
    if (!z) {
      z = one;
      if (stack) layOver(z, nullptr, l.tint, l.tint);  // the bottom's own tint
    } else {
      layOver(z, one, {255, 255, 255, 255}, l.tint);
      SDL_FreeSurface(one);
    }
  }
  if (sized_.size() >= kSizedKept) {
    auto oldest = std::min_element(sized_.begin(), sized_.end(), [](auto& a, auto& b) { return a.used < b.used; });
    sizedBytes_ -= size_t(oldest->w) * size_t(oldest->h) * 4;
    SDL_FreeSurface(oldest->surface);
    sized_.erase(oldest);
  }
  sized_.push_back({keysOf(layers), w, h, z, frame});
  sizedBytes_ += size_t(w) * size_t(h) * 4;
  return z;
}

void TransformCache::layOver(SDL_Surface* bottom, SDL_Surface* top, SDL_Color bottomTint, SDL_Color topTint) {
  // Channels in the picture's byte order: the one in the high byte first.
  if (bottom->format->format == SDL_PIXELFORMAT_ABGR8888) std::swap(bottomTint.r, bottomTint.b), std::swap(topTint.r, topTint.b);
  const auto tinted = [](uint32_t p, SDL_Color t) {
    if ((t.r & t.g & t.b & t.a) == 255) return p;
    const auto mul = [](uint32_t v, uint8_t k) { return (v * k + 127) / 255; };
    return mul(p >> 24, t.a) << 24 | mul((p >> 16) & 0xff, t.r) << 16 | mul((p >> 8) & 0xff, t.g) << 8 |
           mul(p & 0xff, t.b);
  };
  for (int y = 0; y < bottom->h; ++y) {
    auto* b = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bottom->pixels) + size_t(y) * size_t(bottom->pitch));
    const auto* t =
        top ? reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(top->pixels) + size_t(y) * size_t(top->pitch))
            : nullptr;
    for (int x = 0; x < bottom->w; ++x) {
      const uint32_t under = tinted(b[x], bottomTint);
      if (!t) {
        b[x] = under;
        continue;
      }
      const uint32_t over = tinted(t[x], topTint), oa = over >> 24, ua = under >> 24;
      if (oa == 255 || ua == 0) {
        b[x] = oa ? over : 0;
        continue;
      }
      if (oa == 0) {
        b[x] = under;
        continue;
      }
      // Straight alpha: a = oa + ua (1 - oa); c = (oc oa + uc ua (1 - oa)) / a.
      const uint32_t uw = ua * (255 - oa), a255 = oa * 255 + uw;  // alpha times 255
      uint32_t out = ((a255 + 127) / 255) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t oc = (over >> shift) & 0xff, uc = (under >> shift) & 0xff;
        out |= ((oc * oa * 255 + uc * uw + a255 / 2) / a255) << shift;
      }
      b[x] = out;
    }
  }
}

void TransformCache::makeRoom(size_t bytes, uint64_t frame) {
  // Copies of pictures no longer alive go first, then those not drawn for a while, the
  // least recently drawn first. Copies drawn lately stay: a lap that needs more than the
  // budget keeps what it has rather than throwing out the copies it will draw next.
  auto drop = [&](size_t i) {
    bytes_ -= entries_[i].bytes;
    SDL_DestroyTexture(entries_[i].copy.texture);
    entries_.erase(entries_.begin() + long(i));
  };
  for (size_t i = 0; i < entries_.size();)
    if (std::any_of(entries_[i].keys.begin(), entries_[i].keys.end(), [](const Key& k) { return k.sprite.expired(); }))
      drop(i);
    else ++i;
  while (bytes_ + bytes > kBudgetBytes && !entries_.empty()) {
    size_t oldest = 0;
    for (size_t i = 1; i < entries_.size(); ++i)
      if (entries_[i].used < entries_[oldest].used) oldest = i;
    if (entries_[oldest].used + kIdleFrames >= frame) break;
    drop(oldest);
  }
}

}  // namespace pf
