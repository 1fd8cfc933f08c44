#include "house/drag_object.h"

#include "house/house_support.h"
#include "house/room.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

namespace {

bool tagHas(const pf::Object& o, const char* part) { return o.tag.find(part) != std::string::npos; }

// "Crack1".."Crack4" are strokes lists 0..3; any other name uses list 0.
int crackSlot(const std::string& name) {
  if (name.size() == 6 && name.compare(0, 5, "Crack") == 0 && name[5] >= '1' && name[5] <= '4') return name[5] - '1';
  return 0;
}

void grow(pf::Object& o, float by) { o.localScale = {o.localScale.x + by, o.localScale.y + by, o.localScale.z + by}; }

}  // namespace

void DragObject::takeInitial() {
  if (hasInitial_) return;
  hasInitial_ = true;
  InitialPosition = object()->position();
  if (ObjectType == kDecoration) SizeIncrement = -0.5f;
}

// A drag can begin in the frame the piece is shown, before its Start.
void DragObject::Start() { takeInitial(); }

void DragObject::pickUp() {
  takeInitial();
  pf::Object& o = *object();
  if (ObjectType == kDecoration) {
    // Out of the decoration panel and into the room's drag layer, where it can be
    // dropped anywhere and meet its silhouette.
    if (auto* c = o.Get<pf::Collider2D>()) c->SetEnabled(true);
    SetEnabled(true);
    if (auto* canvas = Canvas.get()) o.SetParent(canvas, true);
  } else if (ObjectType == kGarbage) {
    if (auto* room = Room::find()) room->HideHand();
  }
  grow(o, SizeIncrement);
}

void DragObject::letGo() { grow(*object(), -SizeIncrement); }

pf::Object* DragObject::tapTarget() {
  switch (ObjectType) {
    case kGarbage: return house::findAreaTagged("Bin");
    case kBrush: return house::findAreaTagged("Crack");
    case kPaint: return house::findAreaTagged("Colorable");
    case kDecoration: {
      pf::Object* found = nullptr;
      const std::string& name = object()->name;
      pf::Engine::get().forEachObject([&](pf::Object& o) {
        if (&o != object() && o.name == name && o.activeInHierarchy())
          if (auto* c = o.Get<pf::Collider2D>(); c && c->enabled() && !o.Get<DragObject>()) found = &o;
        return !found;
      });
      return found;
    }
    default: return nullptr;
  }
}

// A brush stroke that did not finish its crack glides home, so the next tap is a new
// stroke (a stroke is one contact: the brush has to leave the crack and come back).
void DragObject::afterGlide() {
  if (ObjectType == kBrush) glide(InitialPosition, true);
}

void DragObject::putBack() {
  used();
  object()->setPosition(InitialPosition);
  pf::Engine::get().markDirty();
}

bool DragObject::CrackFixing(pf::Object& crack) {
  house::playEffect(Constants1::AUDIOBRUSH);
  auto* img = crack.Get<pf::Image>();
  size_t k = size_t(crackSlot(crack.name));
  // No strokes list for this crack, or none left in it: it is done with this stroke,
  // never divided by zero or counted below it.
  if (k >= BrushCount.size() || BrushCount[k] <= 0) {
    if (img) img->color.a = 0;
    if (k < BrushCount.size()) BrushCount[k] = 0;
    return true;
  }
  if (img) img->color.a -= img->color.a / float(BrushCount[k]);
  if (--BrushCount[k] == 0) return true;
  if (auto* room = Room::find()) room->HideHand();
  return false;
}

void DragObject::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o) return;
  switch (ObjectType) {
    case kGarbage:
      if (!tagHas(*o, "Bin")) return;
      {
        auto* mine = object()->Get<pf::Image>();
        putBack();
        object()->SetActive(false);
        house::setShown(GarbageAnim, false);
        if (auto* s = GarbageAnimSprite.get(); s && mine) s->setSprite(mine->sprite);
        house::setShown(GarbageAnim, true);
        if (auto* room = Room::find()) room->GrabagePicked();
      }
      return;
    case kBrush:
      if (!tagHas(*o, "Crack")) return;
      if (CrackFixing(*o)) {
        putBack();
        o->SetActive(false);
        if (auto* room = Room::find()) room->CrackFixed();
      }
      return;
    case kDecoration:
      if (o->name != object()->name) return;
      putBack();
      object()->SetActive(false);
      if (auto* room = Room::find()) room->ObjectDecorated();
      o->SetActive(false);
      return;
    case kPaint:
      if (!tagHas(*o, "Colorable")) return;
      putBack();
      object()->SetActive(false);
      if (auto* room = Room::find()) room->ObjectPainted();
      return;
    default:
      return;
  }
}
