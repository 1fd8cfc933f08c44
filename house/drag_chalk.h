// DragChalk: a piece that simply follows the pointer while dragged and has no goal.
// The dress counter's package uses it too. A piece named "Scissor" or "Chalk" also
// plays the AudioSource on its own object while it moves, when the stored "isSoundOn"
// is 1: the sound restarts on every move and stops when the drag ends. Nothing in the
// game stores "isSoundOn", so by default every DragChalk is silent.
//
// Use: add it to an object with an image that takes pointer hits (and, for the sound,
// an AudioSource with its clip). No field needs wiring; the piece stays where it is
// released.
#pragma once
#include "platform/core/component.h"
#include "platform/input/input.h"

class DragChalk : public pf::Component, public pf::DragHandler {
  PF_COMPONENT(DragChalk)
 public:
  void OnDrag(pf::PointerEventData&) override;
  void OnEndDrag(pf::PointerEventData&) override;

  // Whether this piece makes its sound: named "Scissor" or "Chalk", and "isSoundOn" is 1.
  bool sounds() const;
};
