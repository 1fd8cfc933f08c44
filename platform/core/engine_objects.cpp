// The engine's objects: creation, copies of templates, destruction (deferred to the end
// of the frame) and the finders.
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace pf {

// Adds objects to the tree, copies templates, queues destroys and searches by name or tag. A new
// object goes into its parent's child list or a scene's root list, and the shared pointer there
// keeps it alive. Instantiate raises building_ around the construction, so objects made meanwhile
// are not live until the whole copy stands. Destroy only marks or queues, and the finders all walk
// the tree through forEachObject, current scene first, then the persistent one.
Object& Scene::Create(std::string n, Object* parent) { return Engine::get().Create(std::move(n), parent); }

Object& Engine::Create(std::string name, Object* parent) {
  // The parent decides the scene: a child of a persistent object joins the persistent scene, while
  // a root joins the current one.
  Scene* sc = parent ? parent->scene_ : scene_.get();
  auto o = std::make_shared<Object>(std::move(name), sc);
  o->live_ = !building();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // The cached flag starts out true, so under a hidden parent it has to be corrected here.
    o->refreshActive();
  } else {
    sc->roots_.push_back(o);
  }
  dirty_ = true;
  return *o;
}

void Engine::SetPrefab(Object& tmpl, std::function<Object&(Object*)> builder) {
  // Held weakly, so registering a template does not keep it alive.
  prefabs_.emplace_back(tmpl.weak_from_this(), std::move(builder));
}

Object& Engine::copyTree(const Object& src, Object* parent) {
  Object& dst = Create(src.name, parent);
  dst.tag = src.tag;
  dst.localPosition = src.localPosition;
  dst.localScale = src.localScale;
  dst.localRotation = src.localRotation;
  dst.size = src.size;
  dst.active_ = src.active_;
  // Create() computed the flag while active_ was still true. Refreshing before the children are
  // copied lets each of them read a settled parent.
  dst.refreshActive();
  for (auto& c : src.components()) {
    if (auto copy = c->clone())
      dst.attach(std::move(copy));
    else
      log::warn(std::string("cannot copy component ") + c->typeName() + " of " + src.name);
  }
  for (auto& ch : src.children()) copyTree(*ch, &dst);
  return dst;
}

Object* Engine::Instantiate(Object& tmpl, Object* parent) {
  ++building_;
  Object* made = nullptr;
  // The first matching registration wins. An expired template locks to null and so never matches.
  for (auto& [w, builder] : prefabs_)
    if (w.lock().get() == &tmpl) {
      made = &builder(parent);
      break;
    }
  if (!made) made = &copyTree(tmpl, parent);
  --building_;
  // Only now are the components and children complete, so nothing goes live in a half-built copy.
  liveSubtree(*made);
  if (made->activeInHierarchy()) objectActivated(*made);
  dirty_ = true;
  return made;
}

void Engine::Destroy(Object* o) {
  if (!o || o->pendingDestroy_ || o->destroyed_) return;
  o->pendingDestroy_ = true;
  pendingDestroy_.push_back(o->weak_from_this());
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  pendingComponentDestroy_.push_back(c->self_);
}

void Engine::DestroyAfter(Object* o, float seconds) {
  if (!o) return;
  scheduler_.destroyAfter(*o, seconds);
}

void Engine::forEachObject(const std::function<bool(Object&)>& fn) const {
  bool go = true;
  std::function<void(Object&)> visit = [&](Object& o) {
    // Objects that merely await destruction are still visited; a destroyed one hides its whole
    // subtree.
    if (!go || o.destroyed_) return;
    if (!fn(o)) {
      go = false;
      return;
    }
    // Indexed, so that fn may append children without invalidating the loop.
    for (size_t i = 0; i < o.children_.size() && go; ++i) visit(*o.children_[i]);
  };
  for (size_t i = 0; i < scene_->roots_.size() && go; ++i) visit(*scene_->roots_[i]);
  for (size_t i = 0; i < persistentScene_->roots_.size() && go; ++i) visit(*persistentScene_->roots_[i]);
}

namespace {
// The first object that `match` accepts, in tree order (inactive ones included).
template <class Match>
Object* first(const Engine& e, Match&& match) {
  Object* found = nullptr;
  e.forEachObject([&](Object& o) {
    if (match(o)) found = &o;
    return !found;
  });
  return found;
}

// Every object that `match` accepts, in tree order (inactive ones included).
template <class Match>
std::vector<Object*> all(const Engine& e, Match&& match) {
  std::vector<Object*> out;
  e.forEachObject([&](Object& o) {
    if (match(o)) out.push_back(&o);
    return true;
  });
  return out;
}
}  // namespace

Object* Engine::Find(const std::string& name) const {
  // An inactive match does not end the search: a later active object of the same name is still
  // found.
  return first(*this, [&](Object& o) { return o.name == name && o.activeInHierarchy(); });
}

Object* Engine::FindWithTag(const std::string& tag) const {
  return first(*this, [&](Object& o) { return o.tag == tag && o.activeInHierarchy(); });
}

std::vector<Object*> Engine::FindAllWithTag(const std::string& tag) const {
  return all(*this, [&](Object& o) { return o.tag == tag && o.activeInHierarchy(); });
}

std::vector<Object*> Engine::FindAllNamed(const std::string& name, bool includeInactive) const {
  return all(*this, [&](Object& o) { return o.name == name && (includeInactive || o.activeInHierarchy()); });
}

}  // namespace pf
