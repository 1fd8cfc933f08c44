#include "house/populate_scroll_view.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

pf::Object* PopulateScrollView::GetObject() {
  pf::Object* obj = nullptr;
  while (!obj && !inactive_.empty()) {
    obj = inactive_.back().get();  // one destroyed while pooled is skipped
    inactive_.pop_back();
  }
  if (!obj) {
    pf::Object* tmpl = prefab.get();
    if (!tmpl) {
      pf::log::warn("PopulateScrollView: no template to copy");
      return nullptr;
    }
    obj = pf::Instantiate(*tmpl);
    obj->Add<PooledObject>().pool = ref<PopulateScrollView>();
  }
  obj->SetParent(nullptr, true);
  obj->SetActive(true);
  return obj;
}

void PopulateScrollView::ReturnObject(pf::Object* obj) {
  if (!obj) return;
  auto* mark = obj->Get<PooledObject>();
  if (mark && mark->pool.get() == this) {
    obj->SetParent(object(), true);
    obj->SetActive(false);
    inactive_.push_back(obj->ref());
    return;
  }
  pf::log::warn(obj->name + " was returned to a pool it wasn't spawned from! Destroying.");
  pf::Destroy(obj);
}
