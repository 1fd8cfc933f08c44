// Sorting pieces: the goods of the quick mart. An expired good goes into the bin
// (an area tagged "Bin"), a fresh good onto its own place on the shelf (an area tagged
// with its `category`). While one is held its wobble stops; dropped, it jumps back to
// where the scene started it. DragToBin reports each drop to Gameplay (Dump on the bin,
// which wins when it touches both, Placement on its place) and hides the other goods
// while held; its twin DragToBins, for the second mall scene, reports nothing and stays
// where it was dropped on its place.
#pragma once
#include <string>

#include "mall/pieces/drag_piece.h"

class SortingPieceBase : public DragPiece {
 public:
  // Tag of the place this good belongs on (fresh goods); empty: it has no place, and no
  // area matches it.
  std::string category;

  bool touchesBin() const { return bin_; }
  bool touchesPlace() const { return place_; }

 protected:
  SortingPieceBase() = default;
  SortingPieceBase(const SortingPieceBase&) = default;

  std::string dropTag() const override { return "Bin"; }
  // The bin, and the good's own place.
  bool takesDropOn(const pf::Object& area) const override;
  void onTouch(bool entered, pf::Object& area) override;
  // A tap sends an expired good to the bin and a fresh one to its place.
  pf::Object* tapTarget() const override;
  void onTapArrived(pf::Object& area) override { onTouch(true, area); }
  void onGrab() override;
  void onRelease(bool inside, bool cancelled) override;

  // What the twin does with a drop: a drop on the bin, one on the good's place, and
  // the other goods hidden while it is held and shown again after the drop.
  virtual void dump() {}
  virtual void placement() {}
  virtual void afterDrop() {}

  bool bin_ = false;  // touches the bin
  bool place_ = false;   // touches its own place

 private:
  bool isPlace(const pf::Object& area) const;
  void setWobble(bool on);
};

class DragToBin : public SortingPieceBase {
  PF_COMPONENT(DragToBin)

 protected:
  void whileHeld() override;
  void dump() override;
  void placement() override;
  void afterDrop() override;
};

class DragToBins : public SortingPieceBase {
  PF_COMPONENT(DragToBins)

 protected:
  // Dropped on its place (and not on the bin), it stays where it was let go.
  bool goesBack(bool /*inside*/) const override { return bin_ || !place_; }
};
