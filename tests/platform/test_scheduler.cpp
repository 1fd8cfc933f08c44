// The scheduler on its own clock, without an engine: what is due in one frame fires in
// the documented order, waits never end early or in the frame they began, owners that
// go away take their sequences and calls with them, and the "next due" figure. Last,
// the same order seen through a whole engine frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scheduler.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "tests/sample/sample_driver.h"

using pf::Object;
using pf::Scheduler;
using Lines = std::vector<std::string>;

namespace {

// Writes "id.what" into a shared journal from its sequences and delayed calls.
class Owner : public pf::Component {
  PF_COMPONENT(Owner)
 public:
  std::string id;
  Lines* log = nullptr;
  Scheduler* scheduler = nullptr;

  void note(const std::string& what) { log->push_back(id + "." + what); }
  void callable(const std::string& method) {
    RegisterMethod(method, [this, method] { note(method); });
  }
  pf::Task afterGame(double s, std::string what) {
    co_await pf::WaitSeconds(s);
    note(what);
  }
  pf::Task afterReal(double s, std::string what) {
    co_await pf::WaitRealtime(s);
    note(what);
  }
  pf::Task nextFrame(std::string what) {
    co_await pf::NextFrame();
    note(what);
  }
  pf::Task endOfFrame(std::string what) {
    co_await pf::EndOfFrame();
    note(what);
  }
  // Starts another end-of-frame sequence from inside the end-of-frame step.
  pf::Task startsAnother() {
    co_await pf::EndOfFrame();
    note("starter");
    scheduler->start(*this, endOfFrame("started"));
  }
};

struct Bench {
  pf::log::Capture quiet;  // refused sequences log a line
  Lines log;
  pf::Clocks clocks;
  Scheduler s{clocks, [this](Object& o) { log.push_back("destroy " + o.name); }};
  std::vector<std::shared_ptr<Object>> objects;

