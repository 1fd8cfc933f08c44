// The engine core: component lifecycle, the frame order, clocks and time scale, timed
// sequences, delayed calls, handles to destroyed objects, scene loads and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/sample/sample_driver.h"

using pf::Object;
using pf::Scene;
using Lines = std::vector<std::string>;

namespace {

// Writes every lifecycle call and contact into a shared journal as "id.Hook".
class Probe : public pf::Component {
  PF_COMPONENT(Probe)
 public:
  std::string id;
  // Null until the test sets it, and note() then writes nothing. On an object already live, Awake
  // and OnEnable run inside Add, before the test can set this, so they leave no line.
  Lines* log = nullptr;
  bool quietUpdates = false;
  bool lifecycle = true;  // false: contacts only
  void Awake() override { life("Awake"); }
  void OnEnable() override { life("OnEnable"); }
  void Start() override { life("Start"); }
  void Update() override {
    if (!quietUpdates) life("Update");
  }
  void OnDisable() override { life("OnDisable"); }
  void OnDestroy() override { life("OnDestroy"); }
  void OnTriggerEnter2D(pf::Collider2D& o) override { note("Enter:" + o.object()->name); }
  void OnTriggerExit2D(pf::Collider2D& o) override { note("Exit:" + o.object()->name); }
  // The lifecycle hooks come through here while contacts go straight to note(), so a probe can
  // journal its contacts alone.
  void life(const std::string& what) {
    if (lifecycle) note(what);
  }
  void note(const std::string& what) {
    if (log) log->push_back(id + "." + what);
  }
};

// Marks the steps of one frame in the journal once armed.
class Marker : public pf::Component {
  PF_COMPONENT(Marker)
 public:
  Lines* log = nullptr;
  // Points at the test's own flag, so the marker can sit in a running scene without writing until
  // the test is ready.
  bool* armed = nullptr;
  void Awake() override {
    // Unlike Update, this and the two sequences don't look at `armed`; the test starts them just
    // before the frame it records.
    RegisterMethod("Mark", [this] { log->push_back("invoke"); });
  }
  void Update() override {
    if (*armed) log->push_back("update");
  }
  pf::Task nextFrame() {
    co_await pf::NextFrame();
    log->push_back("sequence");
  }
  pf::Task endOfFrame() {
    co_await pf::EndOfFrame();
    log->push_back("end of frame");
  }
};

// Runs the timed sequences a test asks for and records when each step resumed.
class Waiter : public pf::Component {
  PF_COMPONENT(Waiter)
 public:
  struct Step {
    bool realtime;
    double seconds;
  };
  // `frames` and `times` grow together, one entry for each finished wait: the frame number, and
  // the reading of whichever clock that wait ran on.
  std::vector<uint64_t> frames;
  std::vector<double> times;
  int steps = 0;
  // One awaitable for both clocks: clang 14 crashes at -O2 on a loop whose body awaits
  // in both branches of an if.
  struct Wait {
    Step step;
    // Never ready, so even a wait of 0 seconds suspends the sequence.
    bool await_ready() const noexcept { return false; }
    void await_suspend(pf::Task::Handle h) const {
      // Leaves the clock and the length with the sequence's promise. Since this function returns
      // void, the sequence stays suspended until the engine resumes it.
      pf::detail::suspend_on(h.promise(), step.realtime ? pf::WaitKind::RealTime : pf::WaitKind::GameTime,
                             step.seconds);
    }
    void await_resume() const noexcept {}
  };
  // The list is taken by value so that it lives in the coroutine's own frame; callers pass
  // temporaries that are gone long before the first wait ends.
  pf::Task chain(std::vector<Step> waits) {
    for (auto w : waits) {
      co_await Wait{w};
      frames.push_back(pf::Time::frameCount());
      times.push_back(w.realtime ? pf::Time::realtimeSinceStartup() : pf::Time::time());
    }
  }
  // Hides its own object in the middle of a step; the step still runs to its end.
  pf::Task hideSelfMidway() {
    ++steps;
    co_await pf::WaitSeconds(0.5);
    ++steps;
    object()->SetActive(false);
    // Hiding the owner does not cut the running step short, so `steps` gets to 3 here; the wait
    // that follows is not resumed, so it does not get to 4.
    ++steps;
    co_await pf::WaitSeconds(0.5);
    ++steps;
  }
};

// Makes an object whose probe carries the object's name as its id. While a scene is being built,
// Awake waits until the builder has returned, so the id and the journal are set in time for it to
// be recorded.
Object& add(Scene& s, const std::string& name, Lines& log, Object* parent = nullptr) {
  Object& o = s.Create(name, parent);
  auto& p = o.Add<Probe>();
  p.id = name;
  p.log = &log;
  return o;
}

// Dereferences without a check, so the object must have a Probe.
Probe& probeOf(Object& o) { return *o.Get<Probe>(); }

}  // namespace

