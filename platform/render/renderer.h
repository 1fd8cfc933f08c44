// Renderer: draws one frame's draw list onto an SDL renderer, letterboxed into the
// window by a viewport. Shared by the window (GPU) and the headless front end
// (software renderer on a surface), so screenshots show what a player sees.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/picture_loader.h"
#include "platform/render/shapes.h"
#include "platform/render/text_painter.h"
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

  // Starts decoding the pictures a list shows, before there is a renderer to draw it.
  // With a viewport, each is had at the size it is drawn there (a tenth to spare), not
  // at its full size: less to decode and upload before the first frame. One drawn bigger
  // later is loaded again at full size.
  static void prefetch(PictureLoader& loader, const DrawList& list, const Viewport* vp = nullptr);
  // The text a list's labels ask for at a viewport (to rasterise them ahead, TextPrefetch).
  static std::vector<TextRequest> labelRequests(const DrawList& list, const Viewport& vp);

  // Forget every texture, e.g. after the GPU lost them; they reload on the next draw.
  void dropTextures();

  struct Stats {
    size_t pictures = 0;       // picture textures held
    size_t texts = 0;          // label textures held
    size_t pictureLoads = 0;   // picture files decoded so far
    size_t textRenders = 0;    // labels rasterised so far
    size_t pictureBytes = 0;   // picture texture memory, counted as w*h*4
    size_t textBytes = 0;      // label texture memory, counted the same way
  };
  Stats stats() const;

  SDL_Renderer* sdl() const { return sdl_; }
  TextPainter& text() { return text_; }

 private:
  struct Picture {
    std::weak_ptr<const Sprite> sprite;  // detects a freed sprite whose address was reused
    SDL_Texture* texture = nullptr;      // nullptr: the file could not be loaded
    int w = 0, h = 0;                    // the texture's
    float shapeW = 0, shapeH = 0;        // the picture's own, for preserveAspect
    bool opaque = false;   // no alpha channel: drawn without blending when not faded
    bool reduced = false;  // smaller than the file (see prefetch)
  };
  const Picture* picture(const SpriteRef& s);
  void forget(const SpriteRef& s);
  void drawPicture(const DrawItem& it, const Viewport& vp);
  // An item that is exactly the design canvas (a screen's backdrop, a full shade).
  static bool coversCanvas(const DrawItem& it);
  void drawIntoBars(const DrawItem& it, const Viewport& vp, const SDL_Rect& canvas);
  void drawPlain(const DrawItem& it, const Viewport& vp, const std::string& caption);
  void drawLabel(const DrawItem& it, const Viewport& vp);
  static std::optional<TextRequest> labelRequest(const DrawItem& it, const Viewport& vp);
  void drawCaption(const std::string& caption, const SDL_FRect& r, const Viewport& vp, float rotation);
  void dropExpired();
  bool cached(const SpriteRef& s) const;

  SDL_Renderer* sdl_;
  TextPainter text_;
  std::shared_ptr<PictureLoader> loader_;
  std::unordered_map<const Sprite*, Picture> pictures_;
  size_t pictureLoads_ = 0;
  unsigned framesSincePurge_ = 0;
  shapes::Mesh mesh_;
};

}  // namespace pf
