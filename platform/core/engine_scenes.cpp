// The engine's scene loading: the build list, loads by name or index (at the end of the
// frame), asynchronous loads and the objects that survive loads.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/tree_walk.h"
#include "platform/physics/physics.h"
#include "platform/services/log.h"

namespace pf {

using detail::walkAll;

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

}  // namespace pf
