// DragPiece: what every mall good that a child moves has in common - it grows while
// held, follows the pointer, knows whether it touches its drop area, and jumps back to
// where it started when let go. A tap sends it gliding onto the drop area instead, so a
// child who cannot drag yet still plays; the glide ends in exactly the code of a drop.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"

class DragPiece : public pf::Component, public pf::DragHandler, public pf::PointerHandler {
 public:
  int index = 0;             // the good's number, passed to the controller
  float enlargingVal = 0.1f;  // added to each scale component while held
  pf::Vec3 initialPos;        // local position, taken when the object first starts

  static constexpr float kGlideSeconds = 0.4f;  // game time of a tap's glide

  void Start() override;
  void OnDisable() override;
  void OnBeginDrag(pf::PointerEventData&) override;
  void OnDrag(pf::PointerEventData&) override;
  void OnEndDrag(pf::PointerEventData&) override;
  void OnPointerClick(pf::PointerEventData&) override;
  // A switched-off piece, or one already held or gliding, takes no tap.
  bool pressable() const override { return isActiveAndEnabled() && !held_; }
  void OnTriggerEnter2D(pf::Collider2D& other) override;
  void OnTriggerExit2D(pf::Collider2D& other) override;

  bool inside() const { return inside_; }
  bool held() const { return held_; }
  bool gliding() const { return gliding_; }

 protected:
  DragPiece() = default;
  // Copies keep the scene-set fields and start their own life.
  DragPiece(const DragPiece& o)
      : Component(o), DragHandler(o), PointerHandler(o), index(o.index), enlargingVal(o.enlargingVal) {}

  // Tag of the trigger area the piece is dropped on ("Cart", the counter's tag, "Bin").
  virtual std::string dropTag() const = 0;
  // Whether `area` is one the piece can be dropped on (by default: it carries dropTag()).
  virtual bool takesDropOn(const pf::Object& area) const;
  // A contact with such an area began or ended (`inside` already follows it).
  virtual void onTouch(bool /*entered*/, pf::Object& /*area*/) {}
  // Where a tap sends the piece: the first shown area carrying dropTag().
  virtual pf::Object* tapTarget() const;
  // A tap's glide has reached `area`; the drop follows at once.
  virtual void onTapArrived(pf::Object& /*area*/) {}
  // Whether each grab takes the piece's place afresh, so that it returns to where that
  // drag began (an animation may have moved it since the last one).
  virtual bool returnsToDragStart() const { return false; }
  // Whether a drop puts the piece back at initialPos (every piece but one twin does).
  virtual bool goesBack(bool /*inside*/) const { return true; }
  // Picked up (drag begins or a tap's glide starts), after the piece has grown.
  virtual void onGrab() {}
  // Each pointer move while dragged, and once as a tap's glide starts.
  virtual void whileHeld() {}
  // The piece moved (drag or glide): carry along whatever travels with it.
  virtual void onMoved() {}
  // Let go: the piece is back at initialPos (unless goesBack() keeps it where it was let
  // go) and its scale is restored. `inside` says whether it was dropped on its area;
  // `cancelled` when it was switched off while held.
  virtual void onRelease(bool inside, bool cancelled) = 0;
  // Forgets the contact with the drop area (until the next one begins).
  void forgetContact() { inside_ = false; }

 private:
  void takeInitial();
  void grab();
  void release(bool inside, bool cancelled);

  bool inside_ = false;
  bool held_ = false;      // grown and away from its place (drag or glide)
  bool dragging_ = false;  // this drag began on the piece and was taken
  bool gliding_ = false;
  bool hasInitial_ = false;
  pf::Vec3 restScale_{1, 1, 1};
  pf::TweenRef glide_;
};
