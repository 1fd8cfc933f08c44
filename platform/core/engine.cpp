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
Engine* g_engine = nullptr;
constexpr double kEps = 1e-7;
}  // namespace

Engine::Engine() {
  assert(!g_engine && "only one engine at a time");
  g_engine = this;
  scene_ = std::make_unique<Scene>("", -1);
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  physics_ = std::make_unique<PhysicsWorld>();
  tweens_ = std::make_unique<TweenManager>();
  input_ = std::make_unique<InputSystem>();
  audio_ = std::make_unique<AudioSystem>();
  camera_ = std::make_unique<Camera>();
}

Engine::~Engine() {
  // Tear the scene down with the normal end-of-life calls, then drop the sequences.
  for (auto& r : routines_) r->dead = true;
  auto roots = scene_->roots_;
  for (auto& o : roots) destroyNow(*o);
  auto proots = persistentScene_->roots_;
  for (auto& o : proots) destroyNow(*o);
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
  g_engine = nullptr;
}

Engine& Engine::get() {
  assert(g_engine && "no engine");
  return *g_engine;
}
bool Engine::exists() { return g_engine != nullptr; }

// ---- timed sequences -----------------------------------------------------------

RoutineId Engine::startRoutine(Component& owner, Task task) {
  Task::Handle h = task.release();
  if (!h) return 0;
  if (!owner.object_ || !owner.object_->activeInHierarchy() || owner.destroyed_) {
    log::warn(std::string("timed sequence not started: ") + owner.typeName() + " on '" +
              (owner.object_ ? owner.object_->name : std::string("?")) + "' is not active");
    h.destroy();
    return 0;
  }
  auto r = std::make_unique<Routine>();
  r->id = nextRoutine_++;
  r->owner = owner.self_;
  r->ownerRaw = &owner;
  r->h = h;
  h.promise().baseGame = time_;
  h.promise().baseReal = realTime_;
  Routine* raw = r.get();
  routines_.push_back(std::move(r));
  RoutineId id = raw->id;
  raw->running = true;
  h.resume();
  raw->running = false;
  if (h.done()) raw->dead = true;
  dirty_ = true;
  return id;
}

void Engine::stopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->dead = true;
}

void Engine::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->ownerRaw == &owner) r->dead = true;
}

void Engine::fillWait(Task::promise_type& p, WaitKind kind, double seconds) {
  p.kind = kind;
  p.suspendFrame = frame_;
  if (kind == WaitKind::GameTime)
    p.due = p.baseGame + seconds;
  else if (kind == WaitKind::RealTime)
    p.due = p.baseReal + seconds;
  else
    p.due = 0;
}

void Engine::resumeRoutine(Routine& r) {
  auto& p = r.h.promise();
  switch (p.kind) {
    case WaitKind::GameTime:
      p.baseGame = p.due;
      p.baseReal = realTime_;
      break;
    case WaitKind::RealTime:
      p.baseReal = p.due;
      p.baseGame = time_;
      break;
    default:
      p.baseGame = time_;
      p.baseReal = realTime_;
  }
  p.kind = WaitKind::None;
  r.running = true;
  r.h.resume();
  r.running = false;
  if (r.h.done()) r.dead = true;
  dirty_ = true;
}

void Engine::runRoutines(bool endOfFrame) {
  inRoutinePhase_ = true;
  size_t n = routines_.size();  // sequences started in this phase wait for a later one
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.dead || r.running) continue;
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed_ || !owner->object_ || !owner->object_->activeInHierarchy()) {
      r.dead = true;
      continue;
    }
    auto& p = r.h.promise();
    bool due = false;
    if (endOfFrame) {
      due = p.kind == WaitKind::EndOfFrame;
    } else {
      bool later = frame_ > p.suspendFrame;
      switch (p.kind) {
        case WaitKind::GameTime: due = later && time_ + kEps >= p.due; break;
        case WaitKind::RealTime: due = later && realTime_ + kEps >= p.due; break;
        case WaitKind::NextFrame: due = later; break;
        default: break;
      }
    }
    if (due) resumeRoutine(r);
  }
  inRoutinePhase_ = false;
}

