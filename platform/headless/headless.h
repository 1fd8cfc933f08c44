// The headless front end: runs the game on a virtual clock of exactly 1/60 s a frame,
// fed by the automation script, with frames drawn offscreen only when a screenshot
// needs them. No display, sound card or network is touched. It keeps the front-end
// contract of platform/core/front_end.h.
#pragma once
#include <filesystem>
#include <functional>

#include "platform/input/input.h"
#include "platform/services/png.h"

namespace pf {

class Engine;
namespace script {
class Runner;
class Monkey;
}

namespace headless {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct Config {
  script::Runner* script = nullptr;  // not owned; nullptr: run idleFrames and stop
  script::Monkey* monkey = nullptr;  // not owned; instead of a script
  int idleFrames = 60;
  int width = int(Viewport::kDesignW), height = int(Viewport::kDesignH);
  // Where shared pictures are copied (the app names <data-dir>/shared); empty: shares
  // are only recorded.
  std::filesystem::path shareFolder;
};

// Runs until the script ends (0), a script line fails (its error on stderr, 1) or the
// game quits. With a monkey: until its time is up (0) or it finds a stuck screen or the
// game throws (1); a quit starts its scene again. Installs the recording sound output,
// the recording link launcher, the share handler and the screen capture (the frame
// drawn offscreen at width x height); the engine keeps the sound output afterwards for
// inspection.
int run(Engine& engine, const Config& config);

// The current frame as the headless renderer draws it, at width x height. Safe to call
// from either front end (e.g. to capture the screen for the game).
ImageRGBA renderFrame(const Engine& engine, int width = int(Viewport::kDesignW),
                      int height = int(Viewport::kDesignH));

}  // namespace headless
}  // namespace pf
