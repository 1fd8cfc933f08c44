// 2D trigger areas. A contact begins when two switched-on areas of active objects start
// to overlap and ends when they stop, or when one is hidden, switched off or destroyed.
// Steps run on game time, so nothing new is reported while the time scale is 0.
#pragma once
#include <cstdint>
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
  uint32_t touching_ = 0;  // contacts it is in
  bool leaving_ = false;   // hidden, switched off or destroyed since the last delivery
};
using BoxCollider2D = Collider2D;

class PhysicsWorld {
 public:
  void maybeRegister(Component& c);
  // One fixed step: a broad phase (a sweep along x for a few hundred areas, a uniform
  // grid beyond), then enter/exit from the change of overlaps, each list in the order
  // of the areas' creation.
  void step();
  // Delivers the ends of contacts whose areas went away since the last step (every
  // frame, any time scale).
  void endLostContacts();
  // An object left the hierarchy (hidden, moved under a hidden parent, or about to be
  // destroyed): its areas' contacts end at once. The ends are delivered by the next
  // step, endLostContacts() or flushEnded(), while both sides still exist. Costs a walk
  // of the subtree, and nothing when no area is in contact.
  void objectHidden(Object& o);
  // A component was switched on or off or is being destroyed.
  void componentSwitched(Component& c);
  // Delivers the contact ends recorded since the last delivery. The engine calls it at
  // the end of each frame, after destroys, so a destroyed area's partner hears of it.
  void flushEnded();
  // Forgets the areas whose components have been freed. The engine calls it after every
  // destroy, before the next step: the step reads its areas without checking them.
  void dropGone();
  size_t colliderCount() const { return colliders_.size(); }
  size_t contactCount() const { return contacts_.size(); }
  bool touching(const Collider2D& a, const Collider2D& b) const;

 private:
  using Key = std::pair<uint64_t, uint64_t>;  // lower id first
  struct Slot {
    std::weak_ptr<Component> weak;
    Collider2D* raw;  // valid while `weak` has not expired
  };
  struct Contact {
    Key key;
    Slot a, b;
  };
  // A contact that ended, holding both sides (and their objects) until it is delivered.
  struct Ended {
    std::shared_ptr<Component> a, b;
    std::shared_ptr<Object> oa, ob;
  };
  // A live area in this step: its box by edges, flat, and where it sits in colliders_.
  struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  };
  struct Entry {
    Box b;
    uint64_t id;
    uint32_t area;  // index in colliders_
    bool big;       // covers too many grid cells: tested against every entry instead
  };
  // One grid cell an entry covers, with what the pair test needs.
  struct Cell {
    uint64_t key;
    Box b;
    uint32_t entry;
    uint8_t dx, dy;  // how far this cell is from the entry's first (top-left) one
  };
  struct Pair {
    Key key;
    uint32_t i, j;  // entries
  };

  void broadPhase();
  void sweepPairs();
  void gridPairs(double extent);
  // Inline: the pair passes call it for every overlap they find.
  void addPair(uint32_t i, uint32_t j) {
    if (entries_[i].id > entries_[j].id) std::swap(i, j);
    pairs_.push_back({{entries_[i].id, entries_[j].id}, i, j});
  }
  void sortPairs();
  void leave(Collider2D& c);
  void endLeaving();
  void endContact(Contact& c);
  template <class Pred>
  void endContactsWhere(Pred&& pred);
  static void deliver(bool enter, Collider2D& a, Collider2D& b);

  std::vector<Slot> colliders_;
  std::vector<Contact> contacts_;  // sorted by key
  std::vector<Ended> ended_, spareEnded_;
  // Areas marked leaving, kept alive (with their objects) until their contacts are ended.
  std::vector<std::pair<std::shared_ptr<Component>, std::shared_ptr<Object>>> leaving_;
  uint64_t nextId_ = 1;
  // Scratch space kept between steps to avoid allocating every step.
  std::vector<Entry> entries_;
  std::vector<Pair> pairs_, pairsTmp_;
  std::vector<uint32_t> histogram_;
  std::vector<Contact> next_;
  std::vector<Contact> begun_, lost_;
  std::vector<Cell> cells_, bucketed_;  // bucketed_: cells_ grouped by hash bucket
  std::vector<uint32_t> runEnd_;         // end of each bucket's run in bucketed_
  std::vector<uint32_t> big_;
  std::vector<float> left_, top_, bottom_;  // sweepPairs: the sorted boxes' edges, flat
  std::vector<uint32_t> order_, idle_;  // colliders_ indexes, left to right at the last step
};

}  // namespace pf
