#include "shell/screen/idle_hint.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "shell/screen/ring_pulse.h"

namespace {

bool within(const pf::Object* inner, const pf::Object* outer) {
  for (const pf::Object* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

float smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

pf::Vec2 centreOf(const pf::Object& o) { return o.worldRect().center(); }

}  // namespace

bool touchableNow(const pf::Object* o) {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
  pf::Rect r = o->worldRect();
  if (r.w <= 0 || r.h <= 0) return false;
  pf::Object* top = pf::Engine::get().input().hitTest(r.center());
  return top && (within(top, o) || within(o, top));
}

void IdleHint::point(pf::Object* touch, std::string prompt) {
  touch_ = touch ? touch->ref() : pf::Ref<pf::Object>();
  goal_ = {};
  pointed_ = touch != nullptr;
  if (!prompt.empty()) prompt_ = std::move(prompt);
}

void IdleHint::drag(pf::Object* piece, pf::Object* goal, std::string prompt) {
  touch_ = piece ? piece->ref() : pf::Ref<pf::Object>();
  goal_ = goal ? goal->ref() : pf::Ref<pf::Object>();
  pointed_ = piece != nullptr;
  if (!prompt.empty()) prompt_ = std::move(prompt);
}

IdleHint::Target IdleHint::current() const {
  if (next) {
    Target t = next();
    if (t.prompt.empty()) t.prompt = prompt_;
    return t;
  }
  return {touch_.get(), goal_.get(), prompt_};
}

void IdleHint::OnEnable() {
  listener_ = pf::Engine::get().input().onActivity([this] { restart(); });
  restart();
}

void IdleHint::OnDisable() {
  if (listener_ >= 0) pf::Engine::get().input().removeActivityListener(listener_);
  listener_ = -1;
  ++run_;  // the schedule's sequence is not resumed once the object is hidden
  stopPulse();
}

void IdleHint::restart() {
  stopPulse();
  pulses_ = 0;
  settled_ = false;
  StartCoroutine(schedule(++run_));
}

pf::Task IdleHint::schedule(int run) {
  double waited = 0;
  for (size_t i = 0; i < kSchedule.size(); ++i) {
    co_await pf::WaitRealtime(kSchedule[i] - waited);
    waited = kSchedule[i];
    if (run != run_) co_return;  // an input started a new schedule
    // A child holding a piece still is busy, not stuck.
    if (pf::Engine::get().input().pointerHeld()) continue;
    Target t = current();
    const bool last = i + 1 == kSchedule.size();
    // A fixed target that has gone, or any target hidden or covered: the screen is not
    // there to play (a loading panel is up, the step is over), so nothing is shown or said.
    const bool wanted = next ? t.touch != nullptr : pointed_;
    if (wanted) {
      if (!touchableNow(t.touch)) continue;
      pulse(t);
    }
    if (last && !t.prompt.empty()) pf::Engine::get().audio().say(t.prompt);
  }
  if (run == run_) settled_ = true;
}

void IdleHint::pulse(const Target& t) {
  stopPulse();
  ++pulses_;
  // Drawn above the screen it belongs to.
  object()->SetAsLastSibling();
  const bool dragging = t.goal && t.goal->activeInHierarchy();
  pf::Ref<pf::Object> touch = t.touch->ref();
  pf::Ref<pf::Object> goal = dragging ? t.goal->ref() : pf::Ref<pf::Object>();
  const float duration = dragging ? kDragSeconds : kPulseSeconds;
  const float ringSide = ringpulse::sideFor(*t.touch);
  auto self = ref<IdleHint>();
  auto step = [self, touch, goal, ringSide](float k) {
    IdleHint* h = self.get();
    if (!h) return;
    pf::Object* piece = touch.get();
    // The target went away mid-pulse (the logic hid it, a panel covered it).
    if (!touchableNow(piece) || (goal && !goal->activeInHierarchy())) {
      h->stopPulse();
      return;
    }
    pf::Vec2 from = centreOf(*piece);
    if (pf::Object* ring = h->ring.get()) {
      float ringIn = goal ? std::min(1.f, k / 0.45f) : k;  // a drag rings the piece first
      ringpulse::place(*ring, from, ringSide, ringIn);
    }
    if (pf::Object* hand = h->hand.get()) {
      if (!goal) {
        hand->SetActive(false);
        return;
      }
      pf::Vec2 to = centreOf(*goal);
      float move = smooth((k - 0.2f) / 0.6f);
      pf::Vec2 at{from.x + (to.x - from.x) * move, from.y + (to.y - from.y) * move};
      // The fingertip is at the top of the picture: it points at the spot.
      at.y += hand->size.y * 0.42f;
      float alpha = std::min(std::min(1.f, k / 0.15f), std::min(1.f, (1 - k) / 0.15f));
      ringpulse::put(*hand, at, 1, alpha);
    }
  };
  step(0);
  pulseTween_ = pf::tween::Value(0, 1, duration, step, object()->weak_from_this());
  pulseTween_->SetEase(pf::Ease::Linear).SetUpdate(true).SetDecorative().OnComplete([self] {
    if (auto* h = self.get()) h->hideOverlay();
  });
}

void IdleHint::stopPulse() {
  if (pulseTween_) {
    auto t = std::move(pulseTween_);
    pulseTween_.reset();
    t->Kill(false);
  }
  hideOverlay();
}

void IdleHint::hideOverlay() {
  if (auto* o = ring.get()) o->SetActive(false);
  if (auto* o = hand.get()) o->SetActive(false);
}
