// Renderer: draws one frame's draw list onto an SDL renderer, letterboxed into the
// window by a viewport. Shared by the window (GPU) and the headless front end
// (software renderer on a surface), so screenshots show what a player sees.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/alpha_tiles.h"
#include "platform/render/damage.h"
#include "platform/render/picture_loader.h"
#include "platform/render/shapes.h"
#include "platform/render/text_painter.h"
#include "platform/render/transform_cache.h"
#include "platform/render/turned_stack.h"
#include "platform/ui/draw.h"

namespace pf {

class Renderer {
 public:
  // `loader` may already be decoding the first screen's pictures (see prefetch).
  explicit Renderer(SDL_Renderer* sdl, std::shared_ptr<PictureLoader> loader = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the whole output to the list's background (bars included) and draws every
  // item clipped to the letterboxed design area; an item that is the whole design area
  // (a backdrop) also fills the bars with its edge. Does not present.
  void draw(const DrawList& list, const Viewport& vp);

  // The same picture, drawing only where it differs from the frame drawChanged() drew
  // last: the output must still hold that frame (a surface, a window surface, a target
  // texture; what did not change there is the cache). Returns the boxes it drew, in
  // output pixels: none when nothing changed, the whole output after invalidate(), a new
  // viewport or background, or when most of it changed. Does not present.
  const std::vector<damage::Box>& drawChanged(const DrawList& list, const Viewport& vp);
  // The output no longer holds the last frame: the next drawChanged() draws it all.
  void invalidate() { retained_ = false; }
  // The box of output pixels an item can touch (its rotation and a label's text included).
  damage::Box boxOf(const DrawItem& it, const Viewport& vp);

  // Starts decoding the pictures a list shows, before there is a renderer to draw it.
  // With a viewport, each is had at the size it is drawn there (a tenth to spare), not
  // at its full size: less to decode and upload before the first frame. One drawn bigger
  // later is loaded again at full size.
  static void prefetch(PictureLoader& loader, const DrawList& list, const Viewport* vp = nullptr);
  // Whether every picture the list shows is held or decoded and waiting to be taken;
  // those that are not are asked of the loader at the size they are drawn. The window
  // keeps the last frame shown until then (FrameGate) rather than wait for the decodes
  // in one long frame.
  bool picturesReady(const DrawList& list, const Viewport& vp);
  // picturesReady(), and besides gets the list's pictures that are decoded at the size
  // they are drawn and rasterises its labels, for about `budgetMs` at most a call: true
  // once every picture is decoded and nothing is left to do, so that the frame itself
  // only draws. A new screen's scaling and text are spread over the frames the window
  // holds back (FrameGate) instead of landing in its first frame. Only items new in the
  // list since the last frame drawn are gone over (not one that moves or grows), and
  // only a picture or a label had for the first time counts against the budget (a
  // picture already held, drawn at a new size, does not keep the frame back).
  bool prepare(const DrawList& list, const Viewport& vp, double budgetMs);
  // The text a list's labels ask for at a viewport (to rasterise them ahead, TextPrefetch).
  static std::vector<TextRequest> labelRequests(const DrawList& list, const Viewport& vp);

  // Forget every texture, e.g. after the GPU lost them; they reload on the next draw.
  void dropTextures();
  // The pixel format of the output, which the static layer takes (see drawChanged); with
  // picturesToo (a window surface) pictures are kept in its byte order too, so that the
  // software renderer copies them without converting each pixel.
  void setOutputFormat(Uint32 format, bool picturesToo);

  struct Stats {
    size_t pictures = 0;       // picture textures held
    size_t texts = 0;          // label textures held
    size_t pictureLoads = 0;   // picture files decoded so far
    size_t textRenders = 0;    // labels rasterised so far
    size_t pictureBytes = 0;   // picture texture memory, counted as w*h*4
    size_t textBytes = 0;      // label texture memory, counted the same way
    size_t turnedBytes = 0;    // turned copies of pictures (TransformCache), the same way
    size_t turnedCopies = 0;   // turned copies kept
  };
  Stats stats() const;
  // Where the render thread's time went since the last call (the window's frame
  // figures): waiting for or decoding pictures, scaling them to the size drawn, looking
  // up (and rasterising) text. Making a picture's texture at its own size counts as
  // scaling.
  struct Timing {
    double takeMs = 0, scaleMs = 0, textMs = 0;
  };
  Timing takeTiming() { return std::exchange(timing_, Timing{}); }

  // A picture not in any list for kUnshownFrames frames drawn is released (checked every
  // kPurgeEvery frames drawn): a scene left or a store closed gives its pictures back.
  static constexpr unsigned kUnshownFrames = 300, kPurgeEvery = 60;

  // A picture had smaller than the file (see prefetch) and then drawn bigger is loaded
  // again at full size: at once on this thread (the default), or, deferred, on the
  // loader's workers while the smaller one is drawn scaled up (the window).
  void setDeferReloads(bool defer) { deferReloads_ = defer; }
  // Releases at once every picture the last frame drawn did not show (a scene left:
  // its pictures are not waited for over kUnshownFrames frames).
  void releaseUnshown() { releaseShownBefore(drawCount_); }
  // Releases every picture no frame has shown since frame `frame` of framesDrawn() (a
  // screen left inside one scene, a panel with a backdrop of its own).
  void releaseShownBefore(uint64_t frame);
  uint64_t framesDrawn() const { return drawCount_; }
  // The topmost unfaded picture over the whole design canvas in the last frame drawn (a
  // screen's backdrop), or nullptr: when it changes, the child is on another screen.
  const Sprite* backdrop() const { return backdrop_; }

  SDL_Renderer* sdl() const { return sdl_; }
  TextPainter& text() { return text_; }

 private:
  struct Picture {
    std::weak_ptr<const Sprite> sprite;  // detects a freed sprite whose address was reused
    // The decoded picture in 32 bits a pixel; nullptr: the file could not be loaded.
    SDL_Surface* source = nullptr;
    int w = 0, h = 0;                    // the source's
    float shapeW = 0, shapeH = 0;        // the picture's own, for preserveAspect
    bool opaque = false;   // no alpha channel: drawn without blending when not faded
    bool reduced = false;  // smaller than the file (see prefetch)
    // Textures at the sizes the picture is drawn (output pixels), the last few used: a
    // picture is scaled once, not at every draw, and every draw is a copy pixel for
    // pixel, which a clipped redraw reproduces exactly.
    struct Sized {
      int w = 0, h = 0;
      SDL_Texture* texture = nullptr;
      uint64_t used = 0;
      AlphaTiles tiles;  // with alpha, on the software renderer: drawn tile by tile
      int texW = 0, texH = 0;  // the texture's own size: w x h lie in its top-left corner
    };
    std::vector<Sized> sized;
    SDL_Texture* whole = nullptr;  // the source as it is, for a size too large to keep
    SDL_Surface* ready = nullptr;  // the loader's copy at the size first drawn, until used
    uint64_t shown = 0;            // the last frame drawn with it in the list
  };
  static constexpr size_t kSizesKept = 4;
  // `tiles`, when given, is set to the texture's AlphaTiles (nullptr: drawn whole).
  // With `corner`, the texture may be larger, the picture in its top-left w x h (drawn
  // from there); else, unless it is the source's own (`whole`), it is w x h.
  SDL_Texture* texture(Picture& p, int w, int h, const Viewport& vp, const AlphaTiles** tiles = nullptr,
                       bool corner = false);
  static void release(Picture& p);
  Picture* picture(const SpriteRef& s);
  void forget(const SpriteRef& s);
  size_t beginFrame(const DrawList& list, const Viewport& vp);
  // What drawing the item would get first: its picture at the size drawn, its text.
  // True when that was a first: a picture taken from the loader, a label rasterised.
  bool prepareItem(const DrawItem& it, const Viewport& vp);
  // Asks the loader for the list's pictures not held; returns them.
  std::vector<SpriteRef> requestNew(const DrawList& list, const Viewport& vp);
  // Clears to the background (bars included) and draws the first `count` items, on all of
  // the output or only the box `only` (the items that reach into it, clipped to it).
  void drawItems(const DrawList& list, const Viewport& vp, const damage::Box* only, size_t count);
  // The static layer: the first items of the list, those that stood still, drawn once
  // into a texture at the output's size (a quarter of its rows a frame); a box redrawn
  // takes them in one copy from it.
  void updateLayer(const DrawList& list, const Viewport& vp, bool sameOutput);
  void dropLayer();
  static constexpr size_t kLayerMinItems = 2;
  void drawItem(const DrawItem& it, const Viewport& vp);
  // Where a label's or a caption's text goes (nullptr: no text to draw).
  const TextTexture* placeLabel(const DrawItem& it, const Viewport& vp, SDL_FRect& dst);
  const TextTexture* placeCaption(const std::string& caption, const SDL_FRect& r, const Viewport& vp, SDL_FRect& dst);
  void drawPicture(const DrawItem& it, const Viewport& vp);
  // A turned picture from the cache of turned copies (software renderer only); false
  // when it is not drawn that way.
  bool drawTurned(const DrawItem& it, Picture& p, const SDL_Rect& at);
  bool drawTurned(const std::vector<TransformCache::Layer>& layers, float rotation, const SDL_Rect& at);
  // Draws the turned stack (see turnedStack) that starts at item i as one picture;
  // returns how many items it drew (0: none, item i is drawn on its own).
  size_t drawStack(const DrawList& list, const Viewport& vp, size_t i, size_t end);
  // The picture of an item, loaded again at full size when it is drawn bigger than it
  // was had; nullptr when it cannot be loaded.
  Picture* drawable(const DrawItem& it, const Viewport& vp);
  // The output pixels a picture item covers (fitted inside its rectangle when it keeps
  // its shape), on whole pixels.
  static damage::Box pictureBox(const DrawItem& it, const Viewport& vp, float shapeW, float shapeH);
  // The first of the items [first, end) from which on opaque pictures cover `region`
  // whole (kNotHidden when they do not): what lies under them there need not be drawn,
  // nor the background or the static layer put down.
  static constexpr size_t kNotHidden = ~size_t(0);
  size_t hiddenBelow(const DrawList& list, const Viewport& vp, const damage::Box& region, size_t first, size_t end);
  // An item that is exactly the design canvas (a screen's backdrop, a full shade).
  static bool coversCanvas(const DrawItem& it);
  // The design canvas in output pixels (the rest is bars).
  static damage::Box canvasBox(const Viewport& vp);
  void drawIntoBars(const DrawItem& it, const Viewport& vp, const SDL_Rect& canvas);
  void drawPlain(const DrawItem& it, const Viewport& vp, const std::string& caption);
  // An upright rounded rectangle on whole pixels: three plain fills and the corners
  // copied from a disc of the radius (kept, a few radii).
  void drawRounded(const SDL_FRect& r, float radius, SDL_Color c);
  SDL_Texture* disc(int radius);
  // A plain rectangle of one colour, blended when translucent.
  void fill(const SDL_Rect& r, SDL_Color c);
  void drawLabel(const DrawItem& it, const Viewport& vp);
  static std::optional<TextRequest> labelRequest(const DrawItem& it, const Viewport& vp);
  void drawCaption(const std::string& caption, const SDL_FRect& r, const Viewport& vp, float rotation);
  void dropUnshown();
  bool cached(const SpriteRef& s) const;

  SDL_Renderer* sdl_;
  TextPainter text_;
  std::shared_ptr<PictureLoader> loader_;
  std::unordered_map<const Sprite*, Picture> pictures_;
  size_t pictureLoads_ = 0;
  Timing timing_;
  bool deferReloads_ = false;
  unsigned framesSincePurge_ = 0;
  uint64_t drawCount_ = 0;
  const Sprite* backdrop_ = nullptr;  // see backdrop()
  Uint32 copyFormats_[2] = {0, 0};  // for opaque pictures and those with alpha; 0: as loaded
  shapes::Mesh mesh_;
  std::unordered_map<int, SDL_Texture*> discs_;  // by radius in output pixels
  static constexpr size_t kDiscsKept = 32;
  // Software renderer: a few rows of one colour, copied down a translucent fill.
  SDL_Texture* strip_ = nullptr;
  SDL_Color stripColour_{0, 0, 0, 0};  // a = 0: not filled yet
  static constexpr int kStripRows = 16;
  // Turned pictures, where the renderer turns them in software at every copy.
  TransformCache turned_;
  bool turnCopies_ = false;

  // What drawChanged() drew last, to tell what changed.
  bool retained_ = false;
  Viewport lastVp_;
  Color lastBackground_;
  std::vector<DrawItem> lastItems_;
  std::vector<damage::Box> lastBoxes_, boxes_, drawn_;
  bool boxesOfList_ = false;  // boxes_ are those of the list being drawn (hiddenBelow)
  SDL_Texture* layer_ = nullptr;
  size_t layerCount_ = 0;    // items the layer holds (0: none)
  size_t stablePrefix_ = 0;  // items unchanged from the previous frame to this one
  // The layer being drawn, a band of rows a frame: of how many items (0: none), and
  // how many rows are done.
  size_t layerBuilding_ = 0;
  int layerRows_ = 0;
  static constexpr int kLayerBands = 4;
  Uint32 layerFormat_ = SDL_PIXELFORMAT_ARGB8888;
};

}  // namespace pf
