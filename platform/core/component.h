// Component: the unit of behaviour attached to a scene object. The engine drives its
// lifecycle (Awake, OnEnable/OnDisable, Start, Update, OnDestroy) and delivers trigger
// contacts; components own their timed sequences and delayed calls (kept by the
// engine's Scheduler). Each hook says below when it runs and what holds inside it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

namespace pf {

class Object;
class Collider2D;

class Component {
 public:
  Component() = default;
  // Copies (used when a template subtree is copied) keep the data fields and start a
  // fresh life: not attached, not awake, no sequences.
  Component(const Component& o) : enabled_(o.enabled_), methods_() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object* object() const { return object_; }
  Object* gameObject() const { return object_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Destroyed (at the end of the frame of its Destroy, or with its object).
  bool destroyed() const { return destroyed_; }

  // Lifecycle hooks, in the order of a life (engine.h gives the frame's order):
  // Awake: once, the first time the object is active after its scene or copy is built
  //   (or when added to an active object); fields are wired, other components may not
  //   be awake yet.
  virtual void Awake() {}
  // OnEnable: after Awake, and whenever it is switched on or its object shown again; the
  //   object is active, so sequences may start here.
  virtual void OnEnable() {}
  // OnDisable: switched off, object hidden or destroyed; the object may already be
  //   inactive, so do not start sequences here (a hidden object's are already stopped).
  virtual void OnDisable() {}
  // Start: once, in the first Start pass after the first OnEnable (the next frame),
  //   before any Update of that frame; put off while switched off or hidden.
  virtual void Start() {}
  // Update: every frame while started, switched on and active; after the physics step,
  //   before the frame's sequences, tweens and delayed calls. Objects destroyed here stay
  //   readable until the frame's end.
  virtual void Update() {}
  // OnDestroy: once, at the end of the frame of its Destroy or at a scene load, only if
  //   it woke; OnDisable came first if it was enabled. Its sequences are stopped and its
  //   delayed calls will not come; Refs to it read as absent after that frame.
  virtual void OnDestroy() {}

  // OnTriggerEnter2D / OnTriggerExit2D: in a physics step when two switched-on areas of
  //   active objects begin or stop overlapping, or at the next delivery after one is
  //   hidden, switched off or destroyed (both sides still exist then). They reach every
  //   component of both objects, switched-off ones included.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Timed sequences: the coroutine runs its first steps at once. It is not resumed
  // after its object is deactivated or destroyed.
  RoutineId StartCoroutine(Task task);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls of an operation by name, on game time.
  void Invoke(const std::string& method, float delaySeconds);
  void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  // Operations reachable by name (Invoke, SendMessage).
  void RegisterMethod(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }
  bool CallMethod(const std::string& name);

  // Copy support for template subtrees; PF_COMPONENT fills these in.
  virtual std::shared_ptr<Component> clone() const { return nullptr; }
  virtual const char* typeName() const { return "Component"; }
  // Whether the engine must call Update every frame (false lets an idle window sleep).
  virtual bool hasUpdate() const { return true; }
  // Whether Update can ever be needed; false keeps the component off the per-frame list.
  virtual bool mayUpdate() const { return true; }
  // Whether its Update only moves a decoration of our own (platform/core/decoration.h):
  // then it asks for decorative frames only.
  virtual bool decorates() const { return false; }

  template <class T>
  Ref<T> ref() {
    return Ref<T>(std::weak_ptr<T>(std::dynamic_pointer_cast<T>(self_.lock())));
  }

 private:
  friend class Object;
  friend class Engine;
  friend class Scheduler;
  Object* object_ = nullptr;
  std::weak_ptr<Component> self_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool destroyed_ = false;
  std::map<std::string, std::function<void()>> methods_;
};

// Declares copy and type support for a component class.
#define PF_COMPONENT(Class)                                                                  \
 public:                                                                                     \
  std::shared_ptr<::pf::Component> clone() const override { return std::make_shared<Class>(*this); } \
  const char* typeName() const override { return #Class; }                                   \
  bool hasUpdate() const override {                                                          \
    return !std::is_same_v<decltype(&Class::Update), void (::pf::Component::*)()>;           \
  }                                                                                          \
  bool mayUpdate() const override {                                                          \
    return !std::is_same_v<decltype(&Class::Update), void (::pf::Component::*)()>;           \
  }                                                                                          \
                                                                                             \
 private:

}  // namespace pf
