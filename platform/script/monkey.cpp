#include "platform/script/monkey.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/draw.h"

// Present only in sanitizer builds: lets us add the replay line to their report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace pf::script {

namespace {

// How often the "nothing to press" check looks at the screen, in seconds of clock: the
// look is a hit test per candidate, too dear for every frame of a long run.
constexpr double kStuckCheckEvery = 0.5;
constexpr int kDragMoves = 8;

// The replay line of the monkey alive now, ready for a signal handler to write.
char g_crashLine[1024] = "";

void writeCrashLine() {
  if (g_crashLine[0]) (void)!::write(2, g_crashLine, std::strlen(g_crashLine));
}

void onFatalSignal(int) {
  writeCrashLine();
  ::_exit(1);
}

std::string number(double v, int decimals = 2) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string at(Vec2 p) { return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))); }

// The centre of the part of `o` that lies on the canvas.
Vec2 shownCentre(const Object& o) {
  Rect r = o.worldRect();
  float x0 = std::max(r.x, 0.f), y0 = std::max(r.y, 0.f);
  float x1 = std::min(r.x + r.w, Viewport::kDesignW), y1 = std::min(r.y + r.h, Viewport::kDesignH);
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

std::string nameAt(Vec2 p) {
  Object* hit = Engine::get().input().hitTest(p);
  return hit ? hit->name : std::string("nothing");
}

Vec2 toScreen(Vec2 design) { return Engine::get().input().viewport().toScreen(design); }

}  // namespace

Monkey::Monkey(Config config) : cfg_(std::move(config)) {
  // splitmix64 of the seed: a run depends on the seed alone, not on the game's random
  // source, whose draws depend on what the game does.
  state_ = cfg_.seed ^ 0x6d6f6e6b65790000ull;
  if (!cfg_.print) cfg_.print = [](const std::string& line) { std::cout << line << '\n'; };
  if (cfg_.scenes.empty()) cfg_.scenes.push_back(Engine::get().activeScene().name());
  stretchLength_ = cfg_.seconds / double(cfg_.scenes.size());
  say("monkey: seed " + std::to_string(cfg_.seed) + ", " + number(cfg_.seconds, 0) + " s over " +
      std::to_string(cfg_.scenes.size()) + " scene(s)");
  beginStretch(0);
}

Monkey::~Monkey() { g_crashLine[0] = '\0'; }

std::uint64_t Monkey::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Monkey::uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * 0x1.0p-53; }

int Monkey::below(int n) { return n <= 1 ? 0 : int(next() % std::uint64_t(n)); }

Vec2 Monkey::randomPoint() {
  return {float(uniform(0, Viewport::kDesignW)), float(uniform(0, Viewport::kDesignH))};
}

void Monkey::say(const std::string& line) { cfg_.print(line); }

void Monkey::beginStretch(size_t index, bool restart) {
  // A press held over from the last stretch is let go first.
  if (Engine::get().input().pointerHeld()) Engine::get().input().pointerUp(toScreen(to_));
  stretch_ = index;
  stretchLeft_ = stretchLength_;
  sinceTarget_ = 0;
  kind_ = Kind::None;
  wait_ = 0.5;  // the scene's first frames
  const std::string& scene = cfg_.scenes[index];
  if (restart || Engine::get().activeScene().name() != scene) {
    // As a fresh start would find it: a mall mode panel left open in the last stretch
    // stopped game time, and the splash (say) waits on game time.
    Engine::get().timeScale = 1;
    Engine::get().LoadScene(scene);
  }
  scene_ = scene;
  say("monkey: " + scene + " for " + number(stretchLength_, 1) + " s (" + std::to_string(index + 1) + " of " +
      std::to_string(cfg_.scenes.size()) + ")");
  updateReplay();
}

std::string Monkey::replay() const {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", cfg_.seconds);
  return "replay: " + cfg_.replayCommand + " --seed " + std::to_string(cfg_.seed) + " --monkey " + seconds +
         (cfg_.scenes.size() == 1 ? " --scene " + cfg_.scenes[0] : std::string());
}

