// The engine's component lifecycle. Every hook is delivered by one step per transition:
// wake (Awake), enable (OnEnable, queueing Start), disable (OnDisable) and end
// (OnDestroy); objects shown, hidden, added or destroyed all go through them. The Start
// and Update passes of the frame live here too.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/tree_walk.h"
#include "platform/physics/physics.h"

namespace pf {

using detail::walkAll;
using detail::walkShown;

void Engine::liveSubtree(Object& o) {
  walkAll(o, [](Object& x) { x.live_ = true; });
}

// ---- the four steps -------------------------------------------------------------

// Awake comes once in a component's life, the first time its object is active.
void Engine::wake(Component& c) {
  if (c.awoken_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
}

// OnEnable when an awake, switched-on component of an active object has not had it
// yet; a component that never started is queued for the next Start pass.
void Engine::enable(Component& c) {
  if (!c.awoken_ || !c.enabled_ || c.enableNotified_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
  c.enableNotified_ = true;
  c.OnEnable();
  if (!c.started_) pendingStart_.push_back(c.self_);
}

// OnDisable for a component that had OnEnable; the object may already be inactive.
void Engine::disable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  c.OnDisable();
}

// The end of a component's life: its sequences stop, OnDisable if still due, and
// OnDestroy if it ever woke.
void Engine::end(Component& c) {
  if (c.destroyed_) return;
  stopRoutines(c);
  disable(c);
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
}

// ---- transitions of objects and components -----------------------------------------

void Engine::wakeAndEnable(Object& o) {
  auto comps = o.components_;  // a hook may add components
  for (auto& c : comps) {
    wake(*c);
    enable(*c);
  }
}

void Engine::objectActivated(Object& o) {
  if (!o.live_ || !o.activeInHierarchy()) return;
  dirty_ = true;
  walkShown(o, [&](Object& x) {
    if (x.live_ && x.activeInHierarchy()) wakeAndEnable(x);
  });
}

void Engine::objectDeactivated(Object& o) {
  dirty_ = true;
  auto off = [&](Object& x) {
    auto comps = x.components_;
    for (auto& c : comps) {
      stopRoutines(*c);
      disable(*c);
    }
  };
  // SetActive(false) clears o's own flag before calling here, so o is visited whatever
  // its flag; descendants hidden on their own were disabled when they were hidden.
  off(o);
  auto kids = o.children();
  for (auto& c : kids) walkShown(*c, off);
  physics_->objectHidden(o);
}

void Engine::componentAttached(Component& c) {
  allComponents_.push_back({c.self_, &c});
  if (c.mayUpdate()) updatables_.push_back({c.self_, &c});
  physics_->maybeRegister(c);
  Object& o = *c.object_;
  if (o.live_ && !building() && o.activeInHierarchy()) {
    wake(c);
    enable(c);
  }
}

void Engine::componentEnabledChanged(Component& c) {
  dirty_ = true;
  Object& o = *c.object_;
  if (!o.live_ || !o.activeInHierarchy() || c.destroyed_) return;
  if (c.enabled_) {
    wake(c);
    enable(c);
  } else {
    disable(c);
  }
  physics_->componentSwitched(c);
}

// ---- destruction --------------------------------------------------------------------

void Engine::destroyNow(Object& o) {
  auto keep = o.shared_from_this();
  if (o.destroyed_) return;
  garbage_ = true;
  if (o.activeInHierarchy() && o.live_) objectDeactivated(o);
  physics_->objectHidden(o);
  // Children first would be the reverse of creation; the order of OnDestroy calls
  // between siblings carries no meaning here, parents go first.
  walkAll(o, [&](Object& x) {
    for (auto& c : x.components_) end(*c);
    x.destroyed_ = true;
    x.refreshActive();  // from here its descendants' OnDestroy calls see them inactive
  });
  if (o.parent_ || std::find(o.scene_->roots_.begin(), o.scene_->roots_.end(), keep) != o.scene_->roots_.end())
    o.detachFromParent();
  dirty_ = true;
}

void Engine::destroyComponentNow(const std::shared_ptr<Component>& c) {
  if (c->destroyed_) return;
  end(*c);
  garbage_ = true;
  physics_->componentSwitched(*c);
  auto& list = c->object_->components_;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void Engine::collectGarbage() {
  auto dead = [](const std::weak_ptr<Component>& w) {
    auto c = w.lock();
    return !c || c->destroyed_;
  };
  // Components go away only through a destroy, and each destroy ends up here before the
  // next frame: the per-frame passes can trust their raw pointers without a check.
  if (garbage_) {
    garbage_ = false;
    auto gone = [](const Slot& s) { return s.weak.expired() || s.raw->destroyed_; };
    allComponents_.erase(std::remove_if(allComponents_.begin(), allComponents_.end(), gone), allComponents_.end());
    updatables_.erase(std::remove_if(updatables_.begin(), updatables_.end(), gone), updatables_.end());
    physics_->dropGone();
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
  scheduler_.sweep();
  prefabs_.erase(std::remove_if(prefabs_.begin(), prefabs_.end(), [](auto& p) { return p.first.expired(); }),
                 prefabs_.end());
}

// ---- the Start and Update passes ---------------------------------------------------

void Engine::runStarts() {
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& w : list) {
    auto c = w.lock();
    if (!c || c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(w);  // starts when it is next switched on
      continue;
    }
    c->started_ = true;
    c->Start();
    dirty_ = true;
  }
}

void Engine::runUpdates() {
  size_t n = updatables_.size();
  for (size_t i = 0; i < n && i < updatables_.size(); ++i) {
    Component* c = updatables_[i].raw;  // alive: nothing is freed before collectGarbage
    // isActiveAndEnabled() spelled out: this runs for every updating component each frame.
    if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->object_ || !c->object_->activeInHierarchy() ||
        !c->hasUpdate())
      continue;
    c->Update();  // nothing frees a component during a frame: destroys and loads wait for its end
  }
}

}  // namespace pf
