#include "platform/sdl/window.h"

#include <SDL.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/front_end.h"
#include "platform/render/frame_gate.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/sdl/mixer_output.h"
#include "platform/services/background.h"
#include "platform/services/capture.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "platform/services/share.h"

namespace pf::window {

namespace {

// While something animates, frames follow vsync; without vsync (software fallback,
// some virtual displays) this keeps the loop from spinning.
constexpr double kMinFramePeriod = 1.0 / 60.0 - 0.002;
// While only decorations move.
constexpr double kDecorativeFramePeriod = decoration::kFramePeriod - 0.002;
// What a held frame spends getting the next one's pictures and labels (Renderer::prepare).
constexpr double kPrepareBudgetMs = 4;
// Picture decoders while the window and its GPU renderer start.
constexpr unsigned kStartupDecoders = 2;

class Window {
 public:
  Window(Engine& engine, const Config& cfg) : engine_(engine), cfg_(cfg) {}
  ~Window() { shutdown(); }
  bool open();
  int loop();

 private:
  void shutdown();
  void updateViewport();
  void handle(const SDL_Event& e);
  // A request to close the window: honoured, except in classroom mode.
  void closeRequested(const char* what);
  Vec2 fromWindow(float x, float y) const { return {x * pixelScaleX_, y * pixelScaleY_}; }
  bool screenshot(const std::filesystem::path& file);
  // The frame on show, rows top to bottom (what the game's captures and the script's
  // screenshots take).
  std::optional<ImageRGBA> capture();
  // The same drawn again offscreen, where the output cannot be read back.
  std::optional<ImageRGBA> captureOffscreen();
  // How frames reach the screen. Gpu: the accelerated renderer draws what changed into a
  // frame texture of its own (the cache of everything that stood still), copies it to
  // the back buffer and swaps. Surface: the software renderer draws what changed straight
  // onto the window's own surface, which keeps the rest, and only the changed boxes are
  // sent to the screen. Chosen at start (chooseOutput); MARKET_DAY_RENDER=gpu|surface
  // overrides.
  enum class Output { Gpu, Surface };
  // The renderer: the window surface at once where that is known to be the choice
  // without asking GL (see softwareGlOnly), else a GPU renderer and chooseOutput().
  bool makeRenderer();
  // With a GPU renderer made: keeps it, or takes the window surface where GL is drawn
  // by the CPU. `want` is MARKET_DAY_RENDER ("gpu", "surface" or empty).
  void chooseOutput(const std::string& want);
  bool useSurface();
  // Draws the frame where it changed; false when there is nothing new to show, or when
  // it waits for its pictures (held_).
  bool drawFrame();
  bool drawChanges();
  void present();
  void releaseWhatWasLeft();  // the pictures and sounds of a scene or screen left
  double now() const { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

  Engine& engine_;
  const Config& cfg_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::shared_ptr<PictureLoader> loader_;
  std::unique_ptr<Renderer> renderer_;
  Output output_ = Output::Gpu;
  SDL_Texture* frame_ = nullptr;  // Gpu: the last frame, kept
  bool exposed_ = true;           // the screen lost what was shown: show all of it again
  std::vector<SDL_Rect> changed_;  // Surface: the boxes to send
  bool unpresented_ = false;       // drawn since the last present
  MixerOutput* mixer_ = nullptr;  // owned by the engine's audio
  DrawList list_;
  Viewport vp_;
  float pixelScaleX_ = 1, pixelScaleY_ = 1;
  bool quit_ = false;
  bool needDraw_ = true;
  // After the first present, a frame with pictures still decoding waits for them on the
  // workers for a few frames, the last one staying shown.
  FrameGate gate_;
  bool held_ = false;
  std::string drawnScene_;  // the scene of the last frame drawn
  bool sceneLeft_ = false;  // the frame drawn is a new scene's first
  // A screen left inside a scene (its backdrop changed): the pictures no frame has shown
  // since are released kScreenLeftRelease seconds later, so going back and forth between
  // two screens keeps both.
  const Sprite* drawnBackdrop_ = nullptr;
  double screenLeftAt_ = 0;
  uint64_t screenLeftFrame_ = 0;
  static constexpr double kScreenLeftRelease = 1.0;
  static void trimHeap();
  bool refusedClose_ = false;
  unsigned long frames_ = 0, presented_ = 0;
  // The longest frame after the first present and where it went (MARKET_DAY_FRAME_STATS):
  // the engine's own work, building the draw list, taking pictures from the loader,
  // scaling them, text, the rest of drawing, and sending the frame to the screen.
  struct Split {
    double total = 0, list = 0, take = 0, scale = 0, text = 0, draw = 0, present = 0;
  };
  Split frameSplit_, worst_, worstHeld_;  // of the frames shown, of those held back
  static std::string describe(const Split& s);
  // MARKET_DAY_FRAME_STATS=2: every frame longer than this is logged with its split.
  static constexpr double kSlowFrameMs = 1000.0 / 60;
  bool slowFrames_ = false;
};

bool Window::open() {
#ifdef __GLIBC__
  // Pictures, labels and sounds are large blocks that come and go with the screens. By
  // default the allocator raises its threshold for giving such blocks their own
  // mappings each time one is freed, after which they come from the heap and stay
  // resident once freed (half of the game's memory after a tour of the stores). A
  // fixed threshold hands every large block back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch arrives as finger events; the mouse copies SDL makes of them are dropped
  // below, and no touch copies of mouse input are wanted.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL turns SIGTERM and SIGINT into a close request, which classroom mode ignores; a
  // logout or shutdown must still end the game, so there the signals keep their effect.
  if (cfg_.kiosk) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "market-day: cannot start the video system: " << SDL_GetError() << "\n";
    return false;
  }
  videoUp_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = cfg_.width, h = cfg_.height;
  SDL_DisplayMode desktop;
  if (cfg_.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size too: without a window manager the fullscreen request
    // is not honoured, and a smaller window would show a cropped frame.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) x = y = 0, w = desktop.w, h = desktop.h;
  }
  // The window, the renderer, the sound device and the first screen's pictures and
  // labels each take a while to get; they are had side by side, at the window's size
  // as asked for: if the window comes out otherwise (a high-DPI screen), what no longer
  // fits is simply loaded or drawn again.
  // Few decoders while the GPU renderer starts: more would only slow the driver down,
  // and two finish the first screen before it is up; all of them after the first present.
  loader_ = std::make_shared<PictureLoader>(kStartupDecoders, PictureLoader::Layout::RgbaBytes);
  BuildDrawList(engine_, list_);
  const Viewport expected = Viewport::fit(w, h);
  Renderer::prefetch(*loader_, list_, &expected);
  TextPrefetch labels(Renderer::labelRequests(list_, expected));
  std::unique_ptr<MixerOutput> audio;
  if (!cfg_.mute) audio = MixerOutput::openInBackground();
  window_ = SDL_CreateWindow("Market Day", x, y, w, h, flags);
  if (!window_) {
    std::cerr << "market-day: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  if (!makeRenderer()) {
    std::cerr << "market-day: cannot make a renderer: " << SDL_GetError() << "\n";
    return false;
  }
  auto prepared = labels.take();  // before the renderer starts its own font engine
  renderer_ = std::make_unique<Renderer>(sdl_, loader_);
  renderer_->text().adopt(std::move(prepared));
  renderer_->setDeferReloads(true);
  if (output_ == Output::Surface) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) renderer_->setOutputFormat(surface->format->format, true);
  } else {
    renderer_->setOutputFormat(SDL_PIXELFORMAT_ARGB8888, false);  // the frame texture's
  }

