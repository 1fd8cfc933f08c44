// Scheduler: owns everything of the engine that falls due at a time, tweens aside: the
// timed sequences (coroutines), the delayed calls by name and the timed destroys, and
// says how long it is until the next of them is due. It reads the engine's clocks and
// Engine::Frame runs its steps in the frame's order.
//
// Order: within one step, what is due fires in the order it was scheduled (sequences in
// the order they were started, calls and destroys in the order they were asked for),
// whatever the due times; across steps the frame's order holds: sequences, then (after
// tweens) delayed calls, then end-of-frame sequences, then timed destroys. A sequence
// started or a call made while its step runs waits for a later step.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"

namespace pf {

class Component;
class Object;

// The engine's clocks, in seconds: game time (scaled, capped per frame), real time, and
// the number of the frame being run.
struct Clocks {
  double game = 0;
  double real = 0;
  uint64_t frame = 0;
};

class Scheduler {
 public:
  // Where a sequence can resume: in the frame's sequence step, or after drawing.
  enum class Phase { Frame, EndOfFrame };
  // `destroy` is asked to destroy an object whose timed destroy fell due.
  Scheduler(const Clocks& clocks, std::function<void(Object&)> destroy);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- timed sequences ------------------------------------------------------------
  // Runs the sequence's first steps at once. 0 (and a log line) when the owner is
  // destroyed or not active: such a sequence would never be resumed.
  RoutineId start(Component& owner, Task task);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  // Resumes the sequences whose wait ends in this phase. A sequence whose owner was
  // destroyed or is no longer active is dropped instead, never resumed. True if any ran.
  bool resume(Phase phase);
  // Fills in a suspending sequence's wait (called by the awaitables).
  void fillWait(Task::promise_type& p, WaitKind kind, double seconds) const;
  size_t sequenceCount() const { return routines_.size(); }

  // ---- delayed calls ------------------------------------------------------------------
  // Calls the owner's operation `method` after `delay` seconds of game time, then every
  // `repeat` seconds (repeat < 0: once).
  void invoke(Component& owner, const std::string& method, double delay, double repeat);
  void cancelInvokes(const Component& owner, const std::string* method);  // nullptr: all
  bool isInvoking(const Component& owner, const std::string& method) const;
  // Makes the calls that are due. True if any was made.
  bool runDueCalls();

  // ---- timed destroys -----------------------------------------------------------------
  void destroyAfter(Object& o, double seconds);  // game time
  // Hands every object whose timed destroy is due to the destroy function.
  void destroyDue();

  // ---- upkeep -------------------------------------------------------------------------
  // Forgets finished, stopped and orphaned entries (end of the frame).
  void sweep();
  // Drops every sequence at once (the engine's teardown).
  void clear();
  // Real seconds until the next sequence wait, call or destroy is due, if any; game-time
  // waits count only while `timeScale` > 0.
  std::optional<double> secondsUntilDue(float timeScale) const;
  // True while a frame is needed whatever the clock says: a sequence waits for the next
  // frame or the end of this one, or a finished one awaits its sweep.
  bool needsFrames() const;

 private:
  struct Routine {
    RoutineId id;
    std::weak_ptr<Component> owner;
    const Component* ownerRaw;
    Task::Handle h;
    bool dead = false;
    bool running = false;
  };
  struct Invocation {
    std::weak_ptr<Component> owner;
    const Component* ownerRaw;
    std::string method;
    double due;
    double repeat;  // < 0: once
    bool dead = false;
  };
  struct TimedDestroy {
    std::weak_ptr<Object> o;
    double due;
  };
  void resumeRoutine(Routine& r);
  bool due(const Task::promise_type& p, Phase phase) const;

  const Clocks& clocks_;
  std::function<void(Object&)> destroy_;
  // unique_ptr: a sequence may start others while it runs, and its entry must stay put.
  std::vector<std::unique_ptr<Routine>> routines_;
  RoutineId nextRoutine_ = 1;
  std::vector<Invocation> invokes_;
  std::vector<TimedDestroy> timedDestroys_;
};

}  // namespace pf
