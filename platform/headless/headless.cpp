#include "platform/headless/headless.h"

#include <SDL.h>

#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/front_end.h"
#include "platform/headless/recording_audio.h"
#include "platform/render/offscreen.h"
#include "platform/script/runner.h"
#include "platform/services/capture.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "platform/services/share.h"

namespace pf::headless {

namespace {

// SDL with no subsystem: surfaces, the software renderer, image and font loading all
// work without a video driver, so nothing depends on DISPLAY.
struct SdlCore {
  bool ok;
  SdlCore() : ok(SDL_Init(0) == 0) {
    if (!ok) log::error(std::string("headless: SDL failed to start: ") + SDL_GetError());
  }
  ~SdlCore() {
    if (ok) SDL_Quit();
  }
};

}  // namespace

ImageRGBA renderFrame(const Engine& engine, int width, int height) {
  // No SDL_Init/SDL_Quit here: this may run inside the window front end, whose video
  // SDL_Quit would shut down; surfaces and the software renderer need neither.
  OffscreenTarget target(width, height);
  if (!target.ok()) return {};
  target.render(engine);
  return target.pixels();
}

int run(Engine& engine, const Config& config) {
  SdlCore sdl;
  engine.input().setViewport(Viewport::fit(config.width, config.height));
  engine.audio().setOutput(std::make_unique<RecordingAudioOutput>());
  setLinkLauncher({});
  setShareHandler(config.shareFolder.empty() ? ShareHandler() : shareToFolderHandler(config.shareFolder));
  setScreenCapturer([&engine, &config] {
    return std::optional<ImageRGBA>(renderFrame(engine, config.width, config.height));
  });

  // Made on the first screenshot: most scripts take none, and drawing every frame
  // in software would cost more than the game itself.
  std::unique_ptr<OffscreenTarget> target;
  auto screenshot = [&](const std::filesystem::path& file) {
    if (!target) target = std::make_unique<OffscreenTarget>(config.width, config.height);
    if (!target->ok()) return false;
    target->render(engine);
    return target->savePng(file);
  };

  // A monkey run takes no script. Without either the game runs a fixed number of frames.
  script::Runner* script = config.monkey ? nullptr : config.script;
  FrontEndLoop loop(engine, script, config.monkey, FrontEndLoop::Mode::UntilScriptEnds, screenshot);
  try {
    for (int i = 0; script || config.monkey || (i < config.idleFrames && !engine.quitRequested()); ++i) {
      if (!loop.beforeFrame(kFrameSeconds)) break;
      engine.Frame(kFrameSeconds);
      if (!loop.afterFrame()) break;
    }
  } catch (const std::exception& e) {
    if (!loop.gameThrew(e.what())) throw;
  }
  int status = loop.status();
  target.reset();
  setScreenCapturer({});
  return status;
}

}  // namespace pf::headless
