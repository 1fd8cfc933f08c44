// Simulation figures, printed (never a pass/fail):
//  (a) headless speed of the sample scene scaled to 1,000 objects, 200 looping tweens and
//      200 drifting trigger areas, in simulated seconds per wall second, without drawing;
//      with the heap allocations the frame loop makes;
//  (b) cost of one trigger step at 100, 1,000 and 10,000 moving areas, and how it grows.
//
//   sim_bench [--quick] [--rounds N] [a|b]   --quick runs shorter (a smoke run); --rounds sets
//                                            the rounds of (a) (default 7); a or b runs one part
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/tween/tween.h"
#include "tests/sample/sample_scene.h"

// Every heap allocation of the process is counted, so that the frame loop's own show.
namespace {
size_t g_allocations = 0;
}

void* operator new(size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Processor time of this process: on a busy machine the wall clock also counts the
// time other programs held the processor.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Several rounds, one after the other on the same scene: on a shared machine single
// runs vary by half; the best round is the figure, the median shows the spread.
void simulationSpeed(double simulatedSeconds, int rounds) {
  pf::Random::Seed(1);
  pf::Engine e;
  registerSampleScene({1000, 200, 200});
  e.LoadSceneNow(kSampleScene);
  e.Frame(1.0 / 60);  // Start everything before timing

  size_t objects = 0, colliders = e.physics().colliderCount();
  e.forEachObject([&](pf::Object&) { return ++objects, true; });
  const int frames = int(simulatedSeconds * 60);
  std::vector<double> wall, cpu;
  size_t allocs0 = g_allocations;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    double c0 = cpuSeconds();
    for (int i = 0; i < frames; ++i) e.Frame(1.0 / 60);
    wall.push_back(secondsSince(t0));
    cpu.push_back(cpuSeconds() - c0);
  }
  size_t allocs = g_allocations - allocs0;
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("(a) sample scene: %zu objects, %zu tweens, %zu trigger areas, %zu contacts now\n", objects,
              e.tweens().count(), colliders, e.physics().contactCount());
  std::printf("    %d rounds of %d frames (%.0f s simulated): best %.0f, median %.0f simulated s per wall s "
              "(aim >= 1000); best %.1f us per frame\n",
              rounds, frames, simulatedSeconds, simulatedSeconds / wall.front(),
              simulatedSeconds / wall[wall.size() / 2], wall.front() / frames * 1e6);
  std::printf("    processor time: best %.0f, median %.0f simulated s per processor s\n", simulatedSeconds / cpu.front(),
              simulatedSeconds / cpu[cpu.size() / 2]);
  std::printf("    heap allocations in the frame loop: %zu in %d frames (aim 0)\n", allocs, frames * rounds);
}

struct TriggerField {
  std::unique_ptr<pf::Engine> engine;
  std::vector<pf::Object*> boxes;
  std::vector<pf::Vec2> vel;
  float w = 0, h = 0;

  // `count` boxes of 8 to 32 px. With `canvas` they share one 1920 x 1080 board; else
  // the field grows with the count so that the share of overlapping boxes stays the same.
  TriggerField(int count, bool canvas) {
    pf::Random::Seed(7);
    engine = std::make_unique<pf::Engine>();
    engine->RegisterScene("Field", [](pf::Scene&) {});
    engine->LoadSceneNow("Field");
    float side = 40.f * std::sqrt(float(count));
    w = canvas ? 1920.f : side;
    h = canvas ? 1080.f : side;
    for (int i = 0; i < count; ++i) {
      pf::Object& o = engine->Create("Area");
      o.localPosition = {pf::Random::Range(0.f, w), pf::Random::Range(0.f, h), 0};
      o.size = {pf::Random::Range(8.f, 32.f), pf::Random::Range(8.f, 32.f)};
      o.Add<pf::Collider2D>();
      boxes.push_back(&o);
      vel.push_back({pf::Random::Range(-60.f, 60.f), pf::Random::Range(-60.f, 60.f)});
    }
  }
  // Drifts every box, wrapping at the edges so that the density stays put.
  void move(float dt) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      auto& p = boxes[i]->localPosition;
      p.x = std::fmod(p.x + vel[i].x * dt + w, w);
      p.y = std::fmod(p.y + vel[i].y * dt + h, h);
    }
  }
};

// Microseconds per step, the best of a few rounds (boxes move between steps).
double stepCost(int count, bool canvas, int steps, size_t& contacts) {
  TriggerField f(count, canvas);
  auto& physics = f.engine->physics();
  physics.step();
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    double spent = 0;  // the step alone, not the moving
    for (int i = 0; i < steps; ++i) {
      f.move(0.02f);
      auto t0 = Clock::now();
      physics.step();
      spent += secondsSince(t0);
    }
    best = std::min(best, spent / steps * 1e6);
  }
  contacts = physics.contactCount();
  return best;
}

void triggerCost(bool quick) {
  for (bool canvas : {false, true}) {
    std::printf(canvas ? "(b') trigger step, all areas on one 1920 x 1080 board (overlaps grow with the square):\n"
                       : "(b) trigger step, field grows with the count (same share of overlaps):\n");
    double cost[3];
    const int counts[3] = {100, 1000, 10000};
    for (int k = 0; k < 3; ++k) {
      size_t contacts = 0;
      int steps = quick ? 20 : std::max(20, 200000 / counts[k]);
      cost[k] = stepCost(counts[k], canvas, steps, contacts);
      std::printf("    %6d areas: %9.1f us per step, %6zu contacts\n", counts[k], cost[k], contacts);
    }
    std::printf("    cost(10,000) / cost(1,000) = %.1f%s\n", cost[2] / cost[1], canvas ? "" : " (aim <= 15)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false, a = true, b = true;
  int rounds = 7;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true, rounds = 1;
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "a") == 0) b = false;
    if (std::strcmp(argv[i], "b") == 0) a = false;
  }
  pf::log::setSink([](pf::log::Level, std::string_view) {});  // missing pictures are expected here
  if (a) simulationSpeed(quick ? 5 : 60, rounds);
  if (b) triggerCost(quick);
  return 0;
}
