/*
 * Keeps transforms, active flags and parent links of the scene tree consistent. World values are
 * composed from the root down by worldUnder(), and setPosition() undoes the same steps. The list
 * an object sits in owns it, while parent_ is a plain back pointer, so a move has to update both.
 * Changes of the own flag or the parent pass through refreshActive(), and the engine hears of an
 * activation only for live objects whose hierarchy state really changed.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace pf {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

// With y down a positive angle turns clockwise on screen: (10, 0) by 90 degrees gives (0, 10), up
// to rounding.
Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Position, scale and rotation on the canvas, composed in one walk up the parents (the
// separate accessors would each walk the chain again, at every level).
using WorldTransform = Object::World;

WorldTransform worldOf(const Object& o) {
  if (!o.parent()) return {o.localPosition, o.localScale, o.localRotation};
  return o.worldUnder(worldOf(*o.parent()));
}
}  // namespace

Object::Object(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}
Object::~Object() = default;

Vec3 Object::position() const { return parent_ ? worldOf(*this).pos : localPosition; }

void Object::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  WorldTransform pw = worldOf(*parent_);
  Vec3 pp = pw.pos;
  Vec3 ps = pw.scale;
  Vec2 d = rotate({world.x - pp.x, world.y - pp.y}, -pw.rot);
  // Undoes worldUnder() in reverse: offset, rotation, then scale. Under an unrotated parent at x
  // 100 with scale 2, world x 140 becomes local 20. A zero scale cannot be inverted, so that axis
  // gets 0; z is offset only.
  localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, world.z - pp.z};
  if (Engine::exists()) Engine::get().markDirty();
}

Vec3 Object::lossyScale() const {
  if (!parent_) return localScale;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

float Object::worldRotation() const { return parent_ ? parent_->worldRotation() + localRotation : localRotation; }

Object::World Object::world() const { return worldOf(*this); }

Object::World Object::worldUnder(const World& p) const {
  // Scaled before rotated, as the parent's scale runs along its own axes. Parent at (100, 50),
  // scale 2, rotation 90: local (10, 0) becomes (20, 0), then (0, 20), so world (100, 70).
  Vec2 local = rotate({localPosition.x * p.scale.x, localPosition.y * p.scale.y}, p.rot);
  return {{p.pos.x + local.x, p.pos.y + local.y, p.pos.z + localPosition.z},
          {p.scale.x * localScale.x, p.scale.y * localScale.y, p.scale.z * localScale.z},
          p.rot + localRotation};
}

Rect Object::worldRect() const { return rectIn(worldOf(*this)); }

Rect Object::rectIn(const World& t) const {
  Vec3 p = t.pos, s = t.scale;
  // A negative scale mirrors the object but must not give a negative width: size 100 at scale -2
  // is 200 wide.
  float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

void Object::refreshActive() {
  bool now = active_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the children's flags still hold
  // Stored before the recursion, because the children read it through parent_.
  activeInHierarchy_ = now;
  for (auto& c : children_) c->refreshActive();
}

void Object::SetActive(bool on) {
  if (active_ == on) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = on;
  refreshActive();
  if (!Engine::exists()) return;
  Engine& e = Engine::get();
  e.markDirty();
  // Under a hidden parent the hierarchy state stays false either way, so only the own flag is kept
  // for later.
  if (!live_ || !parentActive) return;
  if (on)
    e.objectActivated(*this);
  else
    e.objectDeactivated(*this);
}

void Object::detachFromParent() {
  // Leaving the list may drop the last owning reference; this one keeps the object alive until the
  // end of the function.
  auto self = shared_from_this();
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  parent_ = nullptr;
  refreshActive();
}

void Object::SetParent(Object* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  for (Object* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  // Read before detaching, while the old parent still counts. Only the position can be kept; scale
  // and rotation become relative to the new parent.
  Vec3 world = position();
  bool wasActive = activeInHierarchy();
  auto self = shared_from_this();
  detachFromParent();
  if (p) {
    parent_ = p;
    scene_ = p->scene_;
    p->children_.push_back(self);
  } else {
    scene_->roots_.push_back(self);
  }
  refreshActive();
  if (worldPositionStays) setPosition(world);
  if (Engine::exists() && live_) {
    Engine& e = Engine::get();
    e.markDirty();
    // Compared with the state before the move, because the flag may flip briefly while the object
    // has no parent.
    bool nowActive = activeInHierarchy();
    if (nowActive && !wasActive) e.objectActivated(*this);
    if (!nowActive && wasActive) e.objectDeactivated(*this);
  }
}

int Object::siblingIndex() const {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void Object::SetSiblingIndex(int i) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = siblingIndex();
  if (cur < 0) return;
  auto self = list[cur];
  list.erase(list.begin() + cur);
  // The list is one shorter after the erase, so its size means the end: with three siblings, a
  // huge index clamps to 2.
  i = std::clamp(i, 0, int(list.size()));
  list.insert(list.begin() + i, self);
  if (Engine::exists()) Engine::get().markDirty();
}

Object* Object::FindChild(const std::string& n) const {
  // Each child's subtree is searched before the next child, so a grandchild under the first child
  // wins over a second child of that name.
  for (auto& c : children_) {
    if (c->name == n) return c.get();
    if (auto* d = c->FindChild(n)) return d;
  }
  return nullptr;
}

void Object::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  // Set before the engine is told, since the scheduler takes this handle as the owner of sequences
  // and calls.
  c->self_ = c;
  components_.push_back(c);
  if (Engine::exists()) Engine::get().componentAttached(*c);
}

}  // namespace pf
