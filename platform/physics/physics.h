// 2D trigger areas. A contact begins when two switched-on areas of active objects start
// to overlap and ends when they stop, or when one is hidden, switched off or destroyed.
// Steps run on game time, so nothing new is reported while the time scale is 0.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/types.h"

namespace pf {

class Collider2D : public Component {
  PF_COMPONENT(Collider2D)
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o) : Component(o), size(o.size), offset(o.offset), isTrigger(o.isTrigger) {}
  Vec2 size{0, 0};  // 0: the object's own rectangle
  Vec2 offset{0, 0};
  bool isTrigger = true;
  Rect worldRect() const;
  uint64_t id() const { return id_; }

 private:
  friend class PhysicsWorld;
  uint64_t id_ = 0;
};
using BoxCollider2D = Collider2D;

class PhysicsWorld {
 public:
  void maybeRegister(Component& c);
  // One fixed step: sort-and-sweep on x, then enter/exit from the change of overlaps.
  void step();
  // Ends contacts whose areas went away since the last step (every frame, any scale).
  void endLostContacts();
  void objectHidden(Object&) {}
  void componentSwitched(Component&) {}
  size_t colliderCount() const { return colliders_.size(); }
  size_t contactCount() const { return contacts_.size(); }
  bool touching(const Collider2D& a, const Collider2D& b) const;

 private:
  struct Contact {
    std::weak_ptr<Component> a, b;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  void deliver(bool enter, const std::shared_ptr<Component>& a, const std::shared_ptr<Component>& b);
  std::vector<std::weak_ptr<Component>> colliders_;
  std::map<Key, Contact> contacts_;
  uint64_t nextId_ = 1;
};

}  // namespace pf
