#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/object.h"

namespace pf {

Rect Collider2D::worldRect() const {
  Object* o = object();
  if (!o) return {};
  Vec3 p = o->position();
  Vec3 s = o->lossyScale();
  Vec2 sz = (size.x > 0 || size.y > 0) ? size : o->size;
  float w = std::abs(sz.x * s.x), h = std::abs(sz.y * s.y);
  float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
  return {cx - w / 2, cy - h / 2, w, h};
}

namespace {
bool live(const Component& c) { return c.enabled() && c.isActiveAndEnabled(); }
}  // namespace

void PhysicsWorld::maybeRegister(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) {
    col->id_ = nextId_++;
    colliders_.push_back(col->ref<Component>().weak());
  }
}

void PhysicsWorld::deliver(bool enter, const std::shared_ptr<Component>& a, const std::shared_ptr<Component>& b) {
  auto* ca = static_cast<Collider2D*>(a.get());
  auto* cb = static_cast<Collider2D*>(b.get());
  auto send = [enter](Collider2D& self, Collider2D& other) {
    Object* o = self.object();
    if (!o || o->destroyed()) return;
    auto comps = o->components();  // handlers may add or remove components
    for (auto& c : comps) {
      if (enter)
        c->OnTriggerEnter2D(other);
      else
        c->OnTriggerExit2D(other);
    }
  };
  send(*ca, *cb);
  send(*cb, *ca);
}

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
  Key k = a.id_ < b.id_ ? Key{a.id_, b.id_} : Key{b.id_, a.id_};
  return contacts_.count(k) > 0;
}

void PhysicsWorld::step() {
  struct Entry {
    Rect r;
    std::shared_ptr<Component> c;
    uint64_t id;
  };
  std::vector<Entry> live_;
  live_.reserve(colliders_.size());
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [](const std::weak_ptr<Component>& w) { return w.expired(); }),
                   colliders_.end());
  for (auto& w : colliders_) {
    auto c = w.lock();
    if (!c || !live(*c)) continue;
    auto* col = static_cast<Collider2D*>(c.get());
    live_.push_back({col->worldRect(), c, col->id_});
  }
  std::sort(live_.begin(), live_.end(), [](const Entry& a, const Entry& b) { return a.r.x < b.r.x; });

  std::map<Key, Contact> now;
  std::vector<size_t> active;
  for (size_t i = 0; i < live_.size(); ++i) {
    const Rect& ri = live_[i].r;
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](size_t j) { return live_[j].r.x + live_[j].r.w < ri.x; }),
                 active.end());
    for (size_t j : active) {
      const Rect& rj = live_[j].r;
      if (rj.y <= ri.y + ri.h && ri.y <= rj.y + rj.h) {
        uint64_t a = live_[i].id, b = live_[j].id;
        Key k = a < b ? Key{a, b} : Key{b, a};
        now[k] = a < b ? Contact{live_[i].c, live_[j].c} : Contact{live_[j].c, live_[i].c};
      }
    }
    active.push_back(i);
  }

  std::vector<Contact> ended, begun;
  for (auto& [k, c] : contacts_)
    if (!now.count(k)) ended.push_back(c);
  for (auto& [k, c] : now)
    if (!contacts_.count(k)) begun.push_back(c);
  contacts_ = std::move(now);
  for (auto& c : ended) {
    auto a = c.a.lock(), b = c.b.lock();
    if (a && b) deliver(false, a, b);
  }
  for (auto& c : begun) {
    auto a = c.a.lock(), b = c.b.lock();
    if (a && b) deliver(true, a, b);
  }
}

void PhysicsWorld::endLostContacts() {
  std::vector<Contact> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    auto a = it->second.a.lock(), b = it->second.b.lock();
    if (!a || !b || !live(*a) || !live(*b)) {
      ended.push_back(it->second);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& c : ended) {
    auto a = c.a.lock(), b = c.b.lock();
    if (a && b) deliver(false, a, b);
  }
}

}  // namespace pf