TEST(Lifecycle, OrderAcrossShowHideSwitchAndDestroy) {
  Lines log;  // outlives the engine, whose teardown still writes to it
  sample::Driver d(nullptr);
  Object *a = nullptr, *b = nullptr, *c = nullptr, *kid = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) {
    a = &add(s, "a", log);
    b = &add(s, "b", log);
    // Hiding it before the builder returns is early enough to hold back Awake.
    b->SetActive(false);
    c = &add(s, "c", log);  // never shown: never awake, so never destroyed either
    c->SetActive(false);
    kid = &add(s, "kid", log, b);  // shown itself, but under a hidden parent
  });
  d.engine->LoadSceneNow("T");
  // No Start yet: that comes with the first frame.
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable"}));

  log.clear();
  d.frames(2);
  EXPECT_EQ(log, (Lines{"a.Start", "a.Update", "a.Update"}));

  log.clear();
  b->SetActive(true);
  // All of this happens inside SetActive, with no frame run in between, and the parent's two hooks
  // come before the child's.
  EXPECT_EQ(log, (Lines{"b.Awake", "b.OnEnable", "kid.Awake", "kid.OnEnable"}));
  log.clear();
  d.frames(1);  // Start of the newly shown ones comes before any Update of the frame
  EXPECT_EQ(log, (Lines{"b.Start", "kid.Start", "a.Update", "b.Update", "kid.Update"}));

  log.clear();
  b->SetActive(false);  // hides the child too
  EXPECT_EQ(log, (Lines{"b.OnDisable", "kid.OnDisable"}));
  b->SetActive(true);  // no second Awake or Start
  d.frames(1);
  // The journal was not cleared after hiding, so the two OnDisable lines from above still lead the
  // list. Showing and hiding again repeats OnEnable and OnDisable, but not Awake or Start.
  EXPECT_EQ(log, (Lines{"b.OnDisable", "kid.OnDisable", "b.OnEnable", "kid.OnEnable", "a.Update", "b.Update",
                        "kid.Update"}));

  log.clear();
  probeOf(*a).SetEnabled(false);
  d.frames(1);
  probeOf(*a).SetEnabled(true);
  // SetEnabled calls its hook at once: OnDisable stands before the frame's updates and OnEnable
  // after them, and `a` has no Update between.
  EXPECT_EQ(log, (Lines{"a.OnDisable", "b.Update", "kid.Update", "a.OnEnable"}));

  log.clear();
  d.engine->Destroy(b);
  d.engine->Destroy(c);
  EXPECT_TRUE(log.empty()) << "destroys wait for the end of the frame";
  d.frames(1);
  // The doomed objects still get this frame's Update. At its end OnDisable runs through the whole
  // subtree before the first OnDestroy, and `c` writes nothing because it was never awake.
  EXPECT_EQ(log, (Lines{"a.Update", "b.Update", "kid.Update", "b.OnDisable", "kid.OnDisable", "b.OnDestroy",
                        "kid.OnDestroy"}));
}

TEST(Lifecycle, ComponentAddedLaterStartsBeforeItsFirstUpdate) {
  Lines log;  // outlives the engine, whose teardown still writes to it
  sample::Driver d(nullptr);
  Object* o = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) { o = &s.Create("o"); });
  d.engine->LoadSceneNow("T");
  d.frames(1);
  auto& p = o->Add<Probe>();
  p.id = "late";
  p.log = &log;
  log.push_back("added");  // Awake and OnEnable ran inside Add, before this line
  d.frames(1);
  EXPECT_EQ(log, (Lines{"added", "late.Start", "late.Update"}));

  // Switched off before its first frame: Start waits until it is switched on.
  log.clear();
  auto& q = o->Add<Probe>();
  q.id = "off";
  q.log = &log;
  q.SetEnabled(false);
  d.frames(2);
  q.SetEnabled(true);
  d.frames(1);
  // OnDisable and OnEnable run inside SetEnabled, even for a component that has not started. The
  // waiting Start then comes at the head of the next frame, before the Update of `late`, which was
  // added earlier.
  EXPECT_EQ(log, (Lines{"off.OnDisable", "late.Update", "late.Update", "off.OnEnable",
                        "off.Start", "late.Update", "off.Update"}));
}

