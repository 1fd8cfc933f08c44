#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"

namespace pf {

namespace {
Engine* g_engine = nullptr;
constexpr double kEps = 1e-7;

// Visits o and its descendants whose own flag is set, parents first.
template <class F>
void walkShown(Object& o, F&& f) {
  if (!o.activeSelf()) return;
  f(o);
  auto kids = o.children();  // the visitor may reparent or create objects
  for (auto& c : kids) walkShown(*c, f);
}

template <class F>
void walkAll(Object& o, F&& f) {
  f(o);
  auto kids = o.children();
  for (auto& c : kids) walkAll(*c, f);
}
}  // namespace

Object& Scene::Create(std::string n, Object* parent) { return Engine::get().Create(std::move(n), parent); }

Engine::Engine() {
  assert(!g_engine && "only one engine at a time");
  g_engine = this;
  scene_ = std::make_unique<Scene>("", -1);
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  physics_ = std::make_unique<PhysicsWorld>();
  tweens_ = std::make_unique<TweenManager>();
  input_ = std::make_unique<InputSystem>();
  audio_ = std::make_unique<AudioSystem>();
  camera_ = std::make_unique<Camera>();
}

Engine::~Engine() {
  // Tear the scene down with the normal end-of-life calls, then drop the sequences.
  for (auto& r : routines_) r->dead = true;
  auto roots = scene_->roots_;
  for (auto& o : roots) destroyNow(*o);
  auto proots = persistentScene_->roots_;
  for (auto& o : proots) destroyNow(*o);
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
  g_engine = nullptr;
}

Engine& Engine::get() {
  assert(g_engine && "no engine");
  return *g_engine;
}
bool Engine::exists() { return g_engine != nullptr; }

// ---- scenes ----------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  for (auto& r : registry_)
    if (r.name == name) {
      r.builder = std::move(builder);
      return;
    }
  registry_.push_back({name, std::move(builder)});
}

int Engine::buildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < registry_.size(); ++i)
    if (registry_[i].name == name) return int(i);
  return -1;
}

std::string Engine::sceneNameAt(int index) const {
  return index >= 0 && index < int(registry_.size()) ? registry_[index].name : std::string();
}

