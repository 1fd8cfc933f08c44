// Counter pieces: the goods waiting in the till slots. A child drags (or taps) each one
// onto the counter; the till slot's picture travels with the piece, and a drop on the
// counter asks the controller of the scene to check the good out. The candy variants
// call CandyCheckout, the grocery ones Checkout; the "s" twins report to Gameplays.
#pragma once
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/drag_piece.h"
#include "mall/pieces/piece_support.h"
#include "platform/core/object.h"

class CounterPieceBase : public DragPiece {
 public:
  // Tag of the counter's trigger area that this piece reacts to.
  std::string categroy = "Counter";

 protected:
  CounterPieceBase() = default;
  CounterPieceBase(const CounterPieceBase&) = default;

  std::string dropTag() const override { return categroy; }
  void onGrab() override;
  void onMoved() override;
  void onRelease(bool inside, bool cancelled) override;

  virtual pf::Object* collected() const = 0;  // the till slot's picture
  virtual void checkout() = 0;
};

// The field that names the till slot's picture differs by store.
struct CandyCounterFields {
  pf::Ref<pf::Object> candyCollectedItem;
  pf::Object* collectedItem() const { return candyCollectedItem.get(); }
  template <class Ctrl>
  static void checkout(Ctrl& c, int own) { c.CandyCheckout(own, own); }
};
struct GroceryCounterFields {
  pf::Ref<pf::Object> groceryCollectedItem;
  pf::Object* collectedItem() const { return groceryCollectedItem.get(); }
  template <class Ctrl>
  static void checkout(Ctrl& c, int own) { c.Checkout(own, own); }
};

template <class Ctrl, class Fields>
class CounterPiece : public CounterPieceBase, public Fields {
 protected:
  CounterPiece() = default;
  CounterPiece(const CounterPiece&) = default;

  pf::Object* collected() const override { return this->collectedItem(); }
  void checkout() override {
    if (auto* c = pieces::findController<Ctrl>(typeName())) Fields::checkout(*c, index);
  }
};

class DragToCandyCounter : public CounterPiece<Gameplay, CandyCounterFields> {
  PF_COMPONENT(DragToCandyCounter)
};

class DragToCandyCounters : public CounterPiece<Gameplays, CandyCounterFields> {
  PF_COMPONENT(DragToCandyCounters)
};

class DragToCounter : public CounterPiece<Gameplay, GroceryCounterFields> {
  PF_COMPONENT(DragToCounter)
};

class DragToCounters : public CounterPiece<Gameplays, GroceryCounterFields> {
  PF_COMPONENT(DragToCounters)
};