void Monkey::updateReplay() {
  const std::string line = "monkey: crashed at step " + std::to_string(step_) + " (seed " +
                           std::to_string(cfg_.seed) + ", scene " + scene_ + "); " + replay() + "\n";
  std::snprintf(g_crashLine, sizeof g_crashLine, "%s", line.c_str());
}

void Monkey::fail(const std::string& why) {
  status_ = Status::Failed;
  error_ = "monkey: " + why + " at step " + std::to_string(step_) + " (seed " + std::to_string(cfg_.seed) +
           ", scene " + Engine::get().activeScene().name() + "); " + replay();
  g_crashLine[0] = '\0';
}

void Monkey::gameQuit() {
  say("monkey: the game quit at step " + std::to_string(step_) + "; " + cfg_.scenes[stretch_] + " starts again");
  Engine::get().cancelQuit();
  const double left = stretchLeft_;
  beginStretch(stretch_, /*restart=*/true);
  stretchLeft_ = left;
}

std::vector<Object*> Monkey::targets() {
  Engine& e = Engine::get();
  InputSystem& in = e.input();
  std::vector<Object*> out;
  ForEachDrawn(e, [&](Object& o, float) {
    bool takes = false;
    for (auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->pressable()) takes = true;
      if (dynamic_cast<DragHandler*>(c.get())) takes = true;
    }
    if (!takes || !Runner::visible(o)) return;
    for (Object* p = in.hitTest(shownCentre(o)); p; p = p->parent())
      if (p == &o) {
        out.push_back(&o);
        return;
      }
  });
  return out;
}

void Monkey::chooseNext() {
  ++step_;
  scene_ = Engine::get().activeScene().name();
  updateReplay();
  const std::vector<Object*> all = targets();
  std::vector<Object*> draggable;
  for (Object* o : all)
    for (auto& c : o->components())
      if (dynamic_cast<DragHandler*>(c.get()) && c->isActiveAndEnabled()) {
        draggable.push_back(o);
        break;
      }
  auto inside = [&](const Object& o) {
    const Rect r = o.worldRect();
    const Vec2 c = shownCentre(o);
    return Vec2{c.x + float(uniform(-0.3, 0.3)) * r.w, c.y + float(uniform(-0.3, 0.3)) * r.h};
  };
  auto pick = [&](const std::vector<Object*>& from) { return from[size_t(below(int(from.size())))]; };

  const int roll = below(100);
  frame_ = 0;
  std::string what;
  if (roll < 55 && !all.empty()) {
    Object* o = pick(all);
    from_ = to_ = below(3) == 0 ? inside(*o) : shownCentre(*o);
    kind_ = Kind::Tap;
    what = "tap " + at(from_) + " " + o->name;
  } else if (roll < 67) {
    from_ = to_ = randomPoint();
    kind_ = Kind::Tap;
    what = "tap " + at(from_) + " on " + nameAt(from_);
  } else if (roll < 82) {
    Object* o = !draggable.empty() && below(10) < 7 ? pick(draggable) : (all.empty() ? nullptr : pick(all));
    from_ = o ? shownCentre(*o) : randomPoint();
    Object* onto = all.empty() || below(2) == 0 ? nullptr : pick(all);
    to_ = onto && onto != o ? shownCentre(*onto) : randomPoint();
    kind_ = Kind::Drag;
    what = "drag " + at(from_) + " " + (o ? o->name : nameAt(from_)) + " to " + at(to_) + " " +
           (onto && onto != o ? onto->name : nameAt(to_));
  } else if (roll < 94) {
    // A stray press: held a while, wandering a little, a second finger on the way,
    // let go somewhere else.
    from_ = !all.empty() && below(2) == 0 ? shownCentre(*pick(all)) : randomPoint();
    to_ = below(3) == 0 ? from_ : randomPoint();
    kind_ = Kind::Hold;
    holdLeft_ = uniform(0.2, 2.5);
    what = "hold " + at(from_) + " on " + nameAt(from_) + " for " + number(holdLeft_) + " s, release " + at(to_);
  } else {
    kind_ = Kind::Idle;
    holdLeft_ = uniform(0.5, 4);
    what = "idle " + number(holdLeft_) + " s";
  }
  say("monkey " + std::to_string(step_) + " t=" + number(elapsed_) + " " + scene_ + ": " + what);
}