bool Engine::LoadScene(const std::string& name) {
  int i = buildIndexOf(name);
  if (i < 0) {
    log::warn("scene '" + name + "' is not in the build; nothing loaded");
    return false;
  }
  return LoadScene(i);
}

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= int(registry_.size())) {
    log::warn("no scene at build index " + std::to_string(index) + "; nothing loaded");
    return false;
  }
  if (pendingLoad_ < 0) pendingLoad_ = index;  // the first request of a frame wins
  return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  int i = buildIndexOf(name);
  if (i < 0) {
    log::warn("scene '" + name + "' is not in the build; nothing loaded");
    return nullptr;
  }
  return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int index) {
  if (index < 0 || index >= int(registry_.size())) {
    log::warn("no scene at build index " + std::to_string(index) + "; nothing loaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->target_ = index;
  asyncLoads_.push_back(op);
  return op;
}

bool Engine::LoadSceneNow(const std::string& name) {
  int i = buildIndexOf(name);
  if (i < 0) {
    log::warn("scene '" + name + "' is not in the build; nothing loaded");
    return false;
  }
  // Inside a frame the caller's own objects would be freed under it: load at the end
  // of the frame instead, as LoadScene does.
  if (inFrame_) return LoadScene(i);
  doSceneLoad(i);
  return true;
}

void Engine::DontDestroyOnLoad(Object& o) {
  Object* root = &o;
  while (root->parent()) root = root->parent();
  if (root->persistent_) return;
  auto self = root->shared_from_this();
  auto& list = root->scene_->roots_;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  persistentScene_->roots_.push_back(self);
  walkAll(*root, [&](Object& x) {
    x.scene_ = persistentScene_.get();
    x.persistent_ = true;
  });
}

void Engine::doSceneLoad(int index) {
  auto roots = scene_->roots_;
  for (auto& o : roots) destroyNow(*o);
  physics_->flushEnded();  // persistent partners hear of it; the old objects can go
  collectGarbage();
  scene_ = std::make_unique<Scene>(registry_[index].name, index);
  ++sceneLoads_;
  ++building_;
  registry_[index].builder(*scene_);
  --building_;
  auto built = scene_->roots_;
  // A builder may have marked some of its objects to survive loads already.
  for (auto& o : persistentScene_->roots_)
    if (!o->live_) built.push_back(o);
  for (auto& o : built) liveSubtree(*o);
  for (auto& o : built)
    if (o->activeSelf() && !o->pendingDestroy_) objectActivated(*o);
  dirty_ = true;
}

// ---- objects ---------------------------------------------------------------

Object& Engine::Create(std::string name, Object* parent) {
  Scene* sc = parent ? parent->scene_ : scene_.get();
  auto o = std::make_shared<Object>(std::move(name), sc);
  o->live_ = !building();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    o->refreshActive();
  } else {
    sc->roots_.push_back(o);
  }
  dirty_ = true;
  return *o;
}

void Engine::SetPrefab(Object& tmpl, std::function<Object&(Object*)> builder) {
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
  for (auto& [w, builder] : prefabs_)
    if (w.lock().get() == &tmpl) {
      made = &builder(parent);
      break;
    }
  if (!made) made = &copyTree(tmpl, parent);
  --building_;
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
  timedDestroys_.push_back({o->weak_from_this(), time_ + seconds});
}

void Engine::forEachObject(const std::function<bool(Object&)>& fn) const {
  bool go = true;
  std::function<void(Object&)> visit = [&](Object& o) {
    if (!go || o.destroyed_) return;
    if (!fn(o)) {
      go = false;
      return;
    }
    for (size_t i = 0; i < o.children_.size() && go; ++i) visit(*o.children_[i]);
  };
  for (size_t i = 0; i < scene_->roots_.size() && go; ++i) visit(*scene_->roots_[i]);
  for (size_t i = 0; i < persistentScene_->roots_.size() && go; ++i) visit(*persistentScene_->roots_[i]);
}

Object* Engine::Find(const std::string& name) const {
  Object* found = nullptr;
  forEachObject([&](Object& o) {
    if (o.name == name && o.activeInHierarchy()) found = &o;
    return !found;
  });
  return found;
}

Object* Engine::FindWithTag(const std::string& tag) const {
  Object* found = nullptr;
  forEachObject([&](Object& o) {
    if (o.tag == tag && o.activeInHierarchy()) found = &o;
    return !found;
  });
  return found;
}

std::vector<Object*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  forEachObject([&](Object& o) {
    if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    return true;
  });
  return out;
}

std::vector<Object*> Engine::FindAllNamed(const std::string& name, bool includeInactive) const {
  std::vector<Object*> out;
  forEachObject([&](Object& o) {
    if (o.name == name && (includeInactive || o.activeInHierarchy())) out.push_back(&o);
    return true;
  });
  return out;
}

// ---- lifecycle ---------------------------------------------------------------

void Engine::liveSubtree(Object& o) {
  walkAll(o, [](Object& x) { x.live_ = true; });
}

void Engine::awakeAndEnable(Object& o) {
  auto comps = o.components_;
  for (auto& c : comps) {
    if (c->destroyed_ || !o.activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->enableNotified_ && !c->destroyed_ && o.activeInHierarchy()) {
      c->enableNotified_ = true;
      c->OnEnable();
      if (!c->started_) pendingStart_.push_back(c);
    }
  }
}

void Engine::objectActivated(Object& o) {
  if (!o.live_ || !o.activeInHierarchy()) return;
  dirty_ = true;
  walkShown(o, [&](Object& x) {
    if (x.live_ && x.activeInHierarchy()) awakeAndEnable(x);
  });
}

