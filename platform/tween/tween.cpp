/*
 * Steps tweens through delay, capture of the start value, laps and completion, writing each eased
 * value to an object, an image or a setter. The factories at the end build a tween and hand it to
 * the engine's manager, whose advance() steps it on game or real time. Ending a tween sets
 * finished_ and leaves it in the list until the sweep that closes advance(), so tweens can be
 * killed or added from a completion action. Endless decorations take a path of their own that can
 * rest at a lap's end, and motion() reads the same flags to tell whether a frame is needed.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace pf {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
float snapIf(float v, bool s) { return s ? std::round(v) : v; }
}  // namespace

namespace {
// The floor of 1e-6 keeps a duration of zero from dividing by zero; advance() uses the same floor
// for the total time.
double lapsPerSecond(float duration) { return 1 / std::max(1e-6, double(duration)); }
}  // namespace

Tween::Tween(Property property, Object& o, Vec3 to, float duration)
    : property_(property), duration_(duration), perSecond_(lapsPerSecond(duration)), object_(&o),
      target_(o.weak_from_this()), to_{to.x, to.y, to.z, 0}, owner_(o.weak_from_this()) {}

// All four channels are stored whatever the property: Alpha reads only the fourth and Fill only
// the first. An image without an object leaves owner_ empty, which later counts as shown.
Tween::Tween(Property property, Image& img, pf::Color to, float duration)
    : property_(property), duration_(duration), perSecond_(lapsPerSecond(duration)), image_(&img),
      target_(img.ref<Image>().weak()), to_{to.r, to.g, to.b, to.a},
      owner_(img.object() ? img.object()->weak_from_this() : std::weak_ptr<Object>()) {}

// An empty `owner` counts as expired, so such a tween ends at its first step without calling the
// setter. owner_ stays empty, so an endless value tween is not paused by a hidden object.
Tween::Tween(float from, float to, float duration, std::function<void(float)> setter, std::weak_ptr<void> owner)
    : property_(Property::Value), duration_(duration), perSecond_(lapsPerSecond(duration)),
      target_(std::move(owner)), from_{from, 0, 0, 0}, to_{to, 0, 0, 0}, setter_(std::move(setter)) {}

// Runs once, after any delay, so the tween starts from wherever the target is by then, not where
// it was when the tween was made. The slots filled must match those apply() reads.
void Tween::capture() {
  Object* o = object_;
  switch (property_) {
    case Property::Position: {
      Vec3 p = o->position();
      from_[0] = p.x, from_[1] = p.y, from_[2] = p.z;
      break;
    }
    case Property::PositionX: from_[0] = o->position().x; break;
    case Property::PositionY: from_[0] = o->position().y; break;
    case Property::LocalPosition:
      from_[0] = o->localPosition.x, from_[1] = o->localPosition.y, from_[2] = o->localPosition.z;
      break;
    case Property::LocalX: from_[0] = o->localPosition.x; break;
    case Property::LocalY: from_[0] = o->localPosition.y; break;
    case Property::Scale: from_[0] = o->localScale.x, from_[1] = o->localScale.y, from_[2] = o->localScale.z; break;
    case Property::Rotation: from_[0] = o->localRotation; break;
    case Property::Alpha: from_[3] = image_->color.a; break;
    case Property::Fill: from_[0] = image_->fillAmount; break;
    case Property::Tint: {
      pf::Color c = image_->color;
      from_[0] = c.r, from_[1] = c.g, from_[2] = c.b, from_[3] = c.a;
      break;
    }
    case Property::Value: break;  // given when made
  }
}

// k is eased progress and may leave 0..1 with the back curves; lerp then overshoots, e.g. from 0
// to 100 at k = 1.088 gives 108.8.
void Tween::apply(float k) {
  auto at = [&](int i) { return lerp(from_[i], to_[i], k); };
  auto snapped = [&](int i) { return snapIf(at(i), snap_); };
  Object* o = object_;
  switch (property_) {
    case Property::Position: o->setPosition({snapped(0), snapped(1), at(2)}); break;
    case Property::PositionX: {
      // The position is read afresh so that only x changes, which lets another tween drive y at
      // the same time.
      Vec3 p = o->position();
      p.x = snapped(0);
      o->setPosition(p);
      break;
    }
    case Property::PositionY: {
      Vec3 p = o->position();
      p.y = snapped(0);
      o->setPosition(p);
      break;
    }
    case Property::LocalPosition: o->localPosition = {snapped(0), snapped(1), at(2)}; break;
    case Property::LocalX: o->localPosition.x = snapped(0); break;
    case Property::LocalY: o->localPosition.y = snapped(0); break;
    case Property::Scale: o->localScale = {at(0), at(1), at(2)}; break;
    case Property::Rotation: o->localRotation = snapped(0); break;
    case Property::Alpha: image_->color.a = at(3); break;
    case Property::Fill: image_->fillAmount = at(0); break;
    case Property::Tint: image_->color = {at(0), at(1), at(2), at(3)}; break;
    case Property::Value:
      if (setter_) setter_(at(0));
      break;
  }
}

void Tween::Kill(bool complete) {
  if (finished_) return;
  // Set before the completion action runs, so a Kill() from inside that action returns at once
  // instead of running it again.
  finished_ = true;
  if (complete) {
    if (!target_.expired()) apply(1);
    if (onComplete_) onComplete_();
  }
}

void Tween::advance(double dt) {
  if (finished_) return;
  if (target_.expired()) {
    finished_ = true;  // the target went away: end without a word
    return;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // What is left of the step after the delay goes into the animation: a delay of 0.1 and a step
    // of 0.25 leave 0.15.
    dt = -delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    capture();
  }
  elapsed_ += dt;
  const double d = std::max(1e-6, double(duration_));
  // A loop count of 0 plays as one lap; a negative one makes the total infinite, so the completion
  // branch is not reached.
  const double total = loops_ < 0 ? INFINITY : d * std::max(1, loops_);
  // The small tolerance lets a sum of steps that rounding left just short of the total finish now,
  // not a frame later.
  if (elapsed_ + 1e-9 >= total) {
    // The last lap ends exactly on its end value (a yoyo's odd lap on its start).
    bool back = loopType_ == LoopType::Yoyo && (std::max(1, loops_) - 1) % 2 == 1;
    apply(Evaluate(ease_, back ? 0.f : 1.f));
    finished_ = true;
    if (onComplete_) onComplete_();
    return;
  }
  const double laps = elapsed_ * perSecond_;
  const int64_t lap = int64_t(laps);  // time only grows: truncation is the floor
  double local = laps - double(lap);
  // Odd yoyo laps run backwards: with a duration of 2 and 2.5 elapsed, laps is 1.25, lap is 1 and
  // local goes from 0.25 to 0.75.
  if (loopType_ == LoopType::Yoyo && (lap & 1)) local = 1 - local;
  apply(Evaluate(ease_, float(local)));
}

// Calm is counted in real time even when the tween runs on game time. Until it has lasted long
// enough, and while a delay or the first capture is still due, the step is an ordinary advance().
void Tween::advanceDecoration(double dt, double realDt) {
  if (finished_ || resting_) return;
  auto o = owner_.lock();
  if (o && !o->activeInHierarchy()) {
    calmFor_ = 0;  // a hidden one has not been seen: its calm starts when it shows
    return advance(dt);
  }
  calmFor_ += realDt;
  if (calmFor_ < decoration::kSettleAfter || !started_ || delay_ > 0) return advance(dt);
  // A lap is there and back for a yoyo; it ends where it began.
  const double lap = std::max(1e-6, double(duration_)) * (loopType_ == LoopType::Yoyo ? 2 : 1);
  // The next lap boundary after elapsed_: a yoyo of duration 1.5 has a lap of 3, so at 7 elapsed
  // the end is 9.
  const double end = (std::floor(elapsed_ / lap) + 1) * lap;
  if (elapsed_ + dt + 1e-9 < end) return advance(dt);
  // Stopping exactly on the boundary lets the motion go on from the lap's start without a jump
  // once wake() clears resting_.
  elapsed_ = end;
  apply(Evaluate(ease_, 0.f));
  resting_ = true;
}

TweenRef TweenManager::add(TweenRef t) {
  tweens_.push_back(t);
  return t;
}

void TweenManager::advance(double gameDt, double realDt) {
  // Completion actions may start tweens (appended; they begin next frame) but none is
  // removed before the sweep below, so indexes and the tweens themselves stay valid.
  const size_t n = tweens_.size();
  bool finished = false;
  for (size_t i = 0; i < n; ++i) {
    // Taken as a plain pointer because a completion action may append and reallocate the vector;
    // the tween itself does not move.
    Tween* t = tweens_[i].get();
    const double dt = t->realtime_ ? realDt : gameDt;
    if (t->decorative_ && t->endless()) t->advanceDecoration(dt, realDt);
    else t->advance(dt);
    finished |= t->finished_;
  }
  // Tweens added during the pass were not stepped, but an action may already have killed one, so
  // they are checked for the sweep too.
  for (size_t i = n; i < tweens_.size() && !finished; ++i) finished = tweens_[i]->finished_;
  if (finished)
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenRef& t) { return t->finished_; }),
                  tweens_.end());
}

// One tween that needs a frame and is not decorative settles the answer as Full. Only endless
// tweens are skipped for a hidden object; a finite one there still counts.
Motion TweenManager::motion() const {
  Motion m = Motion::None;
  for (auto& t : tweens_) {
    if (t->finished_ || t->resting_) continue;
    if (t->endless()) {
      auto o = t->owner_.lock();
      if (o && !o->activeInHierarchy()) continue;
    }
    if (!t->decorative_) return Motion::Full;
    m = Motion::Decorative;
  }
  return m;
}

// Calm is reset for decorations still moving as well, so their wait before settling starts again
// too.
void TweenManager::wake() {
  for (auto& t : tweens_)
    if (t->decorative_) {
      t->calmFor_ = 0;
      t->resting_ = false;
    }
}

// Matches by the address target_ holds, so a value tween owned by the object ends with it.
// Completion actions are not run, and the entries stay until the next advance() sweeps them.
void TweenManager::killAll(const void* target) {
  for (auto& t : tweens_)
    if (t->target_.lock().get() == target) t->finished_ = true;
}

namespace tween {
namespace {
// The factories below all come through here, so the engine is marked dirty for each new tween.
TweenRef add(TweenRef t) {
  Engine::get().markDirty();
  return Engine::get().tweens().add(std::move(t));
}
TweenRef onObject(Tween::Property p, Object& o, Vec3 to, float duration) {
  return add(std::make_shared<Tween>(p, o, to, duration));
}
TweenRef onImage(Tween::Property p, Image& img, pf::Color to, float duration) {
  return add(std::make_shared<Tween>(p, img, to, duration));
}
}  // namespace

TweenRef Move(Object& o, Vec3 to, float duration) { return onObject(Tween::Property::Position, o, to, duration); }
TweenRef MoveX(Object& o, float x, float duration) { return onObject(Tween::Property::PositionX, o, {x, 0, 0}, duration); }
// A single-axis target travels in the first slot, y included, because capture() and apply() use
// slot 0 for it.
TweenRef MoveY(Object& o, float y, float duration) { return onObject(Tween::Property::PositionY, o, {y, 0, 0}, duration); }
TweenRef MoveLocal(Object& o, Vec3 to, float duration) {
  return onObject(Tween::Property::LocalPosition, o, to, duration);
}
TweenRef MoveLocalX(Object& o, float x, float duration) {
  return onObject(Tween::Property::LocalX, o, {x, 0, 0}, duration);
}
TweenRef MoveLocalY(Object& o, float y, float duration) {
  return onObject(Tween::Property::LocalY, o, {y, 0, 0}, duration);
}
TweenRef Scale(Object& o, Vec3 to, float duration) { return onObject(Tween::Property::Scale, o, to, duration); }
TweenRef Scale(Object& o, float uniform, float duration) { return Scale(o, Vec3{uniform, uniform, uniform}, duration); }
TweenRef Rotate(Object& o, float degrees, float duration) {
  return onObject(Tween::Property::Rotation, o, {degrees, 0, 0}, duration);
}
// The opacity goes in the fourth slot, where capture() and apply() keep alpha.
TweenRef Fade(Image& img, float alpha, float duration) {
  return onImage(Tween::Property::Alpha, img, {0, 0, 0, alpha}, duration);
}
TweenRef Fill(Image& img, float amount, float duration) {
  return onImage(Tween::Property::Fill, img, {amount, 0, 0, 0}, duration);
}
TweenRef Color(Image& img, pf::Color c, float duration) { return onImage(Tween::Property::Tint, img, c, duration); }
TweenRef Value(float from, float to, float duration, std::function<void(float)> setter, std::weak_ptr<void> owner) {
  return add(std::make_shared<Tween>(from, to, duration, std::move(setter), std::move(owner)));
}

void Kill(Object& o) { Engine::get().tweens().killAll(&o); }

}  // namespace tween
}  // namespace pf
