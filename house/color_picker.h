// ColorPickerPanel: the colour picker of the painting task, a rainbow bar the child
// taps or drags along. The colour under the finger goes live onto the object chosen
// for colouring (Room.Colorable) if there is one, and onto the paint bucket, so the
// bucket dropped on the wall brings that colour with it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"

class ColorPickerPanel : public pf::Component, public pf::PointerHandler, public pf::DragHandler {
  PF_COMPONENT(ColorPickerPanel)
 public:
  float saturation = 0.38f;  // soft wall colours
  float value = 0.98f;
  float hue = 0.12f;         // the colour picked so far
  pf::Ref<pf::Object> knob;  // marks the picked hue on the bar
  pf::Ref<pf::Image> bucketPaint;  // the paint inside the bucket

  void Start() override;
  void OnPointerDown(pf::PointerEventData& e) override { pick(e.designPosition.x); }
  void OnBeginDrag(pf::PointerEventData& e) override { pick(e.designPosition.x); }
  void OnDrag(pf::PointerEventData& e) override { pick(e.designPosition.x); }

  pf::Color colour() const;
  // The child has chosen a colour on the bar (the first hue is only a default).
  bool picked() const { return picked_; }
  // Picks the hue under design x on the bar and shows it everywhere it goes.
  void pick(float x);
  static ColorPickerPanel* find();

 private:
  void apply();
  bool picked_ = false;
};
