#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace pf {

void Tween::Kill(bool complete) {
  if (finished_) return;
  finished_ = true;
  if (complete) {
    if (apply && !target.expired()) apply(1, snap_);
    if (onComplete_) onComplete_();
  }
}

void Tween::advance(double dt) {
  if (finished_) return;
  if (target.expired()) {
    finished_ = true;  // the target went away: end without a word
    return;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    dt = -delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    if (capture) capture();
  }
  elapsed_ += dt;
  double d = std::max(1e-6, double(duration_));
  double total = loops_ < 0 ? INFINITY : d * std::max(1, loops_);
  bool done = elapsed_ + 1e-9 >= total;
  double e = done ? total : elapsed_;
  long loop = done ? std::max(1, loops_) - 1 : long(e / d);
  double local = done ? 1.0 : (e - loop * d) / d;
  if (loopType_ == LoopType::Yoyo && (loop % 2 == 1)) local = 1 - local;
  if (apply) apply(Evaluate(ease_, float(local)), snap_);
  if (done) {
    finished_ = true;
    if (onComplete_) onComplete_();
  }
}

TweenRef TweenManager::add(TweenRef t) {
  tweens_.push_back(t);
  return t;
}

void TweenManager::advance(double gameDt, double realDt) {
  // Completion actions may start tweens (appended; they begin next frame) but none is
  // removed before the sweep below, so indexes and the tweens themselves stay valid.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    t->advance(t->realtime_ ? realDt : gameDt);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenRef& t) { return t->finished_; }),
                tweens_.end());
}

bool TweenManager::active() const {
  for (auto& t : tweens_) {
    if (t->finished_) continue;
    if (!t->endless()) return true;
    auto o = t->owner.lock();
    if (!o || o->activeInHierarchy()) return true;
  }
  return false;
}

void TweenManager::killAll(const void* target) {
  for (auto& t : tweens_)
    if (t->target.lock().get() == target) t->finished_ = true;
}

namespace tween {
namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
float snapIf(float v, bool s) { return s ? std::round(v) : v; }

TweenRef make(std::weak_ptr<void> target, float duration) {
  auto t = std::make_shared<Tween>();
  t->target = std::move(target);
  t->duration_ = duration;
  Engine::get().tweens().add(t);
  Engine::get().markDirty();
  return t;
}

std::weak_ptr<void> weakOf(Object& o) { return std::weak_ptr<void>(o.shared_from_this()); }

TweenRef onObject(Object& o, std::weak_ptr<void> target, float duration) {
  auto t = make(std::move(target), duration);
  t->owner = o.weak_from_this();
  return t;
}

// One tween on a float read and written through the object.
TweenRef objectFloat(Object& o, float to, float duration, float (*get)(Object&), void (*set)(Object&, float)) {
  auto t = onObject(o, weakOf(o), duration);
  auto from = std::make_shared<float>(0);
  Object* p = &o;
  t->capture = [p, from, get] { *from = get(*p); };
  t->apply = [p, from, to, set](float k, bool s) { set(*p, snapIf(lerp(*from, to, k), s)); };
  return t;
}
}  // namespace

TweenRef Move(Object& o, Vec3 to, float duration) {
  auto t = onObject(o, weakOf(o), duration);
  auto from = std::make_shared<Vec3>();
  Object* p = &o;
  t->capture = [p, from] { *from = p->position(); };
  t->apply = [p, from, to](float k, bool s) {
    p->setPosition({snapIf(lerp(from->x, to.x, k), s), snapIf(lerp(from->y, to.y, k), s), lerp(from->z, to.z, k)});
  };
  return t;
}

TweenRef MoveX(Object& o, float x, float duration) {
  return objectFloat(
      o, x, duration, [](Object& b) { return b.position().x; },
      [](Object& b, float v) {
        Vec3 p = b.position();
        p.x = v;
        b.setPosition(p);
      });
}

TweenRef MoveY(Object& o, float y, float duration) {
  return objectFloat(
      o, y, duration, [](Object& b) { return b.position().y; },
      [](Object& b, float v) {
        Vec3 p = b.position();
        p.y = v;
        b.setPosition(p);
      });
}

TweenRef MoveLocal(Object& o, Vec3 to, float duration) {
  auto t = onObject(o, weakOf(o), duration);
  auto from = std::make_shared<Vec3>();
  Object* p = &o;
  t->capture = [p, from] { *from = p->localPosition; };
  t->apply = [p, from, to](float k, bool s) {
    p->localPosition = {snapIf(lerp(from->x, to.x, k), s), snapIf(lerp(from->y, to.y, k), s),
                        lerp(from->z, to.z, k)};
  };
  return t;
}

TweenRef MoveLocalX(Object& o, float x, float duration) {
  return objectFloat(
      o, x, duration, [](Object& b) { return b.localPosition.x; }, [](Object& b, float v) { b.localPosition.x = v; });
}

TweenRef MoveLocalY(Object& o, float y, float duration) {
  return objectFloat(
      o, y, duration, [](Object& b) { return b.localPosition.y; }, [](Object& b, float v) { b.localPosition.y = v; });
}

TweenRef Scale(Object& o, Vec3 to, float duration) {
  auto t = onObject(o, weakOf(o), duration);
  auto from = std::make_shared<Vec3>();
  Object* p = &o;
  t->capture = [p, from] { *from = p->localScale; };
  t->apply = [p, from, to](float k, bool) {
    p->localScale = {lerp(from->x, to.x, k), lerp(from->y, to.y, k), lerp(from->z, to.z, k)};
  };
  return t;
}

TweenRef Scale(Object& o, float uniform, float duration) { return Scale(o, Vec3{uniform, uniform, uniform}, duration); }

TweenRef Rotate(Object& o, float degrees, float duration) {
  return objectFloat(
      o, degrees, duration, [](Object& b) { return b.localRotation; }, [](Object& b, float v) { b.localRotation = v; });
}

TweenRef Fade(Image& img, float alpha, float duration) {
  auto t = onObject(*img.object(), img.ref<Image>().weak(), duration);
  auto from = std::make_shared<float>(0);
  Image* p = &img;
  t->capture = [p, from] { *from = p->color.a; };
  t->apply = [p, from, alpha](float k, bool) { p->color.a = lerp(*from, alpha, k); };
  return t;
}

TweenRef Fill(Image& img, float amount, float duration) {
  auto t = onObject(*img.object(), img.ref<Image>().weak(), duration);
  auto from = std::make_shared<float>(0);
  Image* p = &img;
  t->capture = [p, from] { *from = p->fillAmount; };
  t->apply = [p, from, amount](float k, bool) { p->fillAmount = lerp(*from, amount, k); };
  return t;
}

TweenRef Color(Image& img, pf::Color c, float duration) {
  auto t = onObject(*img.object(), img.ref<Image>().weak(), duration);
  auto from = std::make_shared<pf::Color>();
  Image* p = &img;
  t->capture = [p, from] { *from = p->color; };
  t->apply = [p, from, c](float k, bool) {
    p->color = {lerp(from->r, c.r, k), lerp(from->g, c.g, k), lerp(from->b, c.b, k), lerp(from->a, c.a, k)};
  };
  return t;
}

TweenRef Value(float from, float to, float duration, std::function<void(float)> setter, std::weak_ptr<void> owner) {
  auto t = make(std::move(owner), duration);
  t->apply = [from, to, setter = std::move(setter)](float k, bool) { setter(lerp(from, to, k)); };
  return t;
}

void Kill(Object& o) { Engine::get().tweens().killAll(&o); }

}  // namespace tween
}  // namespace pf
