// The money pieces of the dress counter. PutCoins: a banknote or coin the child drags
// into its drawer compartment; let go anywhere else, it glides back to where its drag
// began, by a growing share of the remaining way each frame for 3 s. A tap sends it
// along the way a drop takes, onto its compartment (house::Draggable). PutBack glides
// back the same way but takes no drags; it is placed and released by whoever uses it.
#pragma once
#include "house/draggable.h"
#include "platform/core/types.h"
#include "platform/ui/image.h"

namespace dresscounter {
// One frame of a released piece's way home: while `timer` (already advanced) is under
// `window`, the local position moves the share timer / window of what remains towards
// `start`. True when it is there (within 0.00001).
bool glideHome(pf::Object& piece, pf::Vec3 start, float timer, float window);
}  // namespace dresscounter

class PutCoins : public house::Draggable {
  PF_COMPONENT(PutCoins)
 public:
  pf::Vec3 StartPos;       // local position to glide back to
  bool isReleased = false;  // let go and gliding back
  float timer = 0;          // seconds since the release
  float actualTimer = 3;    // glide-back window
  int index = 0;            // place among its siblings before the drag
  pf::Ref<pf::Image> image;

  PutCoins() = default;
  PutCoins(const PutCoins& o)
      : Draggable(o), StartPos(o.StartPos), actualTimer(o.actualTimer), index(o.index) {}

  void Start() override;
  void Update() override;

 protected:
  void pickUp() override;
  // Dropped, or a tap's glide ended and nothing took it: it glides home.
  void letGo() override;
  // The shown compartment of the piece's own kind (same tag).
  pf::Object* tapTarget() override;
};

class PutBack : public pf::Component, public pf::DragHandler {
  PF_COMPONENT(PutBack)
 public:
  pf::Vec3 StartPos;
  bool isReleased = false;
  float timer = 0;
  float actualTimer = 3;
  int index = 0;
  pf::Ref<pf::Image> image;

  void Start() override;
  void Update() override;
  // Drags do nothing: the piece is not the child's to move.
  void OnBeginDrag(pf::PointerEventData&) override {}
  void OnDrag(pf::PointerEventData&) override {}
  void OnEndDrag(pf::PointerEventData&) override {}
};
