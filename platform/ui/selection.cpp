/*
 * Holds one selected object for the whole program as a Ref; setting null empties it.
 */
#include "platform/ui/selection.h"

namespace pf {

namespace {
Ref<Object>& selected() {
  static Ref<Object> s;
  return s;
}
}  // namespace

Object* EventSystem::currentSelectedGameObject() { return selected().get(); }

void EventSystem::SetSelectedGameObject(Object* o) { selected() = o ? o->ref() : Ref<Object>(); }

}  // namespace pf
