// TriggerHandler: sits on a puzzle slot ("Puzzle" + k) and takes the piece of the same
// name the moment the two touch, before the child lets go: the piece can no longer be
// dragged and disappears, the slot shows its picture where the piece was, sparkles and
// snaps, and glides back into place in 1 s; a frame later the board hears of it.
//
// Only a real piece is taken (an object of the slot's name that carries DragObject2 and
// can still be dragged), and a slot takes one piece: other contacts do nothing.
#pragma once
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/physics/physics.h"

class TriggerHandler : public pf::Component {
  PF_COMPONENT(TriggerHandler)
 public:
  static inline const std::string kParticles = "UIParticleEffect3";
  static constexpr float kGlideSeconds = 1;

  void OnTriggerEnter2D(pf::Collider2D& other) override;
  // Reports the piece to the board on the frame after its glide ended.
  pf::Task waitAndDo(pf::Ref<pf::Object> piece);

  bool filled() const { return filled_; }

 private:
  bool filled_ = false;
};
