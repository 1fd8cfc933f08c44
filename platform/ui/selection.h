// The UI element the event system holds as selected: the last button pressed. A
// handler that serves several buttons asks it which one was pressed. It reads as
// nothing once that button is gone, and a caller may clear it.
#pragma once
#include "platform/core/object.h"

namespace pf {

struct EventSystem {
  static Object* currentSelectedGameObject();
  static void SetSelectedGameObject(Object* o);
};

}  // namespace pf
