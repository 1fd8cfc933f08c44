/*
 * Clones the template into the list with a random picture, checking both first so a refused click
 * adds nothing.
 */
#include "house/testing_list_view.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/ui/image.h"

pf::Object* TEstingListView::Button_Click() {
  pf::Object* tmpl = imagePrefab.get();
  if (!tmpl || sprites.empty()) {
    pf::log::warn("TEstingListView: no template or no pictures; nothing added");
    return nullptr;
  }
  pf::Object* copy = pf::Instantiate(*tmpl);
  if (auto* img = copy->Get<pf::Image>()) {
    img->setSprite(sprites[size_t(pf::Random::Range(0, int(sprites.size())))]);
    img->SetNativeSize();
  }
  if (auto* c = content.get()) copy->SetParent(c, true);
  // Comes after the parenting, so the entry ends at the template's local scale whatever SetParent
  // did to it.
  copy->localScale = tmpl->localScale;
  return copy;
}
