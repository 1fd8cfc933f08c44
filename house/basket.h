// Basket: a garbage-like piece without a drop animation. Dragged (or tapped) into an
// area whose tag contains "Bin", it hides, goes back to where it started and reports a
// picked-up piece to the Room. It grows by 0.2 while held.
#pragma once
#include "house/draggable.h"
#include "platform/physics/physics.h"

class Basket : public house::Draggable {
  PF_COMPONENT(Basket)
 public:
  float MoveSpeed = 1;  // not read

  Basket() = default;
  Basket(const Basket& o) : Draggable(o), MoveSpeed(o.MoveSpeed) {}

  static constexpr float kGrowth = 0.2f;
  void Start() override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;
  pf::Vec3 initialPosition() const { return InitialPosition; }

 protected:
  void pickUp() override;
  void letGo() override;
  pf::Object* tapTarget() override;

 private:
  pf::Vec3 InitialPosition;
  bool hasInitial_ = false;
};