bool Monkey::feed(double dt) {
  InputSystem& in = Engine::get().input();
  const int f = frame_++;
  switch (kind_) {
    case Kind::None: return false;
    case Kind::Tap:
      if (f == 0) in.pointerDown(toScreen(from_));
      if (f == 1) in.pointerUp(toScreen(to_));
      return f < 1;
    case Kind::Drag:
      if (f == 0) in.pointerDown(toScreen(from_));
      if (f >= 1 && f <= kDragMoves) in.pointerMove(toScreen(from_ + (to_ - from_) * (float(f) / kDragMoves)));
      // Held on the target for a frame, so a physics step sees the piece there.
      if (f == kDragMoves + 2) in.pointerUp(toScreen(to_));
      return f < kDragMoves + 2;
    case Kind::Hold:
      if (f == 0) in.pointerDown(toScreen(from_));
      holdLeft_ -= dt;
      if (f > 0 && f % 6 == 0) {
        const Vec2 p = from_ + Vec2{float(uniform(-25, 25)), float(uniform(-25, 25))};
        in.pointerMove(toScreen(p));
      }
      if (f == 10) {
        const Vec2 p = randomPoint();
        in.pointerDown(toScreen(p), 1);  // a second finger is ignored...
        in.pointerUp(toScreen(p), 1);    // ...and so is its release
      }
      if (holdLeft_ <= 0) {
        in.pointerUp(toScreen(to_));
        return false;
      }
      return true;
    case Kind::Idle:
      holdLeft_ -= dt;
      return holdLeft_ > 0;
  }
  return false;
}

Status Monkey::tick(double frameDt) {
  if (status_ != Status::Running) return status_;
  const double dt = std::max(0.0, frameDt);
  if (stretchLeft_ <= 0 && kind_ == Kind::None) {
    if (stretch_ + 1 >= cfg_.scenes.size()) {
      status_ = Status::Done;
      say("monkey: done after " + std::to_string(step_) + " steps, " + number(elapsed_, 1) + " s");
      g_crashLine[0] = '\0';
      return status_;
    }
    beginStretch(stretch_ + 1, /*restart=*/true);
  }
  elapsed_ += dt;
  stretchLeft_ -= dt;

  sinceCheck_ += dt;
  if (sinceCheck_ >= kStuckCheckEvery) {
    if (targets().empty()) {
      sinceTarget_ += sinceCheck_;
      if (sinceTarget_ >= cfg_.stuckSeconds) {
        fail("nothing to press for " + number(sinceTarget_, 1) + " s");
        return status_;
      }
    } else {
      sinceTarget_ = 0;
    }
    sinceCheck_ = 0;
  }

  if (kind_ != Kind::None) {
    if (feed(dt)) return status_;
    kind_ = Kind::None;
    wait_ = uniform(0.05, 0.6);
    return status_;
  }
  wait_ -= dt;
  if (wait_ <= 0 && stretchLeft_ > 0) {
    chooseNext();
    if (!feed(dt)) kind_ = Kind::None;
  }
  return status_;
}

void Monkey::reportCrashes() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (__sanitizer_set_death_callback) {
    // The sanitizers catch the fatal signals themselves and print their report; the
    // replay line follows it.
    __sanitizer_set_death_callback(writeCrashLine);
    return;
  }
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    ::sigaction(sig, &sa, nullptr);
  }
}

}  // namespace pf::script
