// Engine: owns the loaded scene, the clocks and every per-frame subsystem; the one
// facade the game and the front ends use. One engine exists at a time; Engine::get()
// reaches it. Engine::Frame is the one place where the frame's order is written:
//    1. clocks: real time advances, game time by the capped, scaled frame time;
//    2. input: queued pointer events, hit tests, clicks and drags;
//    3. physics: the fixed steps due (none at time scale 0), then contacts lost since;
//    4. Start pass: components enabled since the last one, before any Update;
//    5. Update pass;
//    6. timed sequences whose wait is over (Scheduler);
//    7. tweens;
//    8. delayed calls (Scheduler);
//    9. audio;
//   10. drawing (onDraw);
//   11. end-of-frame sequences (Scheduler);
//   12. timed destroys (Scheduler), then component and object destroys, async load
//       progress and a pending scene load, the contact ends they cause, and the sweep.
// The facade's parts: engine_scenes.cpp (loading), engine_objects.cpp (create, copy,
// destroy, find), engine_lifecycle.cpp (the hooks of component.h), scheduler.h (all
// timing but tweens). What a front end owes the engine is in front_end.h.
#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/decoration.h"
#include "platform/core/object.h"
#include "platform/core/scheduler.h"

namespace pf {

class PhysicsWorld;
class TweenManager;
class InputSystem;
class AudioSystem;
class Camera;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // New object, a root of this scene or a child of `parent`.
  Object& Create(std::string name, Object* parent = nullptr);
  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class Object;
  std::string name_;
  int buildIndex_;
  std::vector<std::shared_ptr<Object>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous scene load; it stops at 0.9 until activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
  int target_ = -1;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Inline: game code reaches the engine (its clocks above all) many times a frame.
  static Engine& get() {
    assert(current_ && "no engine");
    return *current_;
  }
  static bool exists() { return current_ != nullptr; }

  // ---- scenes ------------------------------------------------------------
  // Build order is registration order.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  int sceneCountInBuild() const { return int(registry_.size()); }
  int buildIndexOf(const std::string& name) const;  // -1 when unknown
  std::string sceneNameAt(int index) const;
  bool hasScene(const std::string& name) const { return buildIndexOf(name) >= 0; }
  // Loads take effect at the end of the frame; unknown names log and change nothing.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Replaces the scene right away (start-up and tests); lifecycle runs as for a load.
  // Called during a frame it waits for the frame's end like LoadScene.
  bool LoadSceneNow(const std::string& name);
  Scene& activeScene() { return *scene_; }
  void DontDestroyOnLoad(Object& o);
  uint64_t sceneLoads() const { return sceneLoads_; }

