// The automation script: one command a line, driven through the real input path
// (hit tests, drags, triggers). Both front ends call tick() once before each frame;
// headless it runs on the virtual clock, in the window it plays in real time as a demo.
//
//   tap NAME | drag NAME to TARGET | wait SECONDS | screenshot FILE.png
//   expect visible NAME | expect hidden NAME | expect text NAME "TEXT"
//   expect scene NAME | expect pref KEY VALUE | expect sound NAME
//   NAME / TARGET may be tag:TAG.  '#' starts a comment line.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace pf {

class Object;

namespace script {

enum class Status { Running, Done, Failed };

class Runner {
 public:
  // nullopt, with the reason in `error`, when the file cannot be read, is not a regular
  // file or is larger than kMaxScriptBytes (the caller exits with status 2).
  static std::optional<Runner> load(const std::filesystem::path& file, std::string* error = nullptr);
  static constexpr std::size_t kMaxScriptBytes = 1u << 20;
  // The longest `wait`: an hour of clock. Longer is a bad line, not a long test.
  static constexpr double kMaxWaitSeconds = 3600;
  static Runner fromText(std::string text, std::string displayName = "script.txt");

  // Runs lines until one needs frames to pass (tap, drag, wait), then feeds the pointer
  // for this frame. frameDt is the length of the frame about to run, in real seconds.
  Status tick(double frameDt);
  Status status() const { return status_; }
  // "script.txt:LINE: message" once failed.
  const std::string& error() const { return error_; }

  // Set by the front end: writes the current frame to a PNG; false on failure.
  std::function<bool(const std::filesystem::path&)> screenshot;

  // The visibility rule shared with tests: active in the hierarchy with a non-zero area
  // on the design canvas. Opacity plays no part; a scale of 0 hides.
  static bool visible(const Object& o);
  // Resolves NAME or tag:TAG to the visible, topmost-drawn object; nullptr if none.
  static Object* resolve(const std::string& selector, const Object* exclude = nullptr);

  // Frames a drag spends: moves onto the target, then at least this long held there so
  // that a physics step sees the piece on the target before the drop.
  static constexpr int kDragMoves = 8;
  static constexpr int kDragHoldFrames = 2;
  static constexpr double kDragHoldSeconds = 0.02;

 private:
  Runner() = default;
  struct Line {
    int number;
    std::string text;
  };
  enum class Action { None, Tap, Drag, Wait };

  // Runs one line. False when it failed; an action it starts is left in action_.
  bool runLine(const Line& l);
  bool runExpect(const Line& l, const std::string& rest);
  // Feeds this frame of the action in progress; false once the action has ended.
  bool feedAction(double frameDt);
  bool fail(const Line& l, const std::string& msg);
  // Finds the one object a tap, drag or text check acts on, or fails the line.
  Object* pick(const Line& l, const std::string& what, const std::string& selector,
               const Object* exclude = nullptr);

  std::string name_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  Status status_ = Status::Running;
  std::string error_;
  bool begun_ = false;

  Action action_ = Action::None;
  int step_ = 0;
  double waitLeft_ = 0;  // wait: seconds still to pass
  double held_ = 0;      // drag: seconds held on the target so far
  int heldFrames_ = 0;
  Vec2 from_, to_, last_;  // design pixels
  std::weak_ptr<Object> target_;

  size_t soundMark_ = 0;  // sound log position of the last 'expect sound'
  int soundMarkLine_ = 0; // its line (0: the script start)
};

}  // namespace script
}  // namespace pf
