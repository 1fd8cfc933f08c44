/*
 * Plays the set state at each enabling; without an animator, nothing happens.
 */
#include "mall/pieces/play_on_show.h"

#include "platform/core/object.h"
#include "platform/ui/animator.h"

void PlayOnShow::OnEnable() {
  if (auto* a = object()->Get<pf::Animator>()) a->Play(state);
}
