// Monkey mode: random taps, drags and stray presses for a stretch of time, sent through
// the normal input path like the automation script's, on what can be pressed and on
// random points. It moves between scenes only by the game's own buttons; given several
// scenes it gives each an equal share of the time, starting it afresh as --scene would.
// It fails on a screen left with nothing to press for too long, and keeps a line ready
// that says how to replay the run up to the step in progress, for a crash as well.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/script/runner.h"

namespace pf {

class Object;

namespace script {

class Monkey {
 public:
  struct Config {
    double seconds = 60;              // of the clock the front end feeds (headless: game seconds)
    std::uint64_t seed = 1;
    std::vector<std::string> scenes;  // in turn; the first is the one already loaded
    double stuckSeconds = 60;         // with nothing to press this long, the run fails
    // How to start this run again (the command line without --monkey/--seed/--scene).
    std::string replayCommand = "market-day --headless";
    std::function<void(const std::string&)> print;  // one line per event; default stdout
  };

  explicit Monkey(Config config);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Called before each frame, as Runner::tick: sends this frame's input. frameDt is the
  // length of the frame about to run.
  Status tick(double frameDt);
  // The game asked to quit: the run goes on from the start of the current stretch.
  void gameQuit();
  // Ends the run as failed (the front end caught the game throwing).
  void abort(const std::string& why) { fail(why); }
  Status status() const { return status_; }
  const std::string& error() const { return error_; }
  long step() const { return step_; }

  // What can take a press or a drag right now: shown, pressable or draggable, and the
  // topmost thing at its centre. In drawing order.
  static std::vector<Object*> targets();

  // Installs crash reporting (fatal signals, sanitizer reports) that prints the replay
  // line of the monkey alive at the time; once per process.
  static void reportCrashes();

 private:
  enum class Kind { None, Tap, Drag, Hold, Idle };
  // Starts stretch `index` on its scene: loaded unless it is the one showing, or
  // always when `restart`.
  void beginStretch(size_t index, bool restart = false);
  void chooseNext();
  bool feed(double frameDt);
  void say(const std::string& line);
  void fail(const std::string& why);
  void updateReplay();
  // "replay: <the command line that repeats this run>".
  std::string replay() const;
  std::uint64_t next();
  double uniform(double lo, double hi);
  int below(int n);
  Vec2 randomPoint();

  Config cfg_;
  std::uint64_t state_;
  Status status_ = Status::Running;
  std::string error_;
  size_t stretch_ = 0;
  double stretchLeft_ = 0, stretchLength_ = 0;
  double sinceTarget_ = 0;  // seconds with nothing to press
  double sinceCheck_ = 0;   // seconds since the screen was last looked at
  double elapsed_ = 0;
  long step_ = 0;
  std::string scene_;       // where the step in progress began

  Kind kind_ = Kind::None;
  int frame_ = 0;         // frames into the current action
  double holdLeft_ = 0;   // seconds left of a hold or an idle stretch
  double wait_ = 0;       // seconds left before the next action
  Vec2 from_, to_;              // design pixels
};

}  // namespace script
}  // namespace pf
