/*
 * Moves the piece to the pointer on each drag event and drives its optional sound.
 */
#include "house/drag_chalk.h"

#include "house/house_support.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "shell/pref_keys.h"

bool DragChalk::sounds() const {
  const std::string& n = object()->name;
  // The name must match exactly, and the stored setting is read only for those two names.
  return (n == "Scissor" || n == "Chalk") && PrefKeys::getInt(PrefKeys::IsSoundOn) == 1;
}

void DragChalk::OnDrag(pf::PointerEventData&) {
  object()->setPosition(house::pointerWorld());
  if (sounds())
    if (auto* a = object()->Get<pf::AudioSource>()) a->Play();
}

void DragChalk::OnEndDrag(pf::PointerEventData&) {
  if (sounds())
    if (auto* a = object()->Get<pf::AudioSource>()) a->Stop();
}
