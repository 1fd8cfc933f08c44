// Id pieces: the kind number of a good in cashier mode, on the good lying on the
// weighing machine (where the price tag reads it) and on the tagged good travelling off
// the belt, which tells the controller of its scene when it reaches the belt's end
// (the area tagged "End"). MyID reports to Gameplay, MyIDs to Gameplays.
#pragma once
#include "mall/mall_controller.h"
#include "mall/pieces/piece_support.h"
#include "platform/core/component.h"
#include "platform/physics/physics.h"

class IdPieceBase : public pf::Component {
 public:
  int id = 0;  // the kind of the good it sits on

  void OnTriggerEnter2D(pf::Collider2D& other) override;

 protected:
  IdPieceBase() = default;
  IdPieceBase(const IdPieceBase&) = default;
  virtual void reachedEnd() = 0;
};

template <class Ctrl>
class IdPiece : public IdPieceBase {
 protected:
  IdPiece() = default;
  IdPiece(const IdPiece&) = default;
  void reachedEnd() override {
    if (auto* c = pieces::findController<Ctrl>(typeName())) c->ModeTwo(id);
  }
};

class MyID : public IdPiece<Gameplay> {
  PF_COMPONENT(MyID)
};

class MyIDs : public IdPiece<Gameplays> {
  PF_COMPONENT(MyIDs)
};
