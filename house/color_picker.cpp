/*
 * Converts a position on the bar into a hue and pushes the resulting colour to the bucket, the
 * knob and the chosen wall. Start applies the default hue the same way, without marking it as
 * picked.
 */
#include "house/color_picker.h"

#include <algorithm>

#include "house/room.h"
#include "house/wall_paint.h"
#include "platform/core/engine.h"
#include "platform/services/random.h"

ColorPickerPanel* ColorPickerPanel::find() { return pf::FindObjectOfType<ColorPickerPanel>(); }

pf::Color ColorPickerPanel::colour() const { return pf::hsvToRgb(hue, saturation, value); }

void ColorPickerPanel::Start() { apply(); }

void ColorPickerPanel::pick(float x) {
  pf::Rect r = object()->worldRect();
  // On a bar from x 100 with width 400, x 200 gives 0.25; positions beyond the ends clamp to 0 or
  // 1.
  hue = r.w > 0 ? std::clamp((x - r.x) / r.w, 0.f, 1.f) : 0;
  picked_ = true;
  apply();
}

void ColorPickerPanel::apply() {
  pf::Color c = colour();
  if (auto* b = bucketPaint.get()) b->color = c;
  if (auto* k = knob.get()) {
    pf::Rect r = object()->worldRect();
    pf::Vec3 p = k->position();
    p.x = r.x + hue * r.w;
    k->setPosition(p);
  }
  if (Room* room = pf::FindObjectOfType<Room>())
    if (pf::Object* target = room->Colorable.get())
      if (auto* wall = target->Get<WallPaint>()) wall->paint(c, false);
  pf::Engine::get().markDirty();
}
