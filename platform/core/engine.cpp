// The engine itself: construction, the frame and what the front ends ask of it.
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"

namespace pf {

namespace {
constexpr double kEps = 1e-7;
}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine() {
  assert(!current_ && "only one engine at a time");
  current_ = this;
  scene_ = std::make_unique<Scene>("", -1);
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  physics_ = std::make_unique<PhysicsWorld>();
  tweens_ = std::make_unique<TweenManager>();
  input_ = std::make_unique<InputSystem>();
  audio_ = std::make_unique<AudioSystem>();
  camera_ = std::make_unique<Camera>();
  // An input wakes settled decorations (particle bursts listen for themselves).
  input_->onActivity([this] { tweens_->wake(); });
}

Engine::~Engine() {
  // Tear the scene down with the normal end-of-life calls, then drop the sequences.
  auto roots = scene_->roots_;
  for (auto& o : roots) destroyNow(*o);
  auto proots = persistentScene_->roots_;
  for (auto& o : proots) destroyNow(*o);
  scheduler_.clear();
  current_ = nullptr;
}


RoutineId Engine::startRoutine(Component& owner, Task task) {
  RoutineId id = scheduler_.start(owner, std::move(task));
  if (id) dirty_ = true;
  return id;
}

// ---- the frame ---------------------------------------------------------------------

void Engine::Frame(double realDt) {
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  ++clock_.frame;
  realDt = std::max(0.0, realDt);
  realDt_ = realDt;
  clock_.real += realDt;
  double capped = std::min(realDt, kMaxDeltaTime);
  dt_ = capped * std::max(0.f, timeScale);
  clock_.game += dt_;

  input_->process();

  fixedAccum_ += dt_;
  int steps = 0;
  while (fixedAccum_ + kEps >= kFixedDeltaTime && steps < 50) {
    physics_->step();
    fixedAccum_ -= kFixedDeltaTime;
    ++steps;
  }
  if (fixedAccum_ < 0) fixedAccum_ = 0;
  physics_->endLostContacts();

  runStarts();
  runUpdates();
  if (scheduler_.resume(Scheduler::Phase::Frame)) dirty_ = true;
  tweens_->advance(dt_, capped);
  if (scheduler_.runDueCalls()) dirty_ = true;
  audio_->update(realDt);
  if (onDraw) onDraw();
  if (scheduler_.resume(Scheduler::Phase::EndOfFrame)) dirty_ = true;
  finishFrame();
}

void Engine::finishFrame() {
  scheduler_.destroyDue();

  auto comps = std::move(pendingComponentDestroy_);
  pendingComponentDestroy_.clear();
  for (auto& w : comps)
    if (auto c = w.lock()) destroyComponentNow(c);

  auto objs = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& w : objs)
    if (auto o = w.lock()) destroyNow(*o);

  for (auto& op : asyncLoads_) {
    if (op->done_) continue;
    op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ >= 0.9f && op->allowSceneActivation && pendingLoad_ < 0) {
      pendingLoad_ = op->target_;
      op->progress_ = 1;
      op->done_ = true;
    }
  }
  asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& op) { return op->done_; }),
                    asyncLoads_.end());

  if (pendingLoad_ >= 0) {
    int i = pendingLoad_;
    pendingLoad_ = -1;
    // Sequences still waiting on a load of their own are dropped with their scene.
    asyncLoads_.clear();
    doSceneLoad(i);
  }
  // Partners of areas destroyed above hear of the contact end while both still exist.
  physics_->flushEnded();
  collectGarbage();
}

Motion Engine::motion() const {
  if (input_->pointerHeld() || pendingLoad_ >= 0 || !asyncLoads_.empty()) return Motion::Full;
  // A component waiting for its Start while switched off or hidden starts only when it
  // is switched on again, which is input or a frame that runs anyway: it asks for none.
  auto startsNextFrame = [](const std::weak_ptr<Component>& w) {
    auto c = w.lock();
    return c && !c->started_ && !c->destroyed_ && c->isActiveAndEnabled();
  };
  if (std::any_of(pendingStart_.begin(), pendingStart_.end(), startsNextFrame)) return Motion::Full;
  if (!pendingDestroy_.empty() || scheduler_.needsFrames()) return Motion::Full;
  if (audio_->needsFrames()) return Motion::Full;
  Motion m = tweens_->motion();
  if (m == Motion::Full) return m;
  for (auto& s : updatables_)
    if (!s.weak.expired() && s.raw->hasUpdate() && s.raw->started_ && s.raw->isActiveAndEnabled()) {
      if (!s.raw->decorates()) return Motion::Full;
      m = Motion::Decorative;
    }
  return m;
}

std::optional<double> Engine::secondsUntilDue() const {
  std::optional<double> due = scheduler_.secondsUntilDue(timeScale);
  if (auto s = audio_->secondsUntilChange())
    if (!due || std::max(0.0, *s) < *due) due = std::max(0.0, *s);
  return due;
}

bool Engine::takeDirty() {
  bool d = dirty_;
  dirty_ = false;
  return d;
}

}  // namespace pf
