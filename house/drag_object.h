// DragObject: a draggable of a room - a garbage piece (to the bin), the brush (over
// the cracks), a decoration item (onto its silhouette) or the paint (onto the wall).
// It reacts to the trigger contacts its type cares about and reports to the Room.
#pragma once
#include <vector>

#include "house/draggable.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"

class DragObject : public house::Draggable {
  PF_COMPONENT(DragObject)
 public:
  enum Type { kGarbage = 1, kBrush = 2, kDecoration = 3, kPaint = 4 };

  pf::Ref<pf::Object> Canvas;  // new parent of a decoration item once it is dragged
  int ObjectType = kGarbage;
  pf::Ref<pf::Object> GarbageAnim;       // the bin's drop animation
  pf::Ref<pf::Image> GarbageAnimSprite;  // the picture inside it
  std::vector<int> BrushCount;           // strokes still needed, "Crack1".."Crack4"

  DragObject() = default;
  DragObject(const DragObject& o)
      : Draggable(o), Canvas(o.Canvas), ObjectType(o.ObjectType), GarbageAnim(o.GarbageAnim),
        GarbageAnimSprite(o.GarbageAnimSprite), BrushCount(o.BrushCount) {}

  void Start() override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;

  // One brush stroke on a crack; true when it finishes the crack.
  bool CrackFixing(pf::Object& crack);
  float sizeIncrement() const { return SizeIncrement; }
  pf::Vec3 initialPosition() const { return InitialPosition; }

 protected:
  void pickUp() override;
  void letGo() override;
  pf::Object* tapTarget() override;
  void afterGlide() override;

 private:
  void takeInitial();
  void putBack();

  pf::Vec3 InitialPosition;
  float SizeIncrement = 0.2f;
  bool hasInitial_ = false;
};
