/*
 * Ties the tool sounds to the drag hooks: onMove plays and onLetGo stops whatever sound() names.
 * Each asks anew, so the object's name must stay the same during a drag.
 */
#include "garage/drag_objects.h"

#include <sstream>

#include "garage/garage_support.h"
#include "platform/services/log.h"

std::string DragObjects::sound() const {
  // Without an image, the component's own object gives the name.
  pf::Object* o = image ? image->object() : object();
  if (!o) return {};
  if (o->name == "Soap") return "Soap";
  if (o->name == "Brush") return "Brush";
  return {};
}

void DragObjects::onGrab(bool tookStart) {
  if (!tookStart) return;
  std::ostringstream msg;
  msg << "Start Pos: (" << startPos.x << ", " << startPos.y << ", " << startPos.z << ")";
  pf::log::info(msg.str());
}

void DragObjects::onMove() {
  if (auto s = sound(); !s.empty()) garage::play(s);
}

void DragObjects::onLetGo() {
  if (auto s = sound(); !s.empty()) garage::stop(s);
}