// A component that has not started yet, switched off or on a hidden object, waits for
// its Start without keeping frames coming: an idle screen with such a piece on a hidden
// panel must let the window sleep.
TEST(Lifecycle, AWaitingStartAsksForFramesOnlyOnceItCanStart) {
  struct Starter : pf::Component {
    PF_COMPONENT(Starter)
   public:
    int starts = 0;
    void Start() override { ++starts; }
  };
  sample::Driver d(nullptr);
  Object* panel = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) { panel = &s.Create("panel"); });
  d.engine->LoadSceneNow("T");
  d.frames(1);
  // The idle baseline: if the engine already wanted frames here, the checks in the loop could not
  // show what the waiting component adds.
  ASSERT_EQ(d.engine->motion(), pf::Motion::None);

  struct Case {
    const char* how;
    // Plain function pointers are enough, since the lambdas in the table capture nothing; each
    // case brings its own way to switch off and the matching way back.
    void (*off)(Object&, Starter&);
    void (*on)(Object&, Starter&);
  };
  const Case cases[] = {
      {"panel hidden", [](Object& o, Starter&) { o.SetActive(false); }, [](Object& o, Starter&) { o.SetActive(true); }},
      {"switched off", [](Object&, Starter& c) { c.SetEnabled(false); }, [](Object&, Starter& c) { c.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Object& holder = d.engine->Create("holder", panel);
    auto& st = holder.Add<Starter>();
    EXPECT_EQ(d.engine->motion(), pf::Motion::Full) << "starts next frame";
    c.off(holder, st);
    // Three frames, so that a Start merely put off by a frame or two would be caught as well.
    d.frames(3);
    EXPECT_EQ(st.starts, 0);
    EXPECT_EQ(d.engine->motion(), pf::Motion::None);
    c.on(holder, st);
    EXPECT_EQ(d.engine->motion(), pf::Motion::Full);
    d.frames(1);
    EXPECT_EQ(st.starts, 1);
    EXPECT_EQ(d.engine->motion(), pf::Motion::None);
    // Destroying waits for the end of a frame, so one is run here and the next case begins with
    // the holder gone.
    d.engine->Destroy(&holder);
    d.frames(1);
  }
}

TEST(Frame, StepsRunInTheDocumentedOrder) {
  Lines log;  // outlives the engine, whose teardown still writes to it
  sample::Driver d(nullptr);
  bool armed = false;
  Object *btn = nullptr, *mover = nullptr, *doomed = nullptr;
  Marker* mk = nullptr;

  d.engine->RegisterScene("T", [&](Scene& s) {
    btn = &s.Create("Btn");
    btn->localPosition = {100, 100, 0};
    btn->Add<pf::Image>();
    btn->Add<pf::Button>().AddListener([&] { log.push_back("click"); });
    Object& area = s.Create("Area");
    // Area and Mover begin 500 apart. The mover is put onto Area just before the recorded frame,
    // so its Enter line marks the physics step.
    area.localPosition = {1000, 500, 0};
    area.Add<pf::Collider2D>();
    mover = &s.Create("Mover");
    mover->localPosition = {1500, 500, 0};
    mover->Add<pf::Collider2D>();
    auto& enter = mover->Add<Probe>();
    enter.id = "mover";
    // Without this the mover's own Awake, Start and Update would add lines of their own to the
    // journal.
    enter.lifecycle = false;
    enter.log = &log;
    Object& m = s.Create("Marker");
    mk = &m.Add<Marker>();
    mk->log = &log;
    mk->armed = &armed;
    doomed = &s.Create("Doomed");
    auto& dp = doomed->Add<Probe>();
    dp.id = "doomed";
    // This object still gets an Update in the frame in which it is destroyed; keeping that quiet
    // leaves its OnDisable and OnDestroy as the marks of the destroy step. Its journal is attached
    // later, so its earlier hooks leave no trace.
    dp.quietUpdates = true;
  });
  // The builder runs when the scene is loaded, so a line written from inside it marks the moment
  // of the load.
  d.engine->RegisterScene("Next", [&](Scene&) { log.push_back("load"); });
  d.engine->LoadSceneNow("T");
  d.engine->onDraw = [&] {
    if (armed) log.push_back("draw");
  };
  auto& in = d.engine->input();
  // A click takes a press and a release. The press gets a frame to itself, so that the release
  // alone completes the click in the recorded frame.
  in.pointerDown({100, 100});
  d.frames(1);

  // Everything below falls due in the same frame.
  armed = true;
  in.pointerUp({100, 100});
  mover->localPosition = {1000, 500, 0};
  mk->StartCoroutine(mk->nextFrame());
  mk->StartCoroutine(mk->endOfFrame());
  // A tween of length 0 is complete the first time tweens are stepped, which is in this frame.
  pf::tween::Value(0, 1, 0, [](float) {}, mk->ref<Marker>().weak())->OnComplete([&] { log.push_back("tween"); });
  // A delay of 0 does not call at once; the call waits for the place that delayed calls have in
  // the frame.
  mk->Invoke("Mark", 0);
  probeOf(*doomed).log = &log;
  d.engine->Destroy(doomed);
  d.engine->LoadScene("Next");
  d.engine->Frame(1.0 / 60);

  // Read as steps: input, physics, Update, sequences, tweens, delayed calls, drawing, end-of-frame
  // sequences, destroys, scene load. Changing the order inside Frame breaks this comparison, even
  // if each step still works by itself.
  EXPECT_EQ(log, (Lines{"click", "mover.Enter:Area", "update", "sequence", "tween", "invoke", "draw",
                        "end of frame", "doomed.OnDisable", "doomed.OnDestroy", "load"}));
  EXPECT_EQ(d.engine->activeScene().name(), "Next");
}

TEST(Time, ScaleZeroStopsGameTimeButNotRealTime) {
  Lines log;  // outlives the engine, whose teardown still writes to it
  sample::Driver d(nullptr);
  Waiter *gameW = nullptr, *realW = nullptr;
  Object *mover = nullptr, *a = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) {
    gameW = &s.Create("g").Add<Waiter>();
    realW = &s.Create("r").Add<Waiter>();
    mover = &s.Create("mover");
    a = &add(s, "a", log);
    // With lifecycle lines off this probe writes contacts alone, so an empty journal below means
    // that no contact was reported.
    a->Get<Probe>()->lifecycle = false;
    a->Add<pf::Collider2D>();
    Object& b = s.Create("b");
    b.localPosition = {500, 0, 0};
    b.Add<pf::Collider2D>();
  });
  d.engine->LoadSceneNow("T");
  d.engine->timeScale = 0;
  log.clear();
  gameW->StartCoroutine(gameW->chain({{false, 0.5}}));
  realW->StartCoroutine(realW->chain({{true, 0.5}}));
  auto tw = pf::tween::MoveLocalX(*mover, 100, 0.5f);
  bool invoked = false;
  gameW->RegisterMethod("Mark", [&] { invoked = true; });
  gameW->Invoke("Mark", 0.5f);
  a->localPosition = {500, 0, 0};  // overlaps b, but no physics step runs at scale 0

  d.frames(60);
  // 30 frames of 1/60 s are the half second of real time.
  EXPECT_EQ(realW->frames, (std::vector<uint64_t>{30}));
  EXPECT_TRUE(gameW->frames.empty());
  EXPECT_EQ(mover->localPosition.x, 0);
  EXPECT_FALSE(invoked);
  // The message is built only when the check fails, so front() is not called on an empty journal.
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_EQ(d.engine->time(), 0);
  EXPECT_NEAR(d.engine->unscaledTime(), 1.0, 1e-9);

  d.engine->timeScale = 1;
  d.frames(30);
  // Frames 1 to 60 added nothing to game time, so the half second is up 30 frames later, on frame
  // 90. The tween and the delayed call were held back in the same way and finish within the same
  // 30 frames.
  EXPECT_EQ(gameW->frames, (std::vector<uint64_t>{90}));
  EXPECT_FLOAT_EQ(mover->localPosition.x, 100);
  EXPECT_TRUE(invoked);
  EXPECT_EQ(log, (Lines{"a.Enter:b"}));
}