  // ---- objects -----------------------------------------------------------
  Object& Create(std::string name, Object* parent = nullptr);
  // Copy of a template subtree. A template with a prefab builder is built afresh by it;
  // otherwise its objects and copyable components are copied.
  Object* Instantiate(Object& tmpl, Object* parent = nullptr);
  void SetPrefab(Object& tmpl, std::function<Object&(Object* parent)> builder);
  void Destroy(Object* o);
  void Destroy(Component* c);
  void DestroyAfter(Object* o, float seconds);
  // Finders return only objects active in the hierarchy, in tree order.
  Object* Find(const std::string& name) const;
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;
  std::vector<Object*> FindAllNamed(const std::string& name, bool includeInactive) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    forEachObject([&](Object& o) {
      if (!found && o.activeInHierarchy()) found = o.Get<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachObject([&](Object& o) {
      if (includeInactive || o.activeInHierarchy())
        for (auto* t : o.GetAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Visits every object (inactive included) in tree order; the visitor returns false to stop.
  void forEachObject(const std::function<bool(Object&)>& fn) const;

  // ---- time --------------------------------------------------------------
  float timeScale = 1;
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;
  static constexpr double kFixedDeltaTime = 0.02;
  double time() const { return clock_.game; }
  double unscaledTime() const { return clock_.real; }
  double deltaTime() const { return dt_; }
  double unscaledDeltaTime() const { return realDt_; }
  uint64_t frameCount() const { return clock_.frame; }

  // ---- the frame ---------------------------------------------------------
  // Advances the clocks by realDt (capped for game time) and runs one frame.
  void Frame(double realDt);
  std::function<void()> onDraw;  // called in the frame's drawing step
  void Quit() { quit_ = true; }
  // Takes a quit request back (monkey runs start the scene again instead).
  void cancelQuit() { quit_ = false; }
  bool quitRequested() const { return quit_; }
  // Render-on-demand support: true while something moves on its own (tweens,
  // particles, per-frame waits, updating components, a held pointer, pending loads).
  bool animating() const { return motion() != Motion::None; }
  // What moves: nothing, only decorations (frames at decoration::kFramePeriod at most),
  // or something else.
  Motion motion() const;
  // Real seconds until the next timed sequence or delayed call is due, if any.
  std::optional<double> secondsUntilDue() const;
  // Something visible changed since the last call (the window redraws only then).
  bool takeDirty();
  void markDirty() { dirty_ = true; }

  // ---- subsystems --------------------------------------------------------
  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  InputSystem& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }
  Camera& camera() { return *camera_; }

  // ---- used by components ------------------------------------------------
  RoutineId startRoutine(Component& owner, Task task);
  void stopRoutine(RoutineId id) { scheduler_.stop(id); }
  void stopRoutines(const Component& owner) { scheduler_.stopAll(owner); }
  void invoke(Component& owner, const std::string& method, double delay, double repeat) {
    scheduler_.invoke(owner, method, delay, repeat);
  }
  void cancelInvokes(const Component& owner, const std::string* method) { scheduler_.cancelInvokes(owner, method); }
  bool isInvoking(const Component& owner, const std::string& method) const {
    return scheduler_.isInvoking(owner, method);
  }
  bool building() const { return building_ > 0; }
  size_t pendingRoutines() const { return scheduler_.sequenceCount(); }
  size_t componentCount() const { return allComponents_.size(); }

  // Lifecycle plumbing for objects.
  void objectActivated(Object& o);    // became active in the hierarchy
  void objectDeactivated(Object& o);  // stopped being active in the hierarchy
  void componentAttached(Component& c);
  void componentEnabledChanged(Component& c);

 private:
  struct Registered {
    std::string name;
    SceneBuilder builder;
  };

  void runStarts();
  void runUpdates();
  void finishFrame();
  void doSceneLoad(int index);
  void liveSubtree(Object& o);
  // The lifecycle's steps, one per transition (engine_lifecycle.cpp).
  void wake(Component& c);
  void enable(Component& c);
  void disable(Component& c);
  void end(Component& c);
  void wakeAndEnable(Object& o);
  void destroyNow(Object& o);
  void destroyComponentNow(const std::shared_ptr<Component>& c);
  void collectGarbage();
  Object& copyTree(const Object& src, Object* parent);

  static Engine* current_;
  std::vector<Registered> registry_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistentScene_;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  uint64_t sceneLoads_ = 0;

  Clocks clock_;
  Scheduler scheduler_{clock_, [this](Object& o) { Destroy(&o); }};
  std::vector<std::weak_ptr<Component>> pendingStart_;
  // Every live component; the raw pointer is valid while the handle has not expired, so
  // the per-frame passes need no reference counting.
  struct Slot {
    std::weak_ptr<Component> weak;
    Component* raw;
  };
  std::vector<Slot> allComponents_;
  std::vector<Slot> updatables_;  // the subset that may ever need Update, in the same order
  bool garbage_ = false;          // something was destroyed since the last sweep
  std::vector<std::weak_ptr<Object>> pendingDestroy_;
  std::vector<std::weak_ptr<Component>> pendingComponentDestroy_;
  std::vector<std::pair<std::weak_ptr<Object>, std::function<Object&(Object*)>>> prefabs_;

  double dt_ = 0, realDt_ = 0, fixedAccum_ = 0;
  int building_ = 0;
  bool quit_ = false;
  bool dirty_ = true;
  bool inFrame_ = false;

  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Camera> camera_;
};

// Static-style accessors to the running engine's clocks.
struct Time {
  static float timeScale() { return Engine::get().timeScale; }
  static void setTimeScale(float s) { Engine::get().timeScale = s; }
  static float deltaTime() { return float(Engine::get().deltaTime()); }
  static float unscaledDeltaTime() { return float(Engine::get().unscaledDeltaTime()); }
  static double time() { return Engine::get().time(); }
  static double realtimeSinceStartup() { return Engine::get().unscaledTime(); }
  static uint64_t frameCount() { return Engine::get().frameCount(); }
};

// Short forms for the game logic.
inline Object* Find(const std::string& name) { return Engine::get().Find(name); }
inline Object* FindWithTag(const std::string& tag) { return Engine::get().FindWithTag(tag); }
template <class T>
T* FindObjectOfType() {
  return Engine::get().FindObjectOfType<T>();
}
inline void Destroy(Object* o) { Engine::get().Destroy(o); }
inline Object* Instantiate(Object& tmpl, Object* parent = nullptr) { return Engine::get().Instantiate(tmpl, parent); }

}  // namespace pf
