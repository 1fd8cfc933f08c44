// Shelf pieces: the goods on a shop shelf that a child drags (or taps) into the cart.
// While one is held the other goods of its shelf go away and a highlight shows; dropped
// on the cart it jumps back to its place and the controller of its scene takes a copy.
// DragAndDrop reports to Gameplay (first mall scene), DragAndDrops to Gameplays.
#pragma once
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/drag_piece.h"
#include "mall/pieces/piece_support.h"

class ShelfPieceBase : public DragPiece {
 public:
  // "Candy", "Grocery", or (second scene) "Shoe".
  std::string category = "Candy";

 protected:
  ShelfPieceBase() = default;
  ShelfPieceBase(const ShelfPieceBase&) = default;

  std::string dropTag() const override { return "Cart"; }
  void onTouch(bool entered, pf::Object& area) override;
  void onGrab() override;
  void onRelease(bool inside, bool cancelled) override;
  void whileHeld() override { hideOthers(); }

  // The controller calls of the category, each on the controller of the scene.
  virtual void hideOthers() = 0;
  virtual void showOthers() = 0;
  virtual void putInCart() = 0;

 private:
  void setHighlight(bool on);
};

template <class Ctrl>
class ShelfPiece : public ShelfPieceBase {
 protected:
  ShelfPiece() = default;
  ShelfPiece(const ShelfPiece&) = default;

  void hideOthers() override {
    if (category == "Candy") {
      if (auto* c = ctrl()) c->DeactivateCandies(index);
    } else if (category == "Grocery") {
      if (auto* c = ctrl()) c->DeactivateGroceryItems(index);
    }
  }
  void showOthers() override {
    if (category == "Candy") {
      if (auto* c = ctrl()) c->ActivateCandies(index);
    } else if (category == "Grocery") {
      if (auto* c = ctrl()) c->ActivateGroceryItems(index);
    }
  }
  void putInCart() override {
    if (category == "Candy") {
      if (auto* c = ctrl()) c->GetCandy(index);
    } else if (category == "Grocery") {
      if (auto* c = ctrl()) c->GetGrocery(index);
    } else if (category == "Shoe") {
      if (auto* c = ctrl()) c->GetShoe(index);
    }
  }

 private:
  Ctrl* ctrl() const { return pieces::findController<Ctrl>(typeName()); }
};

class DragAndDrop : public ShelfPiece<Gameplay> {
  PF_COMPONENT(DragAndDrop)
};

class DragAndDrops : public ShelfPiece<Gameplays> {
  PF_COMPONENT(DragAndDrops)
};
