// The automation script: one command a line, driven through the real input path
// (hit tests, drags, triggers). Both front ends call tick() once before each frame;
// headless it runs on the virtual clock, in the window it plays in real time as a demo.
//
//   tap NAME | drag NAME to TARGET | wait SECONDS | screenshot FILE.png
//   expect visible NAME | expect hidden NAME | expect text NAME "TEXT"
//   expect scene NAME | expect pref KEY VALUE | expect sound NAME
//   NAME / TARGET may be tag:TAG.  '#' starts a comment line.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class Object;

namespace script {

enum class Status { Running, Done, Failed };

class Runner {
 public:
  // nullopt when the file cannot be read (the caller exits with status 2).
  static std::optional<Runner> load(const std::filesystem::path& file);
  static Runner fromText(std::string text, std::string displayName = "script.txt");

  // Runs lines until one needs frames to pass (tap, drag, wait), then feeds the pointer
  // for this frame. frameDt is the length of the frame about to run, in real seconds.
  Status tick(double frameDt);
  Status status() const { return status_; }
  // "script.txt:LINE: message" once failed.
  const std::string& error() const { return error_; }

  // Set by the front end: writes the current frame to a PNG; false on failure.
  std::function<bool(const std::filesystem::path&)> screenshot;

  // The visibility rule shared with tests: active in the hierarchy with a non-zero area.
  static bool visible(const Object& o);
  // Resolves NAME or tag:TAG to the visible, topmost-drawn object; nullptr if none.
  static Object* resolve(const std::string& selector, const Object* exclude = nullptr);

 private:
  Runner() = default;
  // implementation state lives here (helper-defined)
  struct Line {
    int number;
    std::string text;
  };
  std::string name_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  Status status_ = Status::Running;
  std::string error_;
  // Multi-frame actions in progress.
  enum class Action { None, Tap, Drag, Wait } action_ = Action::None;
  int step_ = 0;
  double waitLeft_ = 0;
  float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
  size_t soundMark_ = 0;  // sound log position of the last 'expect sound'
  bool fail(const Line& l, const std::string& msg);
  bool runInstant(const Line& l);  // false: the line started a multi-frame action or failed
};

}  // namespace script
}  // namespace pf