TEST(Time, FrameTimeIsCappedForGameTimeOnly) {
  sample::Driver d(nullptr);
  d.engine->RegisterScene("T", [](Scene&) {});
  d.engine->LoadSceneNow("T");
  d.engine->Frame(2.0);
  // The long frame is cut to kMaxDeltaTime for game time, while the unscaled delta keeps the full
  // 2 s.
  EXPECT_DOUBLE_EQ(d.engine->deltaTime(), pf::Engine::kMaxDeltaTime);
  EXPECT_DOUBLE_EQ(d.engine->unscaledDeltaTime(), 2.0);
  d.engine->timeScale = 0.5f;
  d.engine->Frame(0.1);
  // 0.1 s is under the cap, so the scale alone counts: 0.1 × 0.5 = 0.05.
  EXPECT_DOUBLE_EQ(d.engine->deltaTime(), 0.05);
}

// Each wait counts from the moment the previous one was due, so chains add up exactly;
// and no step resumes in the frame in which it began waiting.
TEST(Sequences, WaitChainsAddUpOnAnyFrameLength) {
  struct Case {
    const char* what;
    double dt;
    std::vector<Waiter::Step> waits;
    std::vector<uint64_t> frames;
    std::vector<double> times;
  };
  // In the second row the first wait is due at 0.25 and resumes on frame 3, at 0.3. The next is
  // due at 0.25 + 0.25 = 0.5, which is frame 5; counted from the late 0.3 it would be due at 0.55
  // and come on frame 6. In the third row the waits are due at 0.05, 0.1 and 0.15, yet one step a
  // frame spreads them over 0.1, 0.2 and 0.3. In the capped row, frames of 1 s each add so little
  // game time that a 1 s wait takes three.
  const Case cases[] = {
      {"1/60 clock", 1.0 / 60, {{false, 4}, {false, 2.4}, {false, 2}}, {240, 384, 504}, {4, 6.4, 8.4}},
      {"late frames do not shift later waits", 0.1, {{false, 0.25}, {false, 0.25}}, {3, 5}, {0.3, 0.5}},
      {"one step per frame at most", 0.1, {{false, 0.05}, {false, 0.05}, {false, 0.05}}, {1, 2, 3}, {0.1, 0.2, 0.3}},
      {"real time mixed in", 1.0 / 60, {{true, 1}, {false, 0.5}, {true, 0.5}}, {60, 90, 120}, {1, 1.5, 2}},
      {"game time is capped per frame", 1.0, {{false, 1}}, {3}, {1}},
      {"real time is not", 1.0, {{true, 1}}, {1}, {1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    sample::Driver d(nullptr);
    Waiter* w = nullptr;
    d.engine->RegisterScene("T", [&](Scene& s) { w = &s.Create("w").Add<Waiter>(); });
    d.engine->LoadSceneNow("T");
    w->StartCoroutine(w->chain(c.waits));
    // Runs five frames past the last expected step, so that a step too many would show up in the
    // lists.
    d.frames(int(c.frames.back()) + 5, c.dt);
    EXPECT_EQ(w->frames, c.frames);
    // An ASSERT, because the loop below indexes both lists by the same number.
    ASSERT_EQ(w->times.size(), c.times.size());
    for (size_t i = 0; i < c.times.size(); ++i) EXPECT_NEAR(w->times[i], c.times[i], 1e-9) << i;
  }
}

TEST(Sequences, NotResumedOnceTheOwnerIsHiddenOrDestroyed) {
  sample::Driver d(nullptr);
  Waiter *hidden = nullptr, *destroyed = nullptr, *self = nullptr, *parented = nullptr;
  Object* parent = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) {
    hidden = &s.Create("h").Add<Waiter>();
    destroyed = &s.Create("d").Add<Waiter>();
    self = &s.Create("s").Add<Waiter>();
    parent = &s.Create("p");
    parented = &s.Create("c", parent).Add<Waiter>();
  });
  d.engine->LoadSceneNow("T");
  for (auto* w : {hidden, destroyed, parented}) w->StartCoroutine(w->chain({{false, 1}, {false, 1}}));
  self->StartCoroutine(self->hideSelfMidway());
  // Half a second: the chains are in the middle of their first 1 s wait, while `self` has just
  // finished its 0.5 s wait and hidden itself.
  d.frames(30);
  hidden->object()->SetActive(false);
  parent->SetActive(false);
  d.engine->Destroy(destroyed->object());
  d.frames(15);
  hidden->object()->SetActive(true);  // showing it again does not bring the sequence back
  parent->SetActive(true);
  // 200 frames are over 3 s, more than the 2 s that a whole chain would need if it were resumed or
  // begun again.
  d.frames(200);
  // The destroyed waiter is gone and its list cannot be read any more; the count of pending
  // routines at the end covers it.
  EXPECT_TRUE(hidden->frames.empty());
  EXPECT_TRUE(parented->frames.empty());
  EXPECT_EQ(self->steps, 3) << "the step that hid its owner ran to its end, the next one never came";
  EXPECT_EQ(d.engine->pendingRoutines(), 0u);
}

