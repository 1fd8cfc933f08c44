// The pieces a child moves in cashier mode. Both return to where each drag began (an
// arrival animation may have moved the good since the last one) and follow the pointer;
// a tap sends them gliding onto the area they would be dropped on.
//   - Cashier pieces (DragMode2 / DragMode2s) on the goods: the good arriving at the
//     weighing machine ("Machine"), the good waiting beside the till ("Checkout") and
//     the good lying at the till, which goes into the bag ("Bag").
//   - The price-tag piece (DragCard / DragCards) on the printed tag, dropped on the good
//     lying on the machine (tagged "Item", with an id piece saying its kind).
// DragMode2 and DragCard report to Gameplay, their "s" twins to Gameplays.
#pragma once
#include <string>

#include "mall/mall_controller.h"
#include "mall/pieces/drag_piece.h"
#include "mall/pieces/id_piece.h"
#include "mall/pieces/piece_support.h"

// What the two families share: the last drop area touched, and a drag that stops the
// good's own animation (so that it no longer pulls the good back along its path).
class CashierDragBase : public DragPiece {
 public:
  std::string categroy;  // tag of the drop area touched last

 protected:
  CashierDragBase() = default;
  CashierDragBase(const CashierDragBase&) = default;

  std::string dropTag() const override { return categroy; }
  bool returnsToDragStart() const override { return true; }
  // Every object but the one named "PriceTag" stops its animation at the first move.
  void whileHeld() override;
};

class CashierPieceBase : public CashierDragBase {
 public:
  // The drop areas, in the order a contact is matched against them.
  static constexpr const char* kAreas[] = {"Machine", "Checkout", "Bag"};

 protected:
  CashierPieceBase() = default;
  CashierPieceBase(const CashierPieceBase&) = default;

  bool takesDropOn(const pf::Object& area) const override;
  // A held good is drawn over everything of its panel (the bag's front included).
  void onGrab() override;
  void onTouch(bool entered, pf::Object& area) override;
  // The first shown drop area whose trigger area is switched on.
  pf::Object* tapTarget() const override;
  void onTapArrived(pf::Object& area) override { categroy = area.tag; }
  void onRelease(bool inside, bool cancelled) override;

  virtual void toMachine() = 0;
  virtual void toTill() = 0;
  virtual void toBag() = 0;
};

template <class Ctrl>
class CashierPiece : public CashierPieceBase {
 protected:
  CashierPiece() = default;
  CashierPiece(const CashierPiece&) = default;
  void toMachine() override {
    if (auto* c = ctrl()) c->MachineIems(index);
  }
  void toTill() override {
    if (auto* c = ctrl()) c->CheckoutItems(index);
  }
  void toBag() override {
    if (auto* c = ctrl()) c->ShoppingBag(index);
  }

 private:
  Ctrl* ctrl() const { return pieces::findController<Ctrl>(typeName()); }
};

class DragMode2 : public CashierPiece<Gameplay> {
  PF_COMPONENT(DragMode2)
};

class DragMode2s : public CashierPiece<Gameplays> {
  PF_COMPONENT(DragMode2s)
};

// `index` is the id of the good touched last.
class PriceTagPieceBase : public CashierDragBase {
 public:
  // The tag's two faces are the images of its first two children.
  static void showFace(pf::Object& tag, bool printed);

 protected:
  PriceTagPieceBase() = default;
  PriceTagPieceBase(const PriceTagPieceBase&) = default;

  std::string dropTag() const override { return "Item"; }
  void onGrab() override;
  void onTouch(bool entered, pf::Object& area) override;
  void onTapArrived(pf::Object& area) override;
  void onRelease(bool inside, bool cancelled) override;

  // The kind on the id piece of `good`, or -1 when it has none.
  virtual int idOf(const pf::Object& good) const = 0;
  virtual void stick() = 0;

 private:
  bool namedPriceTag() const;
  void touchGood(pf::Object& good);
};

template <class Ctrl, class Id>
class PriceTagPiece : public PriceTagPieceBase {
 protected:
  PriceTagPiece() = default;
  PriceTagPiece(const PriceTagPiece&) = default;
  int idOf(const pf::Object& good) const override {
    const Id* id = good.Get<Id>();
    return id ? id->id : -1;
  }
  void stick() override {
    if (auto* c = pieces::findController<Ctrl>(typeName())) c->ActivateTagged(index);
  }
};

class DragCard : public PriceTagPiece<Gameplay, MyID> {
  PF_COMPONENT(DragCard)
};

class DragCards : public PriceTagPiece<Gameplays, MyIDs> {
  PF_COMPONENT(DragCards)
};
