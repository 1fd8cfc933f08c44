/*
 * Moves the drive-off's parts by fixed steps per frame, so their pace follows the frame rate.
 * Rotate and poolBGImages are static, so one write switches all tyres or all tiles, while
 * BackGroundMovement belongs to one component.
 */
#include "garage/drive_off.h"

#include "garage/garage_support.h"
#include "platform/core/engine.h"

void RotateTire::Start() { Rotate = false; }

void RotateTire::Update() {
  if (!Rotate) return;
  x += speed;
  garage::setWorldZ(*object(), x);
}

void ScrollingBackground::Awake() {
  standingDown_ = !garage::claim(instance, *this, "ScrollingBackground");
}

void ScrollingBackground::OnDestroy() {
  // Only the holder clears the reference; destroying a component that stood down leaves it alone.
  if (instance.get() == this) instance.reset();
}

void ScrollingBackground::Update() {
  pf::Object* p = Parent.get();
  if (standingDown_ || !BackGroundMovement || !p) return;
  p->localPosition.x += kStep;
  travelled_ += kStep;
  // At 5 units a frame this happens every 1540 frames.
  if (travelled_ >= kBand) {
    travelled_ -= kBand;
    p->localPosition.x -= kBand;
    // Child positions are in the parent's scaled units: at scale 0.5 a child must move 15400 to
    // cover 7700. A scale of 0 counts as 1 to avoid dividing by it.
    for (auto& c : p->children()) c->localPosition.x += kBand / (p->localScale.x != 0 ? p->localScale.x : 1);
  }
  pf::Engine::get().markDirty();
}

void OneLastCheck::Update() {
  if (!poolBGImages) return;
  pf::Vec3 at = object()->position();
  if (at.x > kRightEdge) {
    at.x = kRestartX;
    object()->setPosition(at);
  }
}
