#include "platform/core/front_end.h"

#include <algorithm>
#include <iostream>

#include "platform/core/engine.h"
#include "platform/script/monkey.h"
#include "platform/script/runner.h"

namespace pf {

FrontEndLoop::FrontEndLoop(Engine& engine, script::Runner* script, script::Monkey* monkey, Mode mode,
                           Screenshot screenshot)
    : engine_(engine), script_(script), monkey_(monkey), mode_(mode), running_(script != nullptr) {
  if (script_) script_->screenshot = std::move(screenshot);
}

FrontEndLoop::~FrontEndLoop() {
  if (script_) script_->screenshot = nullptr;  // it captures the front end, which goes first
}

void FrontEndLoop::fail() {
  std::cerr << script_->error() << "\n";
  running_ = false;
  if (mode_ == Mode::UntilScriptEnds) status_ = 1;
}

bool FrontEndLoop::beforeFrame(double frameDt) {
  lastDt_ = frameDt;
  if (monkey_) {
    switch (monkey_->tick(frameDt)) {
      case script::Status::Failed:
        std::cerr << monkey_->error() << "\n";
        status_ = 1;
        return false;
      case script::Status::Done:
        return false;
      case script::Status::Running:
        break;
    }
  }
  if (!running_) return true;
  // A script's waits follow the game's clock, which a long frame moves on by at most
  // Engine::kMaxDeltaTime: counted in real time, the lines after a wait ran before the
  // game had got that far after a slow frame in the window.
  switch (script_->tick(std::min(frameDt, Engine::kMaxDeltaTime))) {
    case script::Status::Failed:
      fail();
      return mode_ == Mode::AsDemo;
    case script::Status::Done:
      running_ = false;
      return mode_ == Mode::AsDemo;
    case script::Status::Running:
      return true;
  }
  return true;
}

bool FrontEndLoop::afterFrame() {
  if (!engine_.quitRequested()) return true;
  if (monkey_) {
    monkey_->gameQuit();
    return true;
  }
  if (running_ && mode_ == Mode::UntilScriptEnds) {
    // Lines that need no frame (expectations) still run; one that needs frames can
    // never hold now, so the run fails rather than skip it.
    switch (script_->tick(lastDt_)) {
      case script::Status::Failed:
        fail();
        break;
      case script::Status::Running:
        std::cerr << "the game quit before the script ended\n";
        status_ = 1;
        break;
      case script::Status::Done:
        break;
    }
    running_ = false;
  }
  return false;
}

bool FrontEndLoop::gameThrew(const std::string& what) {
  if (!monkey_) return false;
  monkey_->abort("the game threw \"" + what + "\"");
  std::cerr << monkey_->error() << "\n";
  status_ = 1;
  return true;
}

}  // namespace pf
