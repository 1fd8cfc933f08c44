/*
 * One trigger callback passes an entering object through three filters, its tag, the open bill and
 * the copies already counted, before it advances the shared counter.
 */
#include "mall/pieces/bill_area.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/services/log.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"

void BillAreaBase::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o || o->tag != copyTag()) return;
  if (billOpen()) {
    pf::log::info(o->name + " reached the bill area after the bill opened; not counted");
    return;
  }
  counted_.erase(std::remove_if(counted_.begin(), counted_.end(), [](auto& w) { return w.expired(); }),
                 counted_.end());
  for (auto& w : counted_)
    if (w.lock().get() == o) {
      pf::log::info(o->name + " came back into the bill area; counted once already");
      return;
    }
  counted_.push_back(o->weak_from_this());

  AudioManager::stopIn(Constants::MACHINE_SOUND);
  int& n = counter();
  ++n;
  if (copyTag() == std::string("CItem")) pf::log::info(std::to_string(n));
  if (logsCandyCount()) pf::log::info("Candy Count:" + std::to_string(n));
  // With billAt() at 5, the fifth copy opens the bill and the reset makes the next copy 1;
  // counted_ is kept, so earlier copies stay excluded.
  if (n == billAt()) {
    openBill();
    n = 0;
  }
}
