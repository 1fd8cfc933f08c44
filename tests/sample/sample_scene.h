// The sample scenes: a small board that uses each engine facility once (pictures,
// labels, buttons, a drag onto a trigger area, tweens, timed sequences, a delayed call,
// an animator, particles, a sound, a stored counter, scene switches and an async load).
// The engine tests and scripts drive it; its scaled form is the simulation benchmark.
// It is not part of the game.
#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"

namespace pf {
class Text;
class Image;
class Collider2D;
}  // namespace pf

// Extra load for benchmarks: plain tiles (every fourth one spins in its Update), looping
// tweens on them, and small trigger areas that drift across the board and overlap.
struct SampleScale {
  int objects = 0;
  int tweens = 0;
  int triggers = 0;
};

inline constexpr const char* kSampleScene = "Sample";
inline constexpr const char* kSampleSecondScene = "Sample2";
// Preference that the CountUp button increments.
inline constexpr const char* kSampleCountKey = "sample.count";

void buildSampleScene(pf::Scene& scene);
void buildSampleScene(pf::Scene& scene, const SampleScale& scale);
void buildSampleSecondScene(pf::Scene& scene);
// Registers "Sample" (scaled as given) and "Sample2" on the running engine, in that order.
void registerSampleScene(const SampleScale& scale = {});

namespace sample {

// The board's logic: every button calls one of these.
class Controller : public pf::Component {
  PF_COMPONENT(Controller)
 public:
  pf::Ref<pf::Object> countLabel, badge, ghost, animated, animLabel, seqStatus, gauge, confetti, ding;

  void Awake() override;
  void CountUp();
  void Ding();
  void Later();  // shows the badge 1 s (game time) later, by name
  void ShowBadge();
  void Wave();      // switches the animator between its two states
  void Fade();      // fades the ghost out, then hides it
  void Sequence();  // game-time wait, real-time wait, next frame, end of frame
  void Confetti();
  void Next();
  void LoadAsync();  // progress on the gauge; activation held back for 0.5 s at 0.9
  void Pause();      // time scale 0 <-> 1

  int sequenceSteps = 0;
  std::shared_ptr<pf::AsyncOperation> pending;

 private:
  pf::Task sequence();
  pf::Task asyncLoad(std::shared_ptr<pf::AsyncOperation> op);
  void showProgress(float p);
  void setText(const pf::Ref<pf::Object>& o, const std::string& t);
};

// A piece that follows the pointer while dragged and, dropped while touching the basket,
// counts a drop; either way it goes back home.
class DragPiece : public pf::Component, public pf::DragHandler {
  PF_COMPONENT(DragPiece)
 public:
  pf::Ref<pf::Object> dropsLabel;
  std::string basketTag = "Basket";
  int drops = 0;
  bool overBasket() const { return touching_ > 0; }

  void OnBeginDrag(pf::PointerEventData&) override;
  void OnDrag(pf::PointerEventData& e) override;
  void OnEndDrag(pf::PointerEventData&) override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;
  void OnTriggerExit2D(pf::Collider2D& other) override;

 private:
  pf::Vec3 home_;
  pf::Vec2 grab_;  // pointer offset from the centre at the start of the drag
  int touching_ = 0;
};

// Keeps the count of scene loads on the persistent top bar.
class LoadCounter : public pf::Component {
  PF_COMPONENT(LoadCounter)
 public:
  void Update() override;

 private:
  uint64_t shown_ = ~uint64_t(0);
};

// Benchmark load: turns its object at a fixed rate.
class Spinner : public pf::Component {
  PF_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 90;
  void Update() override;
};

// Benchmark load: moves its trigger area along a Lissajous path (in its parent's frame)
// and counts contacts.
class Drifter : public pf::Component {
  PF_COMPONENT(Drifter)
 public:
  pf::Vec2 centre, radius;
  float phase = 0, speed = 1;
  int enters = 0, exits = 0;
  void Update() override;
  void OnTriggerEnter2D(pf::Collider2D&) override { ++enters; }
  void OnTriggerExit2D(pf::Collider2D&) override { ++exits; }
};

}  // namespace sample
