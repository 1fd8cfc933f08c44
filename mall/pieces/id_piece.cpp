/*
 * Turns a trigger contact with an area tagged "End" into reachedEnd.
 */
#include "mall/pieces/id_piece.h"

#include "platform/core/object.h"

void IdPieceBase::OnTriggerEnter2D(pf::Collider2D& other) {
  if (pf::Object* o = other.object(); o && o->tag == "End") reachedEnd();
}
