// PopulateScrollView: a pool of copies of one template object, and PooledObject, the
// mark a copy carries to say which pool it came from. No screen of the game places
// them.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class PopulateScrollView;

class PooledObject : public pf::Component {
  PF_COMPONENT(PooledObject)
 public:
  pf::Ref<PopulateScrollView> pool;
};

class PopulateScrollView : public pf::Component {
  PF_COMPONENT(PopulateScrollView)
 public:
  pf::Ref<pf::Object> prefab;  // the template the pool copies

  // An instance out of the pool (or a new copy), detached from any parent and shown;
  // nullptr (logged) without a template.
  pf::Object* GetObject();
  // Takes an instance back under the pool, hidden; one from elsewhere is destroyed.
  void ReturnObject(pf::Object* obj);
  size_t pooled() const { return inactive_.size(); }

 private:
  std::vector<pf::Ref<pf::Object>> inactive_;  // a stack
};
