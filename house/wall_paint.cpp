/*
 * Tap and bucket both end in paint(), which shows the coat and either fills it from empty or
 * covers the wall at once.
 */
#include "house/wall_paint.h"

#include "house/color_picker.h"
#include "house/drag_object.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

void WallPaint::paint(pf::Color colour, bool wipe) {
  auto* c = coat.get();
  if (!c) return;
  c->object()->SetActive(true);
  c->color = colour;
  c->fillMethod = pf::FillMethod::Horizontal;
  if (wipe) {
    c->fillAmount = 0;
    pf::tween::Fill(*c, 1, kWipeSeconds)->SetEase(pf::Ease::Linear);
  } else {
    c->fillAmount = 1;
  }
  pf::Engine::get().markDirty();
}

// A wipe counts as soon as its fill leaves 0, so 0.1 is already painted.
bool WallPaint::painted() const {
  auto* c = coat.get();
  return c && c->object()->activeSelf() && c->fillAmount > 0;
}

// Only while the picker is out, i.e. during the painting task.
void WallPaint::OnPointerClick(pf::PointerEventData&) {
  if (auto* picker = ColorPickerPanel::find()) paint(picker->colour(), true);
}

void WallPaint::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  auto* d = o ? o->Get<DragObject>() : nullptr;
  if (!d || d->ObjectType != DragObject::kPaint) return;
  auto* picker = ColorPickerPanel::find();
  // With no picker out the bucket still paints, in a fixed colour, where a tap would do nothing.
  paint(picker ? picker->colour() : pf::Color::hex(0xffe08a), true);
}
