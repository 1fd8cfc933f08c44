#include "mall/pieces/counter_piece.h"

#include "platform/core/engine.h"

// Held goods are drawn above the other till slots they pass over: the picture and
// then the piece move to the end of their siblings.
void CounterPieceBase::onGrab() {
  if (pf::Object* item = collected(); item && item->parent() == object()->parent()) item->SetAsLastSibling();
  object()->SetAsLastSibling();
}

void CounterPieceBase::onMoved() {
  if (pf::Object* item = collected()) item->setPosition(object()->position());
}

void CounterPieceBase::onRelease(bool inside, bool cancelled) {
  if (pf::Object* item = collected()) {
    if (item->parent() == object()->parent())
      item->localPosition = object()->localPosition;
    else
      item->setPosition(object()->position());
  }
  if (inside && !cancelled) checkout();
}