// ---- delayed calls ---------------------------------------------------------------

void Engine::invoke(Component& owner, const std::string& method, double delay, double repeat) {
  invokes_.push_back({owner.self_, &owner, method, time_ + std::max(0.0, delay), repeat, false});
}

void Engine::cancelInvokes(const Component& owner, const std::string* method) {
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner && (!method || i.method == *method)) i.dead = true;
}

bool Engine::isInvoking(const Component& owner, const std::string& method) const {
  for (auto& i : invokes_)
    if (!i.dead && i.ownerRaw == &owner && i.method == method) return true;
  return false;
}

void Engine::runInvokes() {
  size_t n = invokes_.size();
  for (size_t k = 0; k < n && k < invokes_.size(); ++k) {
    if (invokes_[k].dead || time_ + kEps < invokes_[k].due) continue;
    auto owner = invokes_[k].owner.lock();
    if (!owner || owner->destroyed_) {
      invokes_[k].dead = true;
      continue;
    }
    std::string method = invokes_[k].method;
    if (invokes_[k].repeat < 0)
      invokes_[k].dead = true;
    else
      invokes_[k].due += std::max(invokes_[k].repeat, 1e-4);
    owner->CallMethod(method);  // may add invocations: index-based loop on purpose
    dirty_ = true;
  }
}

// ---- the frame ---------------------------------------------------------------------

void Engine::Frame(double realDt) {
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  ++frame_;
  realDt = std::max(0.0, realDt);
  realDt_ = realDt;
  realTime_ += realDt;
  double capped = std::min(realDt, kMaxDeltaTime);
  dt_ = capped * std::max(0.f, timeScale);
  time_ += dt_;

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
  runRoutines(false);
  tweens_->advance(dt_, capped);
  runInvokes();
  audio_->update(realDt);
  if (onDraw) onDraw();
  runRoutines(true);
  finishFrame();
}

void Engine::finishFrame() {
  for (auto& t : timedDestroys_)
    if (time_ + kEps >= t.due)
      if (auto o = t.o.lock()) Destroy(o.get());
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return t.o.expired() || time_ + kEps >= t.due; }),
                       timedDestroys_.end());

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

bool Engine::animating() const {
  if (tweens_->active() || input_->pointerHeld() || pendingLoad_ >= 0 || !asyncLoads_.empty()) return true;
  if (!pendingStart_.empty() || !pendingDestroy_.empty()) return true;
  for (auto& r : routines_) {
    if (r->dead) return true;  // cleanup pending
    auto k = r->h.promise().kind;
    if (k == WaitKind::NextFrame || k == WaitKind::EndOfFrame) return true;
  }
  for (auto& s : updatables_)
    if (!s.weak.expired() && s.raw->hasUpdate() && s.raw->started_ && s.raw->isActiveAndEnabled()) return true;
  return audio_->needsFrames();
}

std::optional<double> Engine::secondsUntilDue() const {
  std::optional<double> best;
  auto consider = [&](double s) {
    s = std::max(0.0, s);
    if (!best || s < *best) best = s;
  };
  auto gameToReal = [&](double due) -> std::optional<double> {
    if (timeScale <= 0) return std::nullopt;
    return (due - time_) / timeScale;
  };
  for (auto& r : routines_) {
    if (r->dead) continue;
    auto& p = r->h.promise();
    if (p.kind == WaitKind::RealTime) consider(p.due - realTime_);
    if (p.kind == WaitKind::GameTime)
      if (auto s = gameToReal(p.due)) consider(*s);
  }
  for (auto& i : invokes_)
    if (!i.dead)
      if (auto s = gameToReal(i.due)) consider(*s);
  for (auto& t : timedDestroys_)
    if (auto s = gameToReal(t.due)) consider(*s);
  if (auto s = audio_->secondsUntilChange()) consider(*s);
  return best;
}

bool Engine::takeDirty() {
  bool d = dirty_;
  dirty_ = false;
  return d;
}

}  // namespace pf
