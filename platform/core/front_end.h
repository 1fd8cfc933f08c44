// The front-end contract: what a front end (the SDL window, the headless runner, a test)
// owes the engine, and what the engine asks of it in return. Both run() loops follow it
// and share FrontEndLoop below for the script, the monkey and the quit request.
//
// A front end provides, before its first frame:
//   - the viewport: input().setViewport() with the output size in pixels, again on every
//     resize; pointer positions are in those pixels;
//   - the sound: audio().setOutput() with its AudioOutput (none: silent); sounds started
//     before then are logged but not heard;
//   - the link and share handlers (setLinkLauncher, setShareHandler), or none;
// and then, once per turn of its loop:
//   - pointer events: input().pointerDown / pointerMove / pointerUp as they arrive;
//   - Frame(dt) with the real seconds since the previous frame (headless: exactly 1/60);
//   - drawing inside the frame's drawing step (onDraw), from BuildDrawList.
//
// It honours:
//   - quitRequested(): the loop ends after the frame that asked;
//   - motion(): Full, frames follow at display rate; Decorative (only decorations move,
//     platform/core/decoration.h), at decoration::kFramePeriod at most; None, the front
//     end may sleep until input arrives,
//   - secondsUntilDue(): but no longer than this, so that waits end on time;
//   - takeDirty(): an idle frame need not be drawn unless something changed; a drawn one
//     need only redraw where it changed (Renderer::drawChanged).
// It tears down in reverse: sound output and handlers go before the engine does.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace pf {

class Engine;
namespace script {
class Runner;
class Monkey;
}

// The automation script's and the monkey's side of a front end's loop, and the quit
// request:
//   while (loop.beforeFrame(dt)) { engine.Frame(dt); if (!loop.afterFrame()) break; }
// Headless (UntilScriptEnds) the loop ends with the script, and status() is 1 if a line
// failed or the game quit while lines were left that need frames. In the window
// (AsDemo) the script plays and the game goes on after it; a failed line is reported
// and the script stops. Either way a failure is printed to stderr once.
// With a monkey (in either mode) the loop ends when its time is up or it fails
// (status() 1), and a quit request starts its stretch again instead of ending the loop.
class FrontEndLoop {
 public:
  enum class Mode { UntilScriptEnds, AsDemo };
  using Screenshot = std::function<bool(const std::filesystem::path&)>;
  // `script` and `monkey` (not owned) may be null; `screenshot` serves the script's
  // screenshot lines.
  FrontEndLoop(Engine& engine, script::Runner* script, script::Monkey* monkey, Mode mode, Screenshot screenshot);
  ~FrontEndLoop();
  FrontEndLoop(const FrontEndLoop&) = delete;
  FrontEndLoop& operator=(const FrontEndLoop&) = delete;

  // Ticks the script for the frame about to run (frameDt real seconds). False when the
  // loop must end before that frame.
  bool beforeFrame(double frameDt);
  // After the frame: false once the game has asked to quit.
  bool afterFrame();
  // The game threw out of a frame: with a monkey the run fails with its replay line
  // (status() 1, true); without one the caller passes the exception on (false).
  bool gameThrew(const std::string& what);
  // A script or a monkey is feeding input, so frames follow at display rate.
  bool driving() const { return running_ || monkey_ != nullptr; }
  int status() const { return status_; }

 private:
  void fail();

  Engine& engine_;
  script::Runner* script_;
  script::Monkey* monkey_;
  Mode mode_;
  double lastDt_ = 0;
  bool running_ = false;
  int status_ = 0;
};

}  // namespace pf