TEST(Sequences, RefusedOnAnInactiveOwner) {
  sample::Driver d(nullptr);
  Waiter* w = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) { w = &s.Create("w").Add<Waiter>(); });
  d.engine->LoadSceneNow("T");
  w->object()->SetActive(false);
  // The id 0 means that the sequence was refused.
  EXPECT_EQ(w->StartCoroutine(w->chain({{false, 0}})), 0u);
  w->object()->SetActive(true);
  // A wait of 0 would be over within these frames if the refused sequence had been kept and
  // started on showing the object.
  d.frames(3);
  EXPECT_TRUE(w->frames.empty());
}

TEST(DelayedCalls, ByNameOnGameTime) {
  sample::Driver d(nullptr);
  Waiter* w = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) { w = &s.Create("w").Add<Waiter>(); });
  d.engine->LoadSceneNow("T");
  std::vector<uint64_t> once, repeat;
  w->RegisterMethod("Once", [&] { once.push_back(pf::Time::frameCount()); });
  w->RegisterMethod("Repeat", [&] { repeat.push_back(pf::Time::frameCount()); });
  w->Invoke("Once", 0.5f);
  w->InvokeRepeating("Repeat", 0.25f, 0.25f);
  EXPECT_TRUE(w->IsInvoking("Once"));
  d.frames(60);
  EXPECT_EQ(once, (std::vector<uint64_t>{30}));
  EXPECT_FALSE(w->IsInvoking("Once"));
  // The first call comes after the delay of 0.25 s, which is 15 frames, and the others follow at
  // the same interval.
  EXPECT_EQ(repeat, (std::vector<uint64_t>{15, 30, 45, 60}));
  w->CancelInvoke("Repeat");
  d.frames(30);
  // The 30 frames after the cancel would have brought two more calls.
  EXPECT_EQ(repeat.size(), 4u);

  // A call whose owner is destroyed never comes.
  w->Invoke("Once", 0.1f);
  d.engine->Destroy(w->object());
  // The call was due after 0.1 s, about 6 frames, so 30 leave ample time for it to show up if it
  // survived its owner.
  d.frames(30);
  EXPECT_EQ(once.size(), 1u);
}