  Owner& owner(const std::string& id) {
    auto o = std::make_shared<Object>(id, nullptr);
    objects.push_back(o);
    auto& c = o->Add<Owner>();
    c.id = id;
    c.log = &log;
    c.scheduler = &s;
    return c;
  }
  // One frame's scheduler steps, in the order Engine::Frame runs them.
  void frame(double dt, double realDt = -1) {
    ++clocks.frame;
    clocks.game += dt;
    clocks.real += realDt < 0 ? dt : realDt;
    s.resume(Scheduler::Phase::Frame);
    log.push_back("|tweens|");
    s.runDueCalls();
    log.push_back("|draw|");
    s.resume(Scheduler::Phase::EndOfFrame);
    s.destroyDue();
    s.sweep();
  }
  void frames(int n, double dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // What fired, without the step marks.
  Lines fired() const {
    Lines out;
    for (auto& l : log)
      if (l[0] != '|') out.push_back(l);
    return out;
  }
};

}  // namespace

TEST(Scheduler, WhatIsDueInOneFrameFiresStepByStepInTheOrderItWasScheduled) {
  Bench b;
  Owner& a = b.owner("a");
  Owner& c = b.owner("c");
  a.callable("late");
  a.callable("early");
  // Everything below falls due by the end of a single 1.5 s frame.
  b.s.start(a, a.afterGame(1.0, "seq1"));
  b.s.start(c, c.afterGame(0.5, "seq2"));  // due earlier, started later
  b.s.start(a, a.afterReal(1.0, "real"));
  b.s.start(c, c.endOfFrame("end"));
  b.s.invoke(a, "late", 1.0, -1);
  b.s.invoke(a, "early", 0.25, -1);
  b.s.destroyAfter(*c.object(), 1.0);
  b.s.destroyAfter(*a.object(), 0.5);
  EXPECT_TRUE(b.log.empty()) << "nothing runs before its first frame";

  b.log.clear();
  b.frame(1.5);
  EXPECT_EQ(b.log, (Lines{"a.seq1", "c.seq2", "a.real", "|tweens|", "a.late", "a.early", "|draw|", "c.end",
                          "destroy c", "destroy a"}));
  b.log.clear();
  b.frames(3, 1.0);
  EXPECT_EQ(b.log, (Lines{"|tweens|", "|draw|", "|tweens|", "|draw|", "|tweens|", "|draw|"}))
      << "each fired once";
  EXPECT_EQ(b.s.sequenceCount(), 0u);
}

TEST(Scheduler, WaitsEndOnTimeNeverInTheFrameTheyBeganAndNewWorkWaitsForALaterStep) {
  Bench b;
  Owner& a = b.owner("a");
  a.callable("again");
  a.callable("tick");
  a.RegisterMethod("chain", [&] {
    a.note("chain");
    b.s.invoke(a, "again", 0, -1);  // due at once, but made while the calls run
  });
  b.s.start(a, a.afterGame(0.5, "half"));
  b.s.start(a, a.afterGame(0, "zero"));
  b.s.start(a, a.startsAnother());
  b.s.invoke(a, "chain", 0, -1);
  b.s.invoke(a, "tick", 0.1, 0.1);

  std::vector<Lines> perFrame;
  for (int i = 0; i < 6; ++i) {
    b.log.clear();
    b.frame(0.1);
    perFrame.push_back(b.fired());
  }
  EXPECT_EQ(perFrame[0], (Lines{"a.zero", "a.chain", "a.tick", "a.starter"}));
  EXPECT_EQ(perFrame[1], (Lines{"a.tick", "a.again", "a.started"}));
  EXPECT_EQ(perFrame[2], (Lines{"a.tick"}));
  EXPECT_EQ(perFrame[4], (Lines{"a.half", "a.tick"})) << "0.5 s of game time, to the frame";
  EXPECT_TRUE(b.s.isInvoking(a, "tick"));
  b.s.cancelInvokes(a, nullptr);
  EXPECT_FALSE(b.s.isInvoking(a, "tick"));
}

TEST(Scheduler, SequencesOfHiddenOrDestroyedOwnersAreDroppedNotResumed) {
  Bench b;
  Owner& hidden = b.owner("hidden");
  Owner& stopped = b.owner("stopped");
  Owner& kept = b.owner("kept");
  Owner& gone = b.owner("gone");
  gone.callable("call");
  for (Owner* o : {&hidden, &stopped, &kept, &gone}) b.s.start(*o, o->afterGame(1.0, "resumed"));
  b.s.invoke(gone, "call", 1.0, -1);
  b.frames(3, 0.1);
  hidden.object()->SetActive(false);
  b.s.stopAll(stopped);
  b.frame(0.1);
  hidden.object()->SetActive(true);  // shown again before the wait ends: still dropped
  b.objects.erase(b.objects.begin() + 3);  // the last handle to `gone` goes
  b.frames(10, 0.1);
  EXPECT_EQ(b.fired(), (Lines{"kept.resumed"}));
  EXPECT_EQ(b.s.sequenceCount(), 0u);

  // A hidden owner cannot start one at all.
  hidden.object()->SetActive(false);
  EXPECT_EQ(b.s.start(hidden, hidden.afterGame(0, "never")), 0u);
  EXPECT_TRUE(b.quiet.contains("not started"));
}

TEST(Scheduler, SecondsUntilTheNextThingIsDue) {
  Bench b;
  Owner& a = b.owner("a");
  a.callable("call");
  EXPECT_FALSE(b.s.secondsUntilDue(1).has_value());
  EXPECT_FALSE(b.s.needsFrames());

  b.s.start(a, a.afterReal(2.0, "real"));
  b.s.invoke(a, "call", 3.0, -1);
  b.s.destroyAfter(*a.object(), 0.8);
  EXPECT_DOUBLE_EQ(*b.s.secondsUntilDue(1), 0.8);
  EXPECT_DOUBLE_EQ(*b.s.secondsUntilDue(0.5f), 1.6) << "game time runs at half speed";
  EXPECT_DOUBLE_EQ(*b.s.secondsUntilDue(0), 2.0) << "at scale 0 only real-time waits come due";

  b.frame(0.5, 0.5);
  EXPECT_NEAR(*b.s.secondsUntilDue(1), 0.3, 1e-9);
  EXPECT_FALSE(b.s.needsFrames());
  b.s.start(a, a.nextFrame("next"));
  EXPECT_TRUE(b.s.needsFrames()) << "a per-frame wait needs frames whatever the clock";
}

// The same order through the engine's frame, with the lifecycle of a timed destroy.
TEST(Scheduler, EngineFrameRunsSequencesTweensCallsAndTimedDestroysInOrder) {
  Lines log;  // outlives the engine, whose teardown may still write to it
  sample::Driver d(nullptr);
  Owner* a = nullptr;
  Object* doomed = nullptr;
  d.engine->RegisterScene("T", [&](pf::Scene& s) {
    a = &s.Create("a").Add<Owner>();
    a->id = "a";
    a->log = &log;
    doomed = &s.Create("doomed");
  });
  d.engine->LoadSceneNow("T");
  class Ends : public pf::Component {
    PF_COMPONENT(Ends)
   public:
    Lines* log = nullptr;
    void OnDisable() override { log->push_back("doomed.OnDisable"); }
    void OnDestroy() override { log->push_back("doomed.OnDestroy"); }
  };
  doomed->Add<Ends>().log = &log;
  a->callable("call");
  a->StartCoroutine(a->afterGame(1, "sequence"));
  pf::tween::Value(0, 1, 1, [](float) {}, a->ref<Owner>().weak())->OnComplete([&] { log.push_back("tween"); });
  a->Invoke("call", 1);
  d.engine->DestroyAfter(doomed, 1);
  d.engine->onDraw = [&] {
    if (!log.empty()) log.push_back("draw");
  };
  d.frames(59);
  EXPECT_TRUE(log.empty());
  d.frames(1);
  EXPECT_EQ(log, (Lines{"a.sequence", "tween", "a.call", "draw", "doomed.OnDisable", "doomed.OnDestroy"}));
}
