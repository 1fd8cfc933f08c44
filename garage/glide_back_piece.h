// GlideBackPiece: a picture the child drags that, when let go, glides back to where
// the drag began. Each frame after the release it covers timer / actualTimer of the
// remaining way (a growing share), within an actualTimer-second window; a piece that
// has not arrived when the window ends stays put until it is let go again. It arrives
// when it is within 0.00001 of its start.
//
// Used as is by the picture puzzle (DragObject2) and, with sounds, by the car-wash
// tools (DragObjects). How to use it:
//   - put it on an object with an Image that takes pointer hits (the engine delivers
//     drags to it); `image` is that image, taken when the piece starts;
//   - optionally set `tapTarget`: a tap then sends the piece gliding onto that object
//     over tapGlideSeconds and lets it go there, so it passes through the same trigger
//     contacts as a drop and then glides back;
//   - switch the component off to take the piece out of play: it stops where it is,
//     takes no drags or taps and no longer glides.
// A grab while the piece glides back keeps its first start (the home never moves to
// a point in mid-air), and the glide pauses while the piece is held.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

class GlideBackPiece : public pf::Component, public pf::DragHandler, public pf::PointerHandler {
 public:
  pf::Vec3 startPos;        // local position to glide back to
  bool isReleased = false;  // let go and gliding back
  float timer = 0;          // seconds since the release
  float actualTimer = 3;    // the glide-back window
  pf::Ref<pf::Image> image;
  pf::Ref<pf::Object> tapTarget;  // where a tap sends the piece; none: taps do nothing
  float tapGlideSeconds = 0.5f;

  static constexpr float kArrived = 0.00001f;

  void Start() override;
  void Update() override;
  // Only while gliding inside the window: afterwards the piece cannot move.
  bool hasUpdate() const override { return isReleased && !held_ && timer < actualTimer; }
  void OnDisable() override;

  void OnBeginDrag(pf::PointerEventData&) override;
  void OnDrag(pf::PointerEventData&) override;
  void OnEndDrag(pf::PointerEventData&) override;
  void OnPointerClick(pf::PointerEventData&) override;
  bool pressable() const override;

  // Held by a drag or carried by a tap.
  bool held() const { return held_; }

 protected:
  GlideBackPiece() = default;
  GlideBackPiece(const GlideBackPiece& o)
      : Component(o),
        DragHandler(o),
        PointerHandler(o),
        actualTimer(o.actualTimer),
        tapTarget(o.tapTarget),
        tapGlideSeconds(o.tapGlideSeconds) {}

  // Picked up: `tookStart` says whether the start was taken now (not while gliding).
  virtual void onGrab(bool /*tookStart*/) {}
  // Each move while dragged; once when a tap's carry begins.
  virtual void onMove() {}
  // Let go, before the glide back begins.
  virtual void onLetGo() {}

 private:
  void grab();
  void letGo();
  void moveTo(pf::Vec3 world);

  bool held_ = false;
  bool dragging_ = false;
  pf::TweenRef carry_;
};
