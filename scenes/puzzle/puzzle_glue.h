// Small pieces of scene glue of the puzzle's two scenes: what the scene setup needs
// between the logic's components and the screen, none of it a class of the design.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

class LevelSelectionManager;

namespace scenes::puzzle {

// Loads a scene through the choice screen's manager as soon as its object is shown
// (the choice screen's `gamePlay`, shown 2 s after a puzzle is chosen).
class LoadSceneOnEnable : public pf::Component {
  PF_COMPONENT(LoadSceneOnEnable)
 public:
  pf::Ref<LevelSelectionManager> manager;
  std::string scene;
  void OnEnable() override;
};

// A piece tray's container: each copy made inside it takes the next free cell of a
// fixed grid (left to right from the top) when it is built. Cells are never handed out
// again, so a piece that leaves the tray moves no other.
class TrayGrid : public pf::Component {
  PF_COMPONENT(TrayGrid)
 public:
  int columns = 1, rows = 1;
  pf::Vec2 cell{100, 100};  // design px
  // Local position (to the container's centre) of the next cell; past the last one the
  // grid starts over.
  pf::Vec3 nextCell();
  int handedOut() const { return next_; }

 private:
  int next_ = 0;
};

// Shows `mark` while its own object is shown: the marker of the size tab whose list is
// on show.
class ShownMark : public pf::Component {
  PF_COMPONENT(ShownMark)
 public:
  pf::Ref<pf::Object> mark;
  void OnEnable() override;
  void OnDisable() override;
};

// Brings a grabbed puzzle piece in front of the other pieces of its tray, while it can
// still be dragged.
class PieceToFront : public pf::Component, public pf::DragHandler {
  PF_COMPONENT(PieceToFront)
 public:
  void OnBeginDrag(pf::PointerEventData&) override;
};

}  // namespace scenes::puzzle