TEST(Refs, ReadAsAbsentOnceDestroyed) {
  sample::Driver d(nullptr);
  Object *o = nullptr, *keep = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) {
    o = &s.Create("o");
    s.Create("child", o);
    keep = &s.Create("keep");
    keep->Add<Probe>();
  });
  d.engine->RegisterScene("U", [](Scene&) {});
  d.engine->LoadSceneNow("T");
  // The raw pointers must not be followed after a destroy; these handles can still be asked
  // whether their object exists.
  pf::Ref<Object> ro = o->ref(), rc = o->FindChild("child")->ref(), rk = keep->ref();
  pf::Ref<Probe> rp = keep->GetRef<Probe>();

  d.engine->Destroy(o);
  EXPECT_TRUE(ro) << "still there for the rest of the frame";
  d.frames(1);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc) << "children go with their parent";
  EXPECT_EQ(ro.get(), nullptr);
  EXPECT_EQ(d.engine->Find("o"), nullptr);

  // Given a component, Destroy removes just that one and leaves its object in place.
  d.engine->Destroy(rp.get());
  d.frames(1);
  EXPECT_FALSE(rp) << "a destroyed component";
  EXPECT_TRUE(rk);
  EXPECT_EQ(rk->Get<Probe>(), nullptr);

  d.engine->LoadScene("U");
  d.frames(1);
  EXPECT_FALSE(rk) << "a scene load destroys the old scene";
}

