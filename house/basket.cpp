/*
 * Remembers the piece's first position, scales it while held, and on contact with a bin hides it
 * before moving it back and telling the Room.
 */
#include "house/basket.h"

#include "house/room.h"
#include "platform/core/engine.h"

void Basket::Start() {
  if (!hasInitial_) InitialPosition = object()->position(), hasInitial_ = true;
}

// Calls Start itself in case the piece is grabbed before its first frame; hasInitial_ stops later
// calls from recording a moved position.
void Basket::pickUp() {
  Start();
  pf::Vec3& s = object()->localScale;
  s = {s.x + kGrowth, s.y + kGrowth, s.z + kGrowth};
}

void Basket::letGo() {
  pf::Vec3& s = object()->localScale;
  s = {s.x - kGrowth, s.y - kGrowth, s.z - kGrowth};
}

pf::Object* Basket::tapTarget() { return house::findAreaTagged("Bin"); }

void Basket::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o || o->tag.find("Bin") == std::string::npos) return;
  used();
  object()->SetActive(false);
  object()->setPosition(InitialPosition);
  if (auto* room = Room::find()) room->GrabagePicked();
}
