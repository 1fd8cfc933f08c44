// The window front end: an SDL2 window with a GPU renderer, mouse and touch as one
// pointer, sound through SDL2_mixer, and a frame loop that renders on demand: an idle
// screen sleeps in the event queue until input arrives or something falls due. It keeps
// the front-end contract of platform/core/front_end.h.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace pf {

class Engine;
namespace script {
class Runner;
class Monkey;
}

namespace window {

struct Config {
  bool fullscreen = false;  // desktop fullscreen
  bool mute = false;        // no sound device is opened at all
  script::Runner* script = nullptr;  // not owned; plays in real time as a demo
  script::Monkey* monkey = nullptr;  // not owned; random input in real time, then quit
  bool kiosk = false;  // classroom mode: the close request and Escape are ignored
  // Print "first-frame-ms N" (N since startedAt) once the first frame is presented, then quit.
  bool exitAfterFirstFrame = false;
  // When set: print "scene-first-frame-ms NAME N" once the first frame drawn while scene
  // NAME is active has been presented, then quit (start-up figures of later screens).
  std::string exitAfterScene;
  std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
  int width = 1280, height = 720;
  // Where shared pictures are copied (with --data-dir, <data-dir>/shared); empty: the
  // user's pictures folder, in "Market Day".
  std::filesystem::path shareFolder;
};

// Longest sleep while idle. Below the engine's frame-time cap (1/3 s), so that a wait
// in game time lasts as long in real time after an idle stretch.
constexpr double kMaxIdleSleep = 0.25;

// Runs until the window is closed, Escape is pressed or the game quits: 0; 1 if no
// window could be made or the monkey failed.
int run(Engine& engine, const Config& config);

}  // namespace window
}  // namespace pf
