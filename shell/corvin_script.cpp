/*
 * Plays the referenced burst at scene start; an empty reference or a missing burst only logs a
 * warning.
 */
#include "shell/corvin_script.h"

#include "platform/services/log.h"
#include "platform/ui/particles.h"

void CorvinScript::Start() {
  pf::Object* o = particle.get();
  pf::ParticleBurst* fx = o ? o->Get<pf::ParticleBurst>() : nullptr;
  if (!fx) {
    pf::log::warn("CorvinScript: no particle effect to start");
    return;
  }
  fx->Play();
}