TEST(Scenes, LoadAtEndOfFrameKeepsPersistentObjects) {
  Lines log;  // outlives the engine, whose teardown still writes to it
  sample::Driver d(nullptr);
  Object *stay = nullptr, *go = nullptr;
  d.engine->RegisterScene("A", [&](Scene& s) {
    stay = &add(s, "stay", log);
    add(s, "stayKid", log, stay);
    go = &add(s, "go", log);
  });
  d.engine->RegisterScene("B", [&](Scene& s) { add(s, "fresh", log); });
  d.engine->LoadSceneNow("A");
  d.engine->DontDestroyOnLoad(*stay);
  d.frames(1);
  // Quieted before the load, so that the journal holds nothing but what the change of scene
  // causes.
  for (auto* n : {"stay", "stayKid", "go"}) d.engine->Find(n)->Get<Probe>()->quietUpdates = true;
  log.clear();

  EXPECT_TRUE(d.engine->LoadScene("B"));
  EXPECT_TRUE(d.engine->LoadScene("A")) << "accepted, but the first request of the frame wins";
  EXPECT_EQ(d.engine->activeScene().name(), "A");
  // A handle shows whether the object itself survived; the bare pointer would look the same after
  // a destroy.
  auto staying = stay->ref();
  d.frames(1);
  EXPECT_EQ(d.engine->activeScene().name(), "B");
  // The index follows the order of registration: A is 0 and B is 1.
  EXPECT_EQ(d.engine->activeScene().buildIndex(), 1);
  EXPECT_TRUE(staying);
  EXPECT_EQ(d.engine->Find("stayKid")->parent(), stay);
  EXPECT_EQ(d.engine->Find("go"), nullptr);
  // The old scene's objects end, the new ones begin; the persistent ones see nothing.
  EXPECT_EQ(log, (Lines{"go.OnDisable", "go.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
  // The first LoadSceneNow and the load of B; the request that lost adds nothing.
  EXPECT_EQ(d.engine->sceneLoads(), 2u);

  EXPECT_FALSE(d.engine->LoadScene("Nowhere"));
  // Two scenes are registered, so index 7 is refused just like an unknown name.
  EXPECT_FALSE(d.engine->LoadScene(7));
  d.frames(1);
  EXPECT_EQ(d.engine->activeScene().name(), "B");
}

TEST(Scenes, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
  sample::Driver d(nullptr);
  d.engine->RegisterScene("A", [](Scene&) {});
  d.engine->RegisterScene("B", [](Scene&) {});
  d.engine->LoadSceneNow("A");
  auto op = d.engine->LoadSceneAsync("B");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    d.frames(1);
    progress.push_back(op->progress());
  }
  // Progress grows by 0.3 a frame and stops at 0.9 while activation is held back; the last tenth
  // belongs to the activation itself.
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(d.engine->activeScene().name(), "A");
  op->allowSceneActivation = true;
  d.frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.f);
  EXPECT_EQ(d.engine->activeScene().name(), "B");

  auto quick = d.engine->LoadSceneAsync(0);  // allowed from the start
  // Even when allowed from the start, the load keeps its pace: two frames leave it unfinished, and
  // the third both completes the progress and activates the scene.
  d.frames(2);
  EXPECT_FALSE(quick->isDone());
  d.frames(1);
  EXPECT_TRUE(quick->isDone());
  EXPECT_EQ(d.engine->activeScene().name(), "A");
  EXPECT_EQ(d.engine->LoadSceneAsync("Nowhere"), nullptr);
}

namespace {
class Counter : public pf::Component {
  PF_COMPONENT(Counter)
 public:
  Counter() = default;
  Counter(const Counter& o) : Component(o), value(o.value) {}  // runtime counts are not data
  int value = 0;
  // The copy constructor leaves this out, so a copy counts from 0 and shows 1 after its own Awake;
  // carrying the template's count over would give 2.
  int awakes = 0;
  void Awake() override { ++awakes; }
};
}  // namespace

TEST(Instantiate, CopiesTheSubtreeWithItsData) {
  sample::Driver d(nullptr);
  Object* tmpl = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) {
    tmpl = &s.Create("Card");
    tmpl->tag = "Goods";
    tmpl->localPosition = {10, 20, 0};
    tmpl->size = {50, 60};
    tmpl->Add<Counter>().value = 7;
    tmpl->Add<pf::Collider2D>();
    s.Create("Caption", tmpl).Add<pf::Text>("$2");
    s.Create("Hidden", tmpl).SetActive(false);
  });
  d.engine->LoadSceneNow("T");
  Object& shelf = d.engine->Create("Shelf");
  shelf.localPosition = {100, 0, 0};

  Object* copy = d.engine->Instantiate(*tmpl, &shelf);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tmpl);
  EXPECT_EQ(copy->name, "Card");
  EXPECT_EQ(copy->tag, "Goods");
  EXPECT_EQ(copy->parent(), &shelf);
  // The copy keeps its local x of 10, now measured from the shelf at 100, which makes 110.
  EXPECT_FLOAT_EQ(copy->position().x, 110);
  EXPECT_EQ(copy->size, (pf::Vec2{50, 60}));
  ASSERT_EQ(copy->childCount(), 2u);
  EXPECT_EQ(copy->child(0)->Get<pf::Text>()->text, "$2");
  EXPECT_FALSE(copy->child(1)->activeSelf());
  ASSERT_NE(copy->Get<Counter>(), nullptr);
  EXPECT_EQ(copy->Get<Counter>()->value, 7);
  EXPECT_EQ(copy->Get<Counter>()->awakes, 1) << "a copy starts a life of its own";
  // The id is not copied with the rest of the data, so the two colliders can be told apart.
  EXPECT_NE(copy->Get<pf::Collider2D>()->id(), tmpl->Get<pf::Collider2D>()->id());

  // The copy is changed and the template read again, which shows that the data was copied and is
  // not shared.
  copy->child(0)->Get<pf::Text>()->text = "$5";
  copy->Get<Counter>()->value = 1;
  EXPECT_EQ(tmpl->child(0)->Get<pf::Text>()->text, "$2");
  EXPECT_EQ(tmpl->Get<Counter>()->value, 7);
  EXPECT_EQ(d.engine->FindAllNamed("Card", false).size(), 2u);
}