void Engine::objectDeactivated(Object& o) {
  dirty_ = true;
  auto disable = [&](Object& x) {
    auto comps = x.components_;
    for (auto& c : comps) {
      stopRoutines(*c);
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
    }
  };
  // SetActive(false) clears o's own flag before calling here, so o is visited whatever
  // its flag; descendants hidden on their own were disabled when they were hidden.
  disable(o);
  auto kids = o.children();
  for (auto& c : kids) walkShown(*c, disable);
  physics_->objectHidden(o);
}

void Engine::componentAttached(Component& c) {
  allComponents_.push_back({c.self_, &c});
  if (c.mayUpdate()) updatables_.push_back({c.self_, &c});
  physics_->maybeRegister(c);
  Object& o = *c.object_;
  if (o.live_ && !building() && o.activeInHierarchy()) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && !c.enableNotified_ && o.activeInHierarchy()) {
      c.enableNotified_ = true;
      c.OnEnable();
      pendingStart_.push_back(c.self_);
    }
  }
}

void Engine::componentEnabledChanged(Component& c) {
  dirty_ = true;
  Object& o = *c.object_;
  if (!o.live_ || !o.activeInHierarchy() || c.destroyed_) return;
  if (c.enabled_) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (!c.enableNotified_) {
      c.enableNotified_ = true;
      c.OnEnable();
      if (!c.started_) pendingStart_.push_back(c.self_);
    }
  } else if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.OnDisable();
  }
  physics_->componentSwitched(c);
}

void Engine::destroyNow(Object& o) {
  auto keep = o.shared_from_this();
  if (o.destroyed_) return;
  garbage_ = true;
  if (o.activeInHierarchy() && o.live_) objectDeactivated(o);
  physics_->objectHidden(o);
  // Children first would be the reverse of creation; the order of OnDestroy calls
  // between siblings carries no meaning here, parents go first.
  walkAll(o, [&](Object& x) {
    for (auto& c : x.components_) {
      stopRoutines(*c);
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
    }
    x.destroyed_ = true;
    x.refreshActive();  // from here its descendants' OnDestroy calls see them inactive
  });
  if (o.parent_ || std::find(o.scene_->roots_.begin(), o.scene_->roots_.end(), keep) != o.scene_->roots_.end())
    o.detachFromParent();
  dirty_ = true;
}

void Engine::collectGarbage() {
  auto dead = [](const std::weak_ptr<Component>& w) {
    auto c = w.lock();
    return !c || c->destroyed_;
  };
  if (garbage_) {  // components go away only through a destroy
    garbage_ = false;
    auto gone = [](const Slot& s) { return s.weak.expired() || s.raw->destroyed_; };
    allComponents_.erase(std::remove_if(allComponents_.begin(), allComponents_.end(), gone), allComponents_.end());
    updatables_.erase(std::remove_if(updatables_.begin(), updatables_.end(), gone), updatables_.end());
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
  for (auto& r : routines_) {
    auto c = r->owner.lock();
    if (!c || c->destroyed_) r->dead = true;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<Routine>& r) {
                                   if (!r->dead || r->running) return false;
                                   if (r->h) r->h.destroy();
                                   return true;
                                 }),
                  routines_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const Invocation& i) { return i.dead || i.owner.expired(); }),
                 invokes_.end());
  prefabs_.erase(std::remove_if(prefabs_.begin(), prefabs_.end(), [](auto& p) { return p.first.expired(); }),
                 prefabs_.end());
}

// ---- timed sequences -----------------------------------------------------------

RoutineId Engine::startRoutine(Component& owner, Task task) {
  Task::Handle h = task.release();
  if (!h) return 0;
  if (!owner.object_ || !owner.object_->activeInHierarchy() || owner.destroyed_) {
    log::warn(std::string("timed sequence not started: ") + owner.typeName() + " on '" +
              (owner.object_ ? owner.object_->name : std::string("?")) + "' is not active");
    h.destroy();
    return 0;
  }
  auto r = std::make_unique<Routine>();
  r->id = nextRoutine_++;
  r->owner = owner.self_;
  r->ownerRaw = &owner;
  r->h = h;
  h.promise().baseGame = time_;
  h.promise().baseReal = realTime_;
  Routine* raw = r.get();
  routines_.push_back(std::move(r));
  RoutineId id = raw->id;
  raw->running = true;
  h.resume();
  raw->running = false;
  if (h.done()) raw->dead = true;
  dirty_ = true;
  return id;
}

