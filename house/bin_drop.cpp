/*
 * Restarts two overlapping tween sequences from fixed values on every enable, so replaying never
 * continues from the shrunken, faded end of the last run.
 */
#include "house/bin_drop.h"

#include "platform/tween/tween.h"

void BinDrop::OnEnable() {
  pf::Object* o = object();
  pf::Vec3 at = o->position();
  if (auto* p = piece.get()) {
    pf::Object& po = *p->object();
    pf::tween::Kill(po);
    // Starts fall units from the resting place: with the object at y 500, the piece goes from 360
    // to 500.
    po.setPosition({at.x, at.y - fall, at.z});
    po.localScale = {1, 1, 1};
    p->color.a = 1;
    pf::tween::Move(po, at, kSeconds)->SetEase(pf::Ease::InBack);
    pf::tween::Scale(po, 0.2f, kSeconds);
    pf::tween::Fade(*p, 0, kSeconds)->SetDelay(kSeconds * 0.7f);
  }
  if (auto* p = puff.get()) {
    pf::Object& po = *p->object();
    pf::tween::Kill(po);
    po.localScale = {0.3f, 0.3f, 1};
    p->color.a = 0;
    pf::tween::Scale(po, 1, kSeconds)->SetDelay(kSeconds * 0.8f).SetEase(pf::Ease::OutBounce);
    // Holds a ref, since the image may be gone when the fade completes.
    pf::tween::Fade(*p, 1, kSeconds * 0.3f)->SetDelay(kSeconds * 0.8f).OnComplete([r = p->ref<pf::Image>()] {
      if (auto* img = r.get()) pf::tween::Fade(*img, 0, 0.4f)->SetDelay(0.2f);
    });
  }
}
