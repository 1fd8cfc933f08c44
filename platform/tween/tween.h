// Tweens: animations of position, scale, rotation, image opacity, fill or colour over a
// duration, on game time unless told otherwise. A tween whose target is destroyed ends
// silently; one that completes runs its completion action. A tween keeps what it moves
// and its start and end values inline, so advancing one calls no closure (a value tween
// calls its setter).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/decoration.h"
#include "platform/core/ref.h"
#include "platform/core/types.h"
#include "platform/tween/easing.h"

namespace pf {

class Object;
class Image;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // What a tween drives: a property of an object or of an image, or a value setter.
  enum class Property {
    Position,       // world position (x and y snap)
    PositionX,      // world x
    PositionY,      // world y
    LocalPosition,  // local position (x and y snap)
    LocalX,
    LocalY,
    Scale,     // local scale
    Rotation,  // local rotation, degrees
    Alpha,     // image opacity
    Fill,      // image fill amount
    Tint,      // image colour
    Value,     // a float handed to a setter
  };
  // An object property tween (Position .. Rotation).
  Tween(Property property, Object& o, Vec3 to, float duration);
  // An image property tween (Alpha, Fill, Tint).
  Tween(Property property, Image& img, Color to, float duration);
  // A value tween from `from` to `to`, living as long as `owner`.
  Tween(float from, float to, float duration, std::function<void(float)> setter, std::weak_ptr<void> owner);

  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  // loops < 0: for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  Tween& SetUpdate(bool ignoreTimeScale) { realtime_ = ignoreTimeScale; return *this; }
  Tween& SetDelay(float s) { delay_ = s; return *this; }
  Tween& SetSnapping(bool on) { snap_ = on; return *this; }
  // A decoration of our own (see decoration.h): drawn at the decorative frame rate, and,
  // when endless, settling after its lap once nobody has touched the screen for a while.
  Tween& SetDecorative(bool on = true) { decorative_ = on; return *this; }
  bool decorative() const { return decorative_; }
  // Resting at the start of a lap until the next input (settled decoration).
  bool resting() const { return resting_; }
  void Kill(bool complete = false);
  bool active() const { return !finished_; }
  float duration() const { return duration_; }
  bool endless() const { return loops_ < 0; }

 private:
  friend class TweenManager;
  void advance(double dt);
  // An endless decoration's step: settles at a lap's end once calm long enough.
  void advanceDecoration(double dt, double realDt);
  void capture();  // reads the start value at the first step
  void apply(float k);

  // What every frame reads comes first, so that a tween is one or two cache lines.
  Property property_;
  Ease ease_ = Ease::Default;
  LoopType loopType_ = LoopType::Restart;
  bool realtime_ = false, snap_ = false, started_ = false, finished_ = false;
  bool decorative_ = false, resting_ = false;
  int loops_ = 1;
  double calmFor_ = 0;  // real seconds shown without input (decorations)
  float duration_ = 0;
  double perSecond_ = 1;  // laps per second of its clock
  double delay_ = 0, elapsed_ = 0;
  Object* object_ = nullptr;     // valid while target_ lives (object tweens)
  Image* image_ = nullptr;       // valid while target_ lives (image tweens)
  std::weak_ptr<void> target_;   // the tween ends silently once this expires
  float from_[4] = {0, 0, 0, 0};
  float to_[4] = {0, 0, 0, 0};
  std::weak_ptr<Object> owner_;  // the object it moves; an endless tween of a hidden one lets the window sleep
  std::function<void(float)> setter_;  // value tweens only
  std::function<void()> onComplete_;
};
using TweenRef = std::shared_ptr<Tween>;

class TweenManager {
 public:
  TweenRef add(TweenRef t);
  void advance(double gameDt, double realDt);
  // Whether a frame is needed: any finite tween, or an endless one on a shown object
  // that is not resting.
  bool active() const { return motion() != Motion::None; }
  // Decorative when every tween that needs a frame is a decoration.
  Motion motion() const;
  // An input: settled decorations move again, and their calm starts afresh.
  void wake();
  size_t count() const { return tweens_.size(); }
  void killAll(const void* target);

 private:
  std::vector<TweenRef> tweens_;
};

// Tween factories.
namespace tween {
TweenRef Move(Object& o, Vec3 world, float duration);
TweenRef MoveX(Object& o, float worldX, float duration);
TweenRef MoveY(Object& o, float worldY, float duration);
TweenRef MoveLocal(Object& o, Vec3 local, float duration);
TweenRef MoveLocalX(Object& o, float x, float duration);
TweenRef MoveLocalY(Object& o, float y, float duration);
TweenRef Scale(Object& o, Vec3 scale, float duration);
TweenRef Scale(Object& o, float uniform, float duration);
TweenRef Rotate(Object& o, float degrees, float duration);
TweenRef Fade(Image& img, float alpha, float duration);
TweenRef Fill(Image& img, float amount, float duration);
TweenRef Color(Image& img, pf::Color c, float duration);
TweenRef Value(float from, float to, float duration, std::function<void(float)> setter,
               std::weak_ptr<void> owner);
void Kill(Object& o);
}  // namespace tween

}  // namespace pf
