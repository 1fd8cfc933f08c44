// CashCounterTriggerHandler: a drop area of the dress counter. A drawer compartment,
// tagged "Cash", "SilverCoin" or "GoldCoin", takes the money pieces of its own tag:
// the piece shrinks away, the compartment's own copy of it (a hidden child of the
// piece's name) shows, and the counter counts it. Every drop area, the compartments
// and the receipt spike alike, takes the slip, which completes the level.
#pragma once
#include "platform/core/component.h"
#include "platform/physics/physics.h"

class CashCounterTriggerHandler : public pf::Component {
  PF_COMPONENT(CashCounterTriggerHandler)
 public:
  static constexpr float kShrinkSeconds = 1;
  static constexpr const char* kMoneyTags[] = {"Cash", "SilverCoin", "GoldCoin"};

  void OnTriggerEnter2D(pf::Collider2D& other) override;

 private:
  void takeSlip(pf::Object& slip);
  void takeMoney(pf::Object& piece);
};
