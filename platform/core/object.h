// Object: a node of the scene tree. It has a name, a tag, a shown/hidden flag, a
// transform relative to its parent (design pixels, y down), a rectangle size and
// components. It is active in the hierarchy only if it and all its ancestors are shown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/types.h"

namespace pf {

class Scene;

class Object : public std::enable_shared_from_this<Object> {
 public:
  // Transform. Position is the centre of the object's rectangle. Declared first, next
  // to the parent and the flags: the per-frame passes (updates, tweens, trigger areas)
  // read them together, and so touch one or two cache lines of an object, not four.
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z, clockwise on screen
  Vec2 size{100, 100};       // rectangle before scaling

 private:
  Object* parent_ = nullptr;
  bool active_ = true;
  // active_ && !destroyed_ && the parent's flag: read on every update, area and finder
  // visit, so it is kept up to date instead of walking the parents each time.
  bool activeInHierarchy_ = true;
  bool live_ = false;  // lifecycle running (false while a scene or copy is being built)
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  bool persistent_ = false;  // survives scene loads

 public:
  Object(std::string name, Scene* scene);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 lossyScale() const;
  float worldRotation() const;
  // Bounding rectangle on the design canvas (rotation ignored).
  Rect worldRect() const;
  // Position, scale and rotation on the canvas together, as position(), lossyScale()
  // and worldRotation() give them, in one walk up the parents.
  struct World {
    Vec3 pos, scale;
    float rot;
  };
  World world() const;
  // This object's World from its parent's (`parentWorld` = parent()->world()), for
  // callers that place many siblings at once: world() == worldUnder(parent()->world()).
  World worldUnder(const World& parentWorld) const;
  // worldRect() for a given World of this object.
  Rect rectIn(const World& w) const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Object* parent() const { return parent_; }
  // Moves this object under `p` (nullptr: a root of its scene).
  void SetParent(Object* p, bool worldPositionStays = false);
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int siblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // First descendant (depth first) with the name; inactive ones included.
  Object* FindChild(const std::string& childName) const;

  Scene* scene() const { return scene_; }
  bool destroyed() const { return destroyed_; }
  bool pendingDestroy() const { return pendingDestroy_; }
  Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

  template <class T, class... A>
  T& Add(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T& r = *c;
    attach(c);
    return r;
  }
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  Ref<T> GetRef() const {
    for (auto& c : components_)
      if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->destroyed_) return Ref<T>(t);
    return {};
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, this object included.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetAll<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetAllInChildren<T>(out, includeInactive);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  void attach(std::shared_ptr<Component> c);
  void detachFromParent();
  // Recomputes the cached hierarchy flag from the own flag and the parent's, and passes
  // a change on to the children. Called whenever active_, destroyed_ or parent_ changes.
  void refreshActive();

  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace pf
