/*
 * Runs coroutine sequences, delayed method calls and timed destroys against the clocks it is
 * given. start() runs a sequence up to its first wait, fillWait() records in the promise what it
 * waits for, and resume() continues those that are due. Stopping or cancelling only marks an entry
 * dead, so game code may do it from inside a running sequence or call; sweep() erases the entries
 * later. Owners are held weakly and looked up again before each use.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/services/log.h"

namespace pf {

namespace {
// Clock values closer than this count as equal, so that a wait of exactly the time that
// passed is due despite rounding.
constexpr double kEps = 1e-7;

bool ownerLive(const Component* c) {
  return c && !c->destroyed() && c->object() && c->object()->activeInHierarchy();
}
}  // namespace

namespace detail {
void suspend_on(Task::promise_type& p, WaitKind kind, double seconds) { p.scheduler->fillWait(p, kind, seconds); }
}  // namespace detail

Scheduler::Scheduler(const Clocks& clocks, std::function<void(Object&)> destroy)
    : clocks_(clocks), destroy_(std::move(destroy)) {}

Scheduler::~Scheduler() { clear(); }

// ---- timed sequences ------------------------------------------------------------------

RoutineId Scheduler::start(Component& owner, Task task) {
  // From here on the coroutine frame belongs to this function: each way out must destroy it or
  // hand it to a Routine.
  Task::Handle h = task.release();
  if (!h) return 0;
  if (!ownerLive(&owner)) {
    log::warn(std::string("timed sequence not started: ") + owner.typeName() + " on '" +
              (owner.object() ? owner.object()->name : std::string("?")) + "' is not active");
    h.destroy();
    return 0;
  }
  auto r = std::make_unique<Routine>();
  r->id = nextRoutine_++;
  r->owner = owner.self_;
  r->ownerRaw = &owner;
  r->h = h;
  auto& p = h.promise();
  // Needed before the first resume: a wait reached in it finds the scheduler through the promise
  // and counts from these two bases.
  p.scheduler = this;
  p.baseGame = clocks_.game;
  p.baseReal = clocks_.real;
  // The sequence may start others and make routines_ reallocate; the Routine itself stays where it
  // is on the heap.
  Routine* raw = r.get();
  routines_.push_back(std::move(r));
  // While set, sweep() leaves the frame alone and resume() does not enter it again.
  raw->running = true;
  h.resume();
  raw->running = false;
  if (h.done()) raw->dead = true;
  return raw->id;
}

void Scheduler::stop(RoutineId id) {
  // Only marked, so a sequence can stop itself: it runs on to its next wait and is not resumed
  // after that.
  for (auto& r : routines_)
    if (r->id == id) r->dead = true;
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r->ownerRaw == &owner) r->dead = true;
}

void Scheduler::fillWait(Task::promise_type& p, WaitKind kind, double seconds) const {
  p.kind = kind;
  p.suspendFrame = clocks_.frame;
  if (kind == WaitKind::GameTime)
    p.due = p.baseGame + seconds;
  else if (kind == WaitKind::RealTime)
    p.due = p.baseReal + seconds;
  else
    p.due = 0;
}

// The next wait counts from the moment this one was due, on its own clock, so chains of
// waits add up exactly whatever the frame length.
void Scheduler::resumeRoutine(Routine& r) {
  auto& p = r.h.promise();
  switch (p.kind) {
    case WaitKind::GameTime:
      // Example: a 0.5 s wait from 2.0 is due at 2.5. Resumed at 2.51, the base becomes 2.5, so
      // another 0.5 s wait is due at 3.0, not 3.01. The other clock has no due time to count from
      // and takes its current value.
      p.baseGame = p.due;
      p.baseReal = clocks_.real;
      break;
    case WaitKind::RealTime:
      p.baseReal = p.due;
      p.baseGame = clocks_.game;
      break;
    default:
      p.baseGame = clocks_.game;
      p.baseReal = clocks_.real;
  }
  // Cleared before resuming, as the coroutine sets its next kind while it runs.
  p.kind = WaitKind::None;
  r.running = true;
  r.h.resume();
  r.running = false;
  if (r.h.done()) r.dead = true;
}

bool Scheduler::due(const Task::promise_type& p, Phase phase) const {
  // Unlike the other waits, an end-of-frame wait may finish in the very frame it began.
  if (phase == Phase::EndOfFrame) return p.kind == WaitKind::EndOfFrame;
  bool later = clocks_.frame > p.suspendFrame;  // never in the frame it began waiting
  switch (p.kind) {
    case WaitKind::GameTime: return later && clocks_.game + kEps >= p.due;
    case WaitKind::RealTime: return later && clocks_.real + kEps >= p.due;
    case WaitKind::NextFrame: return later;
    default: return false;
  }
}

bool Scheduler::resume(Phase phase) {
  bool ran = false;
  size_t n = routines_.size();  // sequences started in this step wait for a later one
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    // Refers to the heap object, not to the vector's slot, so it survives a sequence starting
    // another one.
    Routine& r = *routines_[i];
    if (r.dead || r.running) continue;
    auto owner = r.owner.lock();
    // Hiding the owner ends its sequences at the next step instead of pausing them; showing it
    // again does not bring them back.
    if (!ownerLive(owner.get())) {
      r.dead = true;
      continue;
    }
    if (!due(r.h.promise(), phase)) continue;
    resumeRoutine(r);
    ran = true;
  }
  return ran;
}

// ---- delayed calls ------------------------------------------------------------------------

void Scheduler::invoke(Component& owner, const std::string& method, double delay, double repeat) {
  // A negative delay counts as zero. A negative repeat marks a call that runs once.
  invokes_.push_back({owner.self_, &owner, method, clocks_.game + std::max(0.0, delay), repeat, false});
}

void Scheduler::cancelInvokes(const Component& owner, const std::string* method) {
  // Without a method name, every call of this owner is cancelled.
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner && (!method || i.method == *method)) i.dead = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& method) const {
  for (auto& i : invokes_)
    if (!i.dead && i.ownerRaw == &owner && i.method == method) return true;
  return false;
}

bool Scheduler::runDueCalls() {
  bool ran = false;
  // Calls added during this pass wait for the next one, even with no delay, so a method that
  // schedules itself again cannot loop here forever.
  size_t n = invokes_.size();
  for (size_t k = 0; k < n && k < invokes_.size(); ++k) {
    if (invokes_[k].dead || clocks_.game + kEps < invokes_[k].due) continue;
    auto owner = invokes_[k].owner.lock();
    // Only destruction drops a call; unlike sequences, calls still run while the owner is hidden.
    if (!owner || owner->destroyed()) {
      invokes_[k].dead = true;
      continue;
    }
    // Copied, because the call may add invocations and move the vector's elements.
    std::string method = invokes_[k].method;
    // Settled before the call, so the method can cancel its own repetition. The next time counts
    // from the due time, not from now: due at 1.0 and repeating every 0.5, a call run at 1.8 is
    // next due at 1.5 and catches up one call per pass. The minimum step keeps a zero repeat
    // moving forward.
    if (invokes_[k].repeat < 0)
      invokes_[k].dead = true;
    else
      invokes_[k].due += std::max(invokes_[k].repeat, 1e-4);
    owner->CallMethod(method);  // may add invocations: index-based loop on purpose
    ran = true;
  }
  return ran;
}

// ---- timed destroys -----------------------------------------------------------------------

void Scheduler::destroyAfter(Object& o, double seconds) {
  timedDestroys_.push_back({o.weak_from_this(), clocks_.game + seconds});
}

void Scheduler::destroyDue() {
  // One threshold for both steps, so exactly the entries that came due are erased, along with
  // those whose object is already gone.
  const double now = clocks_.game + kEps;
  for (auto& t : timedDestroys_)
    if (now >= t.due)
      if (auto o = t.o.lock()) destroy_(*o);
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return t.o.expired() || now >= t.due; }),
                       timedDestroys_.end());
}

// ---- upkeep -------------------------------------------------------------------------------

void Scheduler::sweep() {
  for (auto& r : routines_) {
    auto c = r->owner.lock();
    if (!c || c->destroyed()) r->dead = true;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<Routine>& r) {
                                   // The frame of a running sequence is still executing and must
                                   // not be destroyed; it stays marked for a later sweep.
                                   if (!r->dead || r->running) return false;
                                   if (r->h) r->h.destroy();
                                   return true;
                                 }),
                  routines_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const Invocation& i) { return i.dead || i.owner.expired(); }),
                 invokes_.end());
}

void Scheduler::clear() {
  // The handles do not free their frames themselves, so this must come before the list is emptied.
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
}

// Real seconds until the next timed entry, 0 if one is overdue. Game time is converted by the
// scale: 3 game seconds at scale 0.5 are 6 real ones. At scale 0 game waits never come due and are
// left out, so the result may be empty.
std::optional<double> Scheduler::secondsUntilDue(float timeScale) const {
  std::optional<double> best;
  auto consider = [&](double s) {
    s = std::max(0.0, s);
    if (!best || s < *best) best = s;
  };
  auto considerGame = [&](double due) {
    if (timeScale > 0) consider((due - clocks_.game) / timeScale);
  };
  for (auto& r : routines_) {
    if (r->dead) continue;
    auto& p = r->h.promise();
    if (p.kind == WaitKind::RealTime) consider(p.due - clocks_.real);
    if (p.kind == WaitKind::GameTime) considerGame(p.due);
  }
  for (auto& i : invokes_)
    if (!i.dead) considerGame(i.due);
  for (auto& t : timedDestroys_) considerGame(t.due);
  return best;
}

// Covers what secondsUntilDue() cannot express: waits for a frame rather than a time, and dead
// sequences still to be swept.
bool Scheduler::needsFrames() const {
  for (auto& r : routines_) {
    if (r->dead) return true;  // cleanup pending
    auto k = r->h.promise().kind;
    if (k == WaitKind::NextFrame || k == WaitKind::EndOfFrame) return true;
  }
  return false;
}

}  // namespace pf
