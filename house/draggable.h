// Draggable: what the house game's drag pieces share. The piece follows the pointer
// while dragged; a tap sends it gliding onto its target instead, so a child who cannot
// drag yet still plays, and the glide meets the target exactly as a drop would (the
// trigger contact does the rest). Subclasses say what grows, shrinks and is aimed at.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace house {

class Draggable : public pf::Component, public pf::DragHandler, public pf::PointerHandler {
 public:
  static constexpr float kGlideSeconds = 0.45f;  // game time, each way

  void OnBeginDrag(pf::PointerEventData&) override;
  void OnDrag(pf::PointerEventData&) override;
  void OnEndDrag(pf::PointerEventData&) override;
  void OnPointerClick(pf::PointerEventData&) override;
  // Held or gliding, or switched off: a tap does nothing.
  bool pressable() const override { return isActiveAndEnabled() && !dragging_ && !gliding_; }
  void OnDisable() override;

  bool dragging() const { return dragging_; }
  bool gliding() const { return gliding_; }

 protected:
  Draggable() = default;
  Draggable(const Draggable& o) : Component(o), DragHandler(o), PointerHandler(o) {}

  // Picked up: a drag begins or a tap's glide starts.
  virtual void pickUp() = 0;
  // Let go: the drag ends or the glide arrives.
  virtual void letGo() = 0;
  // Where a tap sends the piece; nullptr (logged) when nothing fitting is shown.
  virtual pf::Object* tapTarget() = 0;
  // After a glide arrived and nothing took the piece (e.g. a brush stroke that did not
  // finish its crack): by default the piece stays where the glide ended.
  virtual void afterGlide() {}

  // A contact used the piece (it is put away): a glide in progress stops, and the piece
  // is let go if the glide held it.
  void used();
  // Glides from where the piece is to `to` (world), then runs `done` if still gliding.
  void glide(pf::Vec3 to, bool returning);

 private:
  bool dragging_ = false;
  bool gliding_ = false;
  bool returning_ = false;  // the glide back after afterGlide(): nothing to let go
  pf::TweenRef glide_;
};

// The first object shown in the scene whose tag contains `part` and that carries a
// switched-on trigger area.
pf::Object* findAreaTagged(const std::string& part);

}  // namespace house