TEST(Instantiate, UsesThePrefabBuilderWhenSet) {
  sample::Driver d(nullptr);
  Object* tmpl = nullptr;
  d.engine->RegisterScene("T", [&](Scene& s) { tmpl = &s.Create("Candy"); });
  d.engine->LoadSceneNow("T");
  int built = 0;
  // Once set, the builder is called for every Instantiate of this template, and what it returns
  // stands in for a copy. That is why the results have a Counter the template lacks.
  d.engine->SetPrefab(*tmpl, [&](Object* parent) -> Object& {
    ++built;
    // The parent is null when Instantiate is called without one, and the new object then has no
    // parent.
    Object& o = d.engine->Create("Candy", parent);
    o.Add<Counter>().value = 42;
    d.engine->Create("Wrapper", &o);
    return o;
  });
  Object& bag = d.engine->Create("Bag");
  Object* a = d.engine->Instantiate(*tmpl, &bag);
  Object* b = d.engine->Instantiate(*tmpl);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(a->parent(), &bag);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(a->Get<Counter>()->value, 42);
  EXPECT_EQ(a->Get<Counter>()->awakes, 1);
  EXPECT_NE(a->FindChild("Wrapper"), nullptr);
  EXPECT_EQ(tmpl->Get<Counter>(), nullptr) << "the template itself is untouched";
}

TEST(Finders, ReturnOnlyObjectsActiveInTheHierarchy) {
  sample::Driver d(nullptr);
  d.engine->RegisterScene("T", [&](Scene& s) {
    Object& off = s.Create("Shelf");
    off.SetActive(false);
    // This item is shown itself, but its parent is hidden, so the finders have to judge by the
    // whole chain of parents. It is also made before the visible one, so a finder that looked at
    // the item alone could return it.
    s.Create("Item", &off).tag = "Goods";
    Object& on = s.Create("Shelf2");
    Object& item = s.Create("Item", &on);
    item.tag = "Goods";
    item.Add<Counter>().value = 2;
  });
  d.engine->LoadSceneNow("T");
  ASSERT_NE(d.engine->Find("Item"), nullptr);
  EXPECT_EQ(d.engine->Find("Item")->parent()->name, "Shelf2");
  EXPECT_EQ(d.engine->FindWithTag("Goods"), d.engine->Find("Item"));
  EXPECT_EQ(d.engine->FindAllWithTag("Goods").size(), 1u);
  // With true the search counts hidden objects too, so both items are found.
  EXPECT_EQ(d.engine->FindAllNamed("Item", true).size(), 2u);
  EXPECT_EQ(d.engine->FindObjectOfType<Counter>()->value, 2);
  EXPECT_EQ(d.engine->Find("Shelf"), nullptr);
}

TEST(Scenes, ObjectsMarkedToSurviveWhileBuildingStillStart) {
  Lines log;
  sample::Driver d(nullptr);
  d.engine->RegisterScene("A", [&](Scene& s) {
    Object& keeper = add(s, "keeper", log);
    // Marked while the builder is still running, before the object's Awake; it must still go
    // through Awake, OnEnable and Start like the scene's other objects.
    d.engine->DontDestroyOnLoad(keeper);
    keeper.Get<Probe>()->quietUpdates = true;
  });
  d.engine->RegisterScene("B", [](Scene&) {});
  d.engine->LoadSceneNow("A");
  d.frames(1);
  EXPECT_EQ(log, (Lines{"keeper.Awake", "keeper.OnEnable", "keeper.Start"}));
  d.engine->LoadScene("B");
  d.frames(2);
  EXPECT_NE(d.engine->Find("keeper"), nullptr);
  // Still the same three lines: the load neither disabled the keeper nor ran its Awake or Start
  // again.
  EXPECT_EQ(log.size(), 3u);
}

TEST(Scenes, LoadNowInsideAFrameWaitsForItsEnd) {
  Lines log;
  sample::Driver d(nullptr);
  class Loader : public pf::Component {
    PF_COMPONENT(Loader)
   public:
    Lines* log = nullptr;
    void Update() override {
      // Called from inside an Update, so the load has to be put off: done at once, it would
      // destroy the component whose method is still running.
      pf::Engine::get().LoadSceneNow("B");
      log->push_back("still here: " + object()->name);  // its own object must not be gone yet
    }
  };
  d.engine->RegisterScene("A", [&](Scene& s) { s.Create("loader").Add<Loader>().log = &log; });
  d.engine->RegisterScene("B", [](Scene&) {});
  d.engine->LoadSceneNow("A");
  // One frame covers both halves: Update asks for the load, and the end of the same frame carries
  // it out.
  d.frames(1);
  EXPECT_EQ(log, (Lines{"still here: loader"}));
  EXPECT_EQ(d.engine->activeScene().name(), "B");
}