  // In place before the first frame, still opening: the first screen's sounds wait for
  // the device, which is had after the first present (see loop()).
  if (audio) {
    mixer_ = audio.get();
    engine_.audio().setOutput(std::move(audio));
  }
  setLinkLauncher(launchWithXdgOpen);
  setShareHandler(cfg_.shareFolder.empty() ? ShareHandler(shareToPicturesFolder) : shareToFolderHandler(cfg_.shareFolder));
  setScreenCapturer([this] { return capture(); });
  updateViewport();
  return true;
}

void Window::shutdown() {
  engine_.onDraw = nullptr;
  // Sources still alive in the scene check for a missing output; the mixer must go
  // before SDL does.
  engine_.audio().setOutput(nullptr);
  mixer_ = nullptr;
  setLinkLauncher({});
  setShareHandler({});
  setScreenCapturer({});
  renderer_.reset();
  loader_.reset();
  if (frame_) SDL_DestroyTexture(frame_), frame_ = nullptr;
  if (sdl_) SDL_DestroyRenderer(sdl_), sdl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_), window_ = nullptr;
  if (videoUp_) SDL_Quit(), videoUp_ = false;
}

namespace {
// The name of the GL rasteriser behind an OpenGL renderer ("llvmpipe (LLVM 15.0.6, 256
// bits)"), or empty for another kind of renderer.
std::string glRasteriser(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether GL can only be drawn by the CPU here, told without loading GL (the GL
// libraries and their compiler are tens of MiB resident once loaded, kept for the life
// of the process): software rendering asked for, or no device node through which a
// GPU driver could reach a GPU (no /dev/dri, no /dev/nvidia*: a virtual display on a
// server or in a container). Where there is one, GL is asked (chooseOutput).
bool softwareGlOnly() {
  if (const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE"); s && *s && std::strcmp(s, "0") != 0) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists("/dev/dri", ec)) return false;
  for (fs::directory_iterator it("/dev", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("nvidia", 0) == 0) return false;
  return !ec;
}

}  // namespace

bool Window::makeRenderer() {
  const char* forced = std::getenv("MARKET_DAY_RENDER");
  const std::string want = forced ? forced : "";
  if (want == "surface" || (want != "gpu" && softwareGlOnly())) {
    if (useSurface()) {
      log::info(want == "surface" ? "window: drawing in software on the window surface (asked for)"
                                  : "window: drawing in software on the window surface (no GPU device; GL not loaded)");
      return true;
    }
    return sdl_ != nullptr;  // useSurface() fell back to the GPU renderer
  }
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_) {
    log::warn(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_) return false;
  chooseOutput(want);
  return sdl_ != nullptr;
}

void Window::chooseOutput(const std::string& want) {
  std::string gl = glRasteriser(sdl_);
  // GL drawn by the CPU swaps whole frames through the CPU too: a software window
  // surface that sends only what changed costs a fraction of it. A real GPU keeps GL.
  bool softwareGl = gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
                    gl.find("Software Rasterizer") != std::string::npos;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    output_ = Output::Surface;  // already the software renderer of the window's surface
    return;
  }
  if (want == "surface" || (want != "gpu" && softwareGl)) {
    if (useSurface()) {
      log::info("window: drawing in software on the window surface" + (gl.empty() ? std::string() : " (GL is " + gl + ")"));
      return;
    }
  }
  output_ = Output::Gpu;
}

bool Window::useSurface() {
  // A window has either a GPU renderer or a surface: the renderer goes first. SDL's
  // software renderer for a window draws on the window's surface and gets the new one
  // after a resize; frames reach the screen by SDL_UpdateWindowSurfaceRects (present()).
  if (frame_) SDL_DestroyTexture(frame_), frame_ = nullptr;
  if (sdl_) SDL_DestroyRenderer(sdl_), sdl_ = nullptr;
  // The X server's own shared-memory image, not SDL's default of a GL texture behind
  // the surface (which would swap whole frames through GL again).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    log::warn(std::string("window: no window surface (") + SDL_GetError() + "); drawing with the GPU renderer");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    output_ = Output::Gpu;
    return false;
  }
  output_ = Output::Surface;
  return true;
}

void Window::updateViewport() {
  if (frame_) SDL_DestroyTexture(frame_), frame_ = nullptr;
  exposed_ = true;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(sdl_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = ww, oh = wh;
  // On HiDPI screens the renderer has more pixels than the window has points; the
  // pointer is scaled up to match so hit tests line up with what is drawn.
  pixelScaleX_ = ww > 0 ? float(ow) / float(ww) : 1.f;
  pixelScaleY_ = wh > 0 ? float(oh) / float(wh) : 1.f;
  vp_ = Viewport::fit(ow, oh);
  engine_.input().setViewport(vp_);
  needDraw_ = true;
}

std::optional<ImageRGBA> Window::capture() {
  // The output holds the frame last drawn (the window surface, or the frame texture):
  // the current list is drawn over it where it changed since (a frame held for its
  // pictures, a change made after the drawing step) and shown, then read back. Drawing
  // the whole frame again offscreen, each picture decoded afresh, took a third of a
  // second at 1080p.
  BuildDrawList(engine_, list_);
  drawChanges();
  present();
  releaseWhatWasLeft();
  const bool fromFrame = output_ == Output::Gpu;
  if (fromFrame && (!frame_ || SDL_SetRenderTarget(sdl_, frame_) != 0)) return captureOffscreen();
  ImageRGBA img;
  img.w = vp_.windowW;
  img.h = vp_.windowH;
  img.px.resize(size_t(img.w) * size_t(img.h) * 4);
  const int read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.px.data(), img.w * 4);
  if (fromFrame) SDL_SetRenderTarget(sdl_, nullptr);
  if (read != 0) {
    log::warn(std::string("window: cannot read the frame back (") + SDL_GetError() + "); drawing it again");
    return captureOffscreen();
  }
  // Opaque, as the screen shows it, whatever the output keeps in its fourth byte.
  for (size_t i = 3; i < img.px.size(); i += 4) img.px[i] = 255;
  return img;
}

std::optional<ImageRGBA> Window::captureOffscreen() {
  OffscreenTarget target(vp_.windowW, vp_.windowH);
  if (!target.ok()) return std::nullopt;
  target.render(engine_);
  return target.pixels();
}

bool Window::screenshot(const std::filesystem::path& file) {
  std::optional<ImageRGBA> frame = capture();
  return frame && writePng(*frame, file);
}

void Window::closeRequested(const char* what) {
  if (!cfg_.kiosk) {
    quit_ = true;
    return;
  }
  if (!refusedClose_) log::info(std::string("classroom mode: ") + what + " is ignored");
  refusedClose_ = true;
}

void Window::handle(const SDL_Event& e) {
  auto& in = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
      closeRequested("the close request");
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) closeRequested("Escape");
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          updateViewport();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          needDraw_ = true;
          exposed_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      renderer_->dropTextures();
      if (frame_) SDL_DestroyTexture(frame_), frame_ = nullptr;
      needDraw_ = true;
      exposed_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        in.pointerDown(fromWindow(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Moves matter only while pressed; hovering would wake the idle loop for nothing.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        in.pointerMove(fromWindow(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        in.pointerUp(fromWindow(float(e.button.x), float(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Normalised to the window; the renderer's output size turns them into pixels.
      Vec2 p{e.tfinger.x * float(vp_.windowW), e.tfinger.y * float(vp_.windowH)};
      int finger = int(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN) in.pointerDown(p, finger);
      else if (e.type == SDL_FINGERMOTION) in.pointerMove(p, finger);
      else in.pointerUp(p, finger);
      break;
    }
    default:
      break;
  }
}

// Freed pages go back to the system (glibc keeps them otherwise).
void Window::trimHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

bool Window::drawFrame() {
  const double t0 = now();
  BuildDrawList(engine_, list_);
  // Scaling a new screen's pictures and rasterising its labels is done here too, a few
  // milliseconds a frame while the frame is held, rather than all in its first frame.
  const bool ready = renderer_->prepare(list_, vp_, kPrepareBudgetMs);
  const Renderer::Timing prepared = renderer_->takeTiming();
  const double t1 = now();
  frameSplit_.list += (t1 - t0) * 1000 - prepared.takeMs - prepared.scaleMs - prepared.textMs;
  frameSplit_.take += prepared.takeMs;
  frameSplit_.scale += prepared.scaleMs;
  frameSplit_.text += prepared.textMs;
  held_ = presented_ > 0 && !gate_.open(ready, t0);
  if (held_) return false;
  bool shown = drawChanges();
  const Renderer::Timing pictures = renderer_->takeTiming();
  frameSplit_.take += pictures.takeMs;
  frameSplit_.scale += pictures.scaleMs;
  frameSplit_.text += pictures.textMs;
  frameSplit_.draw += (now() - t1) * 1000 - pictures.takeMs - pictures.scaleMs - pictures.textMs;
  return shown;
}

bool Window::drawChanges() {
  // A capture draws too, so the scene drawn is noted here for both.
  if (const std::string& scene = engine_.activeScene().name(); scene != drawnScene_) {
    sceneLeft_ = !drawnScene_.empty();
    drawnScene_ = scene;
  }
  const SDL_Rect whole{0, 0, vp_.windowW, vp_.windowH};
  if (output_ == Output::Surface) {
    const auto& boxes = renderer_->drawChanged(list_, vp_);
    SDL_RenderFlush(sdl_);
    if (exposed_) changed_.assign(1, whole);
    else
      for (const damage::Box& b : boxes) changed_.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    exposed_ = false;
    // Boxes a capture drew are sent with the frame's own.
    unpresented_ = !changed_.empty();
    return unpresented_;
  }
  if (!frame_) {
    frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, vp_.windowW, vp_.windowH);
    if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    renderer_->invalidate();
  }
  if (!frame_ || SDL_SetRenderTarget(sdl_, frame_) != 0) {
    // No render targets here: the whole frame every time.
    renderer_->draw(list_, vp_);
    exposed_ = false;
    return unpresented_ = true;
  }
  bool changed = !renderer_->drawChanged(list_, vp_).empty();
  SDL_SetRenderTarget(sdl_, nullptr);
  if (!changed && !exposed_) return false;
  exposed_ = false;
  SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
  return unpresented_ = true;
}

// After a frame is shown (by the loop, or by a capture, which shows the frame it reads).
void Window::releaseWhatWasLeft() {
  if (sceneLeft_) {
    // A scene left gives its pictures back once the next one shows (not kept for
    // Renderer::kUnshownFrames frames), its sounds that no longer play (the next
    // one's have started), and the allocator its freed pages.
    sceneLeft_ = false;
    screenLeftAt_ = 0;
    renderer_->releaseUnshown();
    if (mixer_) mixer_->releaseIdle();
    trimHeap();
  } else if (const Sprite* b = renderer_->backdrop(); b && b != drawnBackdrop_) {
    // Another screen of the same scene (a panel with its own backdrop): what the
    // screen left showed goes once it has stayed unshown for a moment.
    if (drawnBackdrop_) screenLeftAt_ = now(), screenLeftFrame_ = renderer_->framesDrawn();
  }
  if (renderer_->backdrop()) drawnBackdrop_ = renderer_->backdrop();
}

void Window::present() {
  if (!unpresented_) return;  // a capture has shown it already
  unpresented_ = false;
  if (output_ == Output::Gpu) SDL_RenderPresent(sdl_);
  else SDL_UpdateWindowSurfaceRects(window_, changed_.data(), int(changed_.size()));
  changed_.clear();
}

std::string Window::describe(const Split& s) {
  char b[200];
  std::snprintf(b, sizeof b, "%.1f (engine %.1f list %.1f take %.1f scale %.1f text %.1f draw %.1f present %.1f)", s.total,
                s.total - s.list - s.take - s.scale - s.text - s.draw - s.present, s.list, s.take, s.scale, s.text,
                s.draw, s.present);
  return b;
}

int Window::loop() {
  const char* stats = std::getenv("MARKET_DAY_FRAME_STATS");
  slowFrames_ = stats && *stats == '2';
  bool drew = false, moving = false;
  // The load takes effect after the frame's drawing step, so the scene is checked as
  // the frame draws, not after it.
  bool drewWatchedScene = false;
  engine_.onDraw = [&] {
    // Drawn in the frame's drawing step, so that end-of-frame sequences see the frame.
    // Motion (tweens, updates, a held pointer) does not mark the engine dirty, so a
    // frame that ran because something moves is always drawn.
    bool dirty = engine_.takeDirty();
    if (!dirty && !needDraw_ && !moving) return;
    needDraw_ = false;
    drew = drawFrame();
    if (held_) needDraw_ = true;  // tried again next frame
    if (!cfg_.exitAfterScene.empty() && engine_.activeScene().name() == cfg_.exitAfterScene) drewWatchedScene = true;
  };
  FrontEndLoop frontEnd(engine_, cfg_.script, cfg_.monkey, FrontEndLoop::Mode::AsDemo,
                        [this](const std::filesystem::path& f) { return screenshot(f); });
  double last = now();
  bool firstPresented = false;
  while (!quit_) {
    const Motion motion = engine_.motion();
    const bool full = needDraw_ || frontEnd.driving() || motion == Motion::Full || engine_.input().hasQueuedEvents();
    double sinceFrame = now() - last;
    double wait = 0;
    if (full || motion == Motion::Decorative) {
      wait = (full ? kMinFramePeriod : kDecorativeFramePeriod) - sinceFrame;
    } else {
      wait = kMaxIdleSleep;
      if (auto due = engine_.secondsUntilDue()) wait = std::min(wait, *due);
      wait -= sinceFrame;
    }
    SDL_Event e;
    if (wait > 0.0005) {
      if (SDL_WaitEventTimeout(&e, std::max(1, int(std::ceil(wait * 1000))))) handle(e);
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (quit_) break;

    double t = now();
    if (screenLeftAt_ > 0 && t - screenLeftAt_ >= kScreenLeftRelease) {
      screenLeftAt_ = 0;
      renderer_->releaseShownBefore(screenLeftFrame_);
      trimHeap();
    }
    double dt = t - last;
    last = t;
    // The game goes on after a demo script, whatever its end; a monkey's end ends it.
    if (!frontEnd.beforeFrame(dt)) break;
    deliverBackgroundResults();  // what background work found, taken up by the game
    // A frame that only lets the clock catch up (an idle wake-up) draws nothing unless
    // it changed something.
    moving = frontEnd.driving() || engine_.animating() || engine_.input().hasQueuedEvents();
    drew = false;
    held_ = false;
    const double frameStart = now();
    engine_.Frame(dt);
    // Changes made after the drawing step (end-of-frame work, loads) show next frame.
    if (engine_.takeDirty()) needDraw_ = true;
    if (drew) {
      const double presentAt = now();
      present();
      frameSplit_.present = (now() - presentAt) * 1000;
      frameSplit_.total = (now() - frameStart) * 1000;
      if (firstPresented && frameSplit_.total > worst_.total) worst_ = frameSplit_;
      releaseWhatWasLeft();
      if (slowFrames_ && frameSplit_.total > kSlowFrameMs)
        log::info("slow frame on " + engine_.activeScene().name() + ": " + describe(frameSplit_));
      ++presented_;
      if (!firstPresented) {
        firstPresented = true;
        if (mixer_) mixer_->finishOpening();  // the sounds of the first frame start now
        loader_->setMaxThreads(0);
        if (cfg_.exitAfterFirstFrame) {
          auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cfg_.startedAt);
          std::cout << "first-frame-ms " << ms.count() << std::endl;
          quit_ = true;
        }
      }
      if (drewWatchedScene) {
        auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cfg_.startedAt);
        std::cout << "scene-first-frame-ms " << cfg_.exitAfterScene << " " << ms.count() << std::endl;
        quit_ = true;
      }
    }
    if (!drew && held_ && firstPresented) {
      // A frame held back shows nothing new, but it is a turn of the loop all the same:
      // the engine's work (a scene being built) and getting the next frame ready.
      frameSplit_.total = (now() - frameStart) * 1000;
      if (frameSplit_.total > worstHeld_.total) worstHeld_ = frameSplit_;
      if (slowFrames_ && frameSplit_.total > kSlowFrameMs)
        log::info("slow held frame on " + engine_.activeScene().name() + ": " + describe(frameSplit_));
    }
    frameSplit_ = {};
    ++frames_;
    if (!frontEnd.afterFrame()) quit_ = true;
  }
  if (stats && (*stats == '1' || *stats == '2')) {
    Renderer::Stats st = renderer_->stats();
    std::cout << "frames " << frames_ << " presented " << presented_ << " worst-frame-ms " << describe(worst_)
              << " worst-held-ms " << describe(worstHeld_) << " picture-mib " << double(st.pictureBytes) / (1 << 20)
              << " label-mib " << double(st.textBytes) / (1 << 20) << " sound-mib "
              << (mixer_ ? double(mixer_->decodedBytes()) / (1 << 20) : 0.0) << std::endl;
  }
  return frontEnd.status();
}

}  // namespace

int run(Engine& engine, const Config& config) {
  // Saving a photo and the like runs beside the frames; what is queued at exit is done.
  BackgroundWorker background;
  Window w(engine, config);
  if (!w.open()) return 1;
  return w.loop();
}

}  // namespace pf::window