void Engine::stopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->dead = true;
}

void Engine::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->ownerRaw == &owner) r->dead = true;
}

void Engine::fillWait(Task::promise_type& p, WaitKind kind, double seconds) {
  p.kind = kind;
  p.suspendFrame = frame_;
  if (kind == WaitKind::GameTime)
    p.due = p.baseGame + seconds;
  else if (kind == WaitKind::RealTime)
    p.due = p.baseReal + seconds;
  else
    p.due = 0;
}

void Engine::resumeRoutine(Routine& r) {
  auto& p = r.h.promise();
  switch (p.kind) {
    case WaitKind::GameTime:
      p.baseGame = p.due;
      p.baseReal = realTime_;
      break;
    case WaitKind::RealTime:
      p.baseReal = p.due;
      p.baseGame = time_;
      break;
    default:
      p.baseGame = time_;
      p.baseReal = realTime_;
  }
  p.kind = WaitKind::None;
  r.running = true;
  r.h.resume();
  r.running = false;
  if (r.h.done()) r.dead = true;
  dirty_ = true;
}

void Engine::runRoutines(bool endOfFrame) {
  inRoutinePhase_ = true;
  size_t n = routines_.size();  // sequences started in this phase wait for a later one
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.dead || r.running) continue;
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed_ || !owner->object_ || !owner->object_->activeInHierarchy()) {
      r.dead = true;
      continue;
    }
    auto& p = r.h.promise();
    bool due = false;
    if (endOfFrame) {
      due = p.kind == WaitKind::EndOfFrame;
    } else {
      bool later = frame_ > p.suspendFrame;
      switch (p.kind) {
        case WaitKind::GameTime: due = later && time_ + kEps >= p.due; break;
        case WaitKind::RealTime: due = later && realTime_ + kEps >= p.due; break;
        case WaitKind::NextFrame: due = later; break;
        default: break;
      }
    }
    if (due) resumeRoutine(r);
  }
  inRoutinePhase_ = false;
}

// ---- delayed calls ---------------------------------------------------------------

void Engine::invoke(Component& owner, const std::string& method, double delay, double repeat) {
  invokes_.push_back({owner.self_, &owner, method, time_ + std::max(0.0, delay), repeat, false});
}

void Engine::cancelInvokes(const Component& owner, const std::string* method) {
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner && (!method || i.method == *method)) i.dead = true;
}

bool Engine::isInvoking(const Component& owner, const std::string& method) const {
  for (auto& i : invokes_)
    if (!i.dead && i.ownerRaw == &owner && i.method == method) return true;
  return false;
}

void Engine::runInvokes() {
  size_t n = invokes_.size();
  for (size_t k = 0; k < n && k < invokes_.size(); ++k) {
    if (invokes_[k].dead || time_ + kEps < invokes_[k].due) continue;
    auto owner = invokes_[k].owner.lock();
    if (!owner || owner->destroyed_) {
      invokes_[k].dead = true;
      continue;
    }
    std::string method = invokes_[k].method;
    if (invokes_[k].repeat < 0)
      invokes_[k].dead = true;
    else
      invokes_[k].due += std::max(invokes_[k].repeat, 1e-4);
    owner->CallMethod(method);  // may add invocations: index-based loop on purpose
    dirty_ = true;
  }
}

// ---- the frame ---------------------------------------------------------------------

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
    const Slot& s = updatables_[i];
    if (s.weak.expired()) continue;
    Component* c = s.raw;
    // isActiveAndEnabled() spelled out: this runs for every updating component each frame.
    if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->object_ || !c->object_->activeInHierarchy() ||
        !c->hasUpdate())
      continue;
    c->Update();  // nothing frees a component during a frame: destroys and loads wait for its end
  }
}

