#include "mall/pieces/shelf_piece.h"

#include "platform/core/object.h"
#include "platform/services/log.h"
#include "platform/ui/image.h"

void ShelfPieceBase::onTouch(bool entered, pf::Object&) {
  pf::log::info(entered ? "Trigger Enter Called" : "Trigger Exist Called");
}

// The held highlight is the image of the first child, when there is one.
void ShelfPieceBase::setHighlight(bool on) {
  pf::Object* first = object()->child(0);
  if (!first) return;
  if (auto* img = first->Get<pf::Image>(); img && img->enabled() != on) img->SetEnabled(on);
}

void ShelfPieceBase::onGrab() { setHighlight(true); }

void ShelfPieceBase::onRelease(bool inside, bool cancelled) {
  setHighlight(false);
  if (cancelled) return;  // switched off while held: the controller is busy elsewhere
  if (inside) putInCart();
  showOthers();
}
