/*
 * Pulses one ring over a list of targets in order. play() turns the pointers into refs and starts
 * a coroutine; for each target that can be touched, the coroutine starts one tween and waits it
 * out. run_ ties a coroutine to the play() that started it, so stop() ends a sequence just by
 * moving the number on.
 */
#include "shell/screen/pulse_in_turn.h"

#include "platform/core/engine.h"
#include "shell/screen/idle_hint.h"
#include "shell/screen/ring_pulse.h"

void PulseInTurn::play(const std::vector<pf::Object*>& targets, double startAfter) {
  stop();
  pulsed_.clear();
  std::vector<pf::Ref<pf::Object>> refs;
  for (pf::Object* t : targets)
    if (t) refs.push_back(t->ref());
  // Null targets were dropped above; with none left, playing_ stays false.
  if (refs.empty()) return;
  playing_ = true;
  StartCoroutine(run(++run_, std::move(refs), startAfter));
}

void PulseInTurn::stop() {
  ++run_;  // the running sequence is not resumed
  playing_ = false;
  endPulse();
}

void PulseInTurn::OnDisable() { stop(); }

pf::Task PulseInTurn::run(int run, std::vector<pf::Ref<pf::Object>> targets, double startAfter) {
  if (startAfter > 0) co_await pf::WaitRealtime(startAfter);
  for (auto& t : targets) {
    // A stop() or a newer play() during the wait has changed run_, so the old sequence leaves
    // playing_ alone.
    if (run != run_) co_return;
    pf::Object* o = t.get();
    if (!touchableNow(o)) continue;
    pulse(*o);
    // 0.8 + 0.15 = 0.95 s from ring to ring; a target passed over costs no wait.
    co_await pf::WaitRealtime(kPulseSeconds + kGap);
  }
  if (run == run_) playing_ = false;
}

void PulseInTurn::pulse(pf::Object& target) {
  endPulse();
  pulsed_.push_back(target.name);
  object()->SetAsLastSibling();  // over the keys it points at
  const float side = ringpulse::sideFor(target);
  auto self = ref<PulseInTurn>();
  auto at = target.ref();
  auto step = [self, at, side](float k) {
    PulseInTurn* p = self.get();
    pf::Object* o = at.get();
    pf::Object* ring = p ? p->ring.get() : nullptr;
    if (!ring) return;
    // Asked at every step, so a panel that opens mid-pulse hides the ring at once.
    if (!touchableNow(o)) {
      ring->SetActive(false);
      return;
    }
    ringpulse::place(*ring, o->worldRect().center(), side, k);
  };
  step(0);
  tween_ = pf::tween::Value(0, 1, kPulseSeconds, step, object()->weak_from_this());
  tween_->SetEase(pf::Ease::Linear).SetUpdate(true).OnComplete([self] {
    if (auto* p = self.get())
      if (auto* r = p->ring.get()) r->SetActive(false);
  });
}

void PulseInTurn::endPulse() {
  if (tween_) {
    auto t = std::move(tween_);
    tween_.reset();
    t->Kill(false);
  }
  if (auto* r = ring.get()) r->SetActive(false);
}