void Engine::Frame(double realDt) {
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  ++frame_;
  realDt = std::max(0.0, realDt);
  realDt_ = realDt;
  realTime_ += realDt;
  double capped = std::min(realDt, kMaxDeltaTime);
  dt_ = capped * std::max(0.f, timeScale);
  time_ += dt_;

  input_->process();

  fixedAccum_ += dt_;
  int steps = 0;
  while (fixedAccum_ + kEps >= kFixedDeltaTime && steps < 50) {
    physics_->step();
    fixedAccum_ -= kFixedDeltaTime;
    ++steps;
  }
  if (fixedAccum_ < 0) fixedAccum_ = 0;
  physics_->endLostContacts();

  runStarts();
  runUpdates();
  runRoutines(false);
  tweens_->advance(dt_, capped);
  runInvokes();
  audio_->update(realDt);
  if (onDraw) onDraw();
  runRoutines(true);
  finishFrame();
}

void Engine::finishFrame() {
  for (auto& t : timedDestroys_)
    if (time_ + kEps >= t.due)
      if (auto o = t.o.lock()) Destroy(o.get());
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return t.o.expired() || time_ + kEps >= t.due; }),
                       timedDestroys_.end());

  auto comps = std::move(pendingComponentDestroy_);
  pendingComponentDestroy_.clear();
  for (auto& w : comps) {
    auto c = w.lock();
    if (!c || c->destroyed_) continue;
    stopRoutines(*c);
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    garbage_ = true;
    physics_->componentSwitched(*c);
    auto& list = c->object_->components_;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  }

  auto objs = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& w : objs)
    if (auto o = w.lock()) destroyNow(*o);

  for (auto& op : asyncLoads_) {
    if (op->done_) continue;
    op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ >= 0.9f && op->allowSceneActivation && pendingLoad_ < 0) {
      pendingLoad_ = op->target_;
      op->progress_ = 1;
      op->done_ = true;
    }
  }
  asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& op) { return op->done_; }),
                    asyncLoads_.end());

  if (pendingLoad_ >= 0) {
    int i = pendingLoad_;
    pendingLoad_ = -1;
    // Sequences still waiting on a load of their own are dropped with their scene.
    asyncLoads_.clear();
    doSceneLoad(i);
  }
  // Partners of areas destroyed above hear of the contact end while both still exist.
  physics_->flushEnded();
  collectGarbage();
}

bool Engine::animating() const {
  if (tweens_->active() || input_->pointerHeld() || pendingLoad_ >= 0 || !asyncLoads_.empty()) return true;
  if (!pendingStart_.empty() || !pendingDestroy_.empty()) return true;
  for (auto& r : routines_) {
    if (r->dead) return true;  // cleanup pending
    auto k = r->h.promise().kind;
    if (k == WaitKind::NextFrame || k == WaitKind::EndOfFrame) return true;
  }
  for (auto& s : updatables_)
    if (!s.weak.expired() && s.raw->hasUpdate() && s.raw->started_ && s.raw->isActiveAndEnabled()) return true;
  return audio_->needsFrames();
}

std::optional<double> Engine::secondsUntilDue() const {
  std::optional<double> best;
  auto consider = [&](double s) {
    s = std::max(0.0, s);
    if (!best || s < *best) best = s;
  };
  auto gameToReal = [&](double due) -> std::optional<double> {
    if (timeScale <= 0) return std::nullopt;
    return (due - time_) / timeScale;
  };
  for (auto& r : routines_) {
    if (r->dead) continue;
    auto& p = r->h.promise();
    if (p.kind == WaitKind::RealTime) consider(p.due - realTime_);
    if (p.kind == WaitKind::GameTime)
      if (auto s = gameToReal(p.due)) consider(*s);
  }
  for (auto& i : invokes_)
    if (!i.dead)
      if (auto s = gameToReal(i.due)) consider(*s);
  for (auto& t : timedDestroys_)
    if (auto s = gameToReal(t.due)) consider(*s);
  if (auto s = audio_->secondsUntilChange()) consider(*s);
  return best;
}

bool Engine::takeDirty() {
  bool d = dirty_;
  dirty_ = false;
  return d;
}

}  // namespace pf
