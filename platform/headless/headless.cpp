#include "platform/headless/headless.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/headless/recording_audio.h"
#include "platform/render/offscreen.h"
#include "platform/script/monkey.h"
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

int runMonkey(Engine& engine, script::Monkey& monkey) {
  try {
    for (;;) {
      auto s = monkey.tick(kFrameSeconds);
      if (s == script::Status::Failed) {
        std::cerr << monkey.error() << "\n";
        return 1;
      }
      if (s == script::Status::Done) return 0;
      engine.Frame(kFrameSeconds);
      if (engine.quitRequested()) monkey.gameQuit();
    }
  } catch (const std::exception& e) {
    monkey.abort(std::string("the game threw \"") + e.what() + "\"");
    std::cerr << monkey.error() << "\n";
    return 1;
  }
}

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

  int status = 0;
  if (config.monkey) {
    status = runMonkey(engine, *config.monkey);
  } else if (config.script) {
    config.script->screenshot = screenshot;
    for (;;) {
      auto s = config.script->tick(kFrameSeconds);
      if (s == script::Status::Failed) {
        std::cerr << config.script->error() << "\n";
        status = 1;
        break;
      }
      if (s == script::Status::Done) break;
      engine.Frame(kFrameSeconds);
      if (engine.quitRequested()) {
        // Lines that need no frame (expectations) still run; one that needs frames
        // can never hold now, so the run fails rather than skip it.
        auto last = config.script->tick(kFrameSeconds);
        if (last == script::Status::Failed) {
          std::cerr << config.script->error() << "\n";
          status = 1;
        } else if (last == script::Status::Running) {
          std::cerr << "the game quit before the script ended\n";
          status = 1;
        }
        break;
      }
    }
    config.script->screenshot = nullptr;
  } else {
    for (int i = 0; i < config.idleFrames && !engine.quitRequested(); ++i) engine.Frame(kFrameSeconds);
  }
  target.reset();
  setScreenCapturer({});
  return status;
}

}  // namespace pf::headless
