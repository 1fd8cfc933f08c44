/*
 * Compares the two components' objects to choose between destroying the newcomer alone and
 * destroying its whole object.
 */
#include "shell/stand_down.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

void standDown(pf::Component& newcomer, const pf::Component& live, const std::string& why) {
  pf::log::info(why);
  if (live.object() == newcomer.object())
    pf::Engine::get().Destroy(&newcomer);
  else
    pf::Engine::get().Destroy(newcomer.object());
}
