// TransformCache: pictures turned by an angle, made once and then drawn by a plain copy.
// The software renderer turns a picture through an intermediate surface at every turned
// copy, which a wobble, a turning tyre or a swinging sign pays every frame; here each
// picture is turned once per angle step (to the nearest kStepDegrees) and the copies of
// one lap serve every lap after it.
//
// A copy is the picture at the size it is drawn (w x h output pixels), turned about its
// centre, tinted, in a box grown to hold every corner; its centre lands on the centre
// of the picture's unturned rectangle. The pixels depend only on the picture, the size,
// the angle step and the tint, so every drawing path that goes through the cache draws
// the same pixels for the same item.
//
// Pictures stacked on one another in the same place, turned alike (a wheel, its tyre
// and its rim), are laid on one another once at the drawn size and turned as one: one
// copy and one blend a draw instead of one per picture.
//
// Memory is bounded: the copies take at most kBudgetBytes. To make room, copies not drawn
// for kIdleFrames go, the least recently drawn first; when there is still no room, the
// copy is made afresh for the one draw (the same pixels, at the old cost), so that a
// lap needing more than the budget keeps the part it has instead of losing it all.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/alpha_tiles.h"
#include "platform/ui/sprite.h"

namespace pf {

class TransformCache {
 public:
  static constexpr float kStepDegrees = 1;
  static constexpr size_t kBudgetBytes = size_t(8) << 20;
  // A copy drawn within this many frames is not thrown out to make room.
  static constexpr uint64_t kIdleFrames = 180;

  explicit TransformCache(SDL_Renderer* sdl) : sdl_(sdl) {}
  ~TransformCache() { clear(); }
  TransformCache(const TransformCache&) = delete;
  TransformCache& operator=(const TransformCache&) = delete;

  // The angle step `degrees` falls in, in [0, 360 / kStepDegrees).
  static int step(float degrees);

  // The pixel format copies are kept in (with alpha; the output's byte order, so that a
  // copy is a straight blend). Drops every copy when it changes.
  void setFormat(Uint32 format);

  struct Copy {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // where it lies in the box turnedSize() gives
    bool kept = false;  // false: turned for lack of room into a texture soon reused
    AlphaTiles tiles;   // drawn tile by tile where worth it
  };
  // The picture `source` (any 32-bit surface) stretched to w x h, turned by `degrees`
  // (clockwise, as SDL turns) about its centre and multiplied by `tint` (its alpha too). `sprite` and
  // `source` together say which picture it is: a sprite freed, or its picture loaded
  // again, is a new picture. nullptr when the copy cannot be made. `frame` counts the
  // frames drawn (the least recently drawn copies go first).
  const Copy* turned(const SpriteRef& sprite, SDL_Surface* source, int w, int h, float degrees, SDL_Color tint,
                     uint64_t frame);
  // One picture of a stack: what it is (see turned) and its tint.
  struct Layer {
    SpriteRef sprite;
    SDL_Surface* source = nullptr;
    SDL_Color tint{255, 255, 255, 255};
  };
  // The stack `layers` (bottom first), each stretched to w x h and tinted, laid on one
  // another, then turned as one. One layer gives the same copy as turned() above.
  const Copy* turned(const std::vector<Layer>& layers, int w, int h, float degrees, uint64_t frame);
  // `top` laid over `bottom` (both 32 bits with alpha, the same size and format), each
  // first multiplied by its tint; straight alpha, rounded.
  static void layOver(SDL_Surface* bottom, SDL_Surface* top, SDL_Color bottomTint, SDL_Color topTint);

  void clear();
  // Memory of the kept copies (within kBudgetBytes), and of the pictures stretched to
  // their drawn size that the copies are turned from (the last kSizedKept).
  size_t bytes() const { return bytes_; }
  size_t sizedBytes() const { return sizedBytes_; }
  static constexpr size_t kSizedKept = 8;
  // Textures a copy is turned into for one draw when there is no room to keep it.
  static constexpr size_t kScratchKept = 4;
  size_t count() const { return entries_.size(); }

  // The turning itself, on the CPU: `src` turned about its centre into `out` (centre on
  // centre), sampled bilinearly on premultiplied colour, each channel (alpha too) times
  // tint / 255.
  // `src` is 32 bits with alpha or nothing in the top byte (ARGB8888, RGB888, ABGR8888,
  // BGR888); `out` is in turnedFormat(src's format). False when they are not.
  static bool turn(SDL_Surface* src, SDL_Surface* out, float degrees, SDL_Color tint);
  // The same into a new surface of outW x outH (nullptr on failure).
  static SDL_Surface* turn(SDL_Surface* src, int outW, int outH, float degrees, SDL_Color tint);
  // The format with alpha of the same byte order (0: a format not turned).
  static Uint32 turnedFormat(Uint32 source);
  // The box a w x h picture turned by `degrees` needs: every corner inside, a pixel to
  // spare at each edge, and the same parity as w and h (so that the centres meet on the
  // pixel grid).
  static void turnedSize(int w, int h, float degrees, int& outW, int& outH);

 private:
  // Which picture a layer is, and its tint: a sprite freed, or its picture loaded again,
  // is another picture.
  struct Key {
    std::weak_ptr<const Sprite> sprite;
    const Sprite* ptr = nullptr;
    const SDL_Surface* source = nullptr;
    uint32_t tint = 0;
    bool is(const Layer& l) const;
  };
  static bool same(const std::vector<Key>& keys, const std::vector<Layer>& layers, bool withTint);
  static std::vector<Key> keysOf(const std::vector<Layer>& layers);
  struct Entry {
    std::vector<Key> keys;  // the layers, bottom first
    int w = 0, h = 0, step = 0;
    Copy copy;
    size_t bytes = 0;
    uint64_t used = 0;
    Uint32 format = 0;
  };
  void makeRoom(size_t bytes, uint64_t frame);
  // The layers stretched to w x h and, for more than one, tinted and laid on one another.
  SDL_Surface* sizedPicture(const std::vector<Layer>& layers, int w, int h, uint64_t frame);
  struct Sized {
    std::vector<Key> keys;
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;
    uint64_t used = 0;
  };
  std::vector<Sized> sized_;
  size_t sizedBytes_ = 0;

  SDL_Renderer* sdl_;
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
  std::vector<Entry> entries_;
  size_t bytes_ = 0;
  // Copies turned for one draw when there was no room to keep them, in textures reused.
  std::vector<Entry> scratch_;
};

}  // namespace pf
