/*
 * Hands a component's coroutines and delayed calls to the engine, with the component itself as
 * their owner. Kept here are the enabled flag and the table through which CallMethod() finds an
 * operation by its name.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace pf {

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  // Setting the same value again is not reported, and the flag changes before the engine is told,
  // so the engine already sees the new state.
  if (enabled_ == on) return;
  enabled_ = on;
  if (Engine::exists()) Engine::get().componentEnabledChanged(*this);
}

RoutineId Component::StartCoroutine(Task task) { return Engine::get().startRoutine(*this, std::move(task)); }
void Component::StopCoroutine(RoutineId id) { Engine::get().stopRoutine(id); }
void Component::StopAllCoroutines() { Engine::get().stopRoutines(*this); }

void Component::Invoke(const std::string& method, float delay) { Engine::get().invoke(*this, method, delay, -1); }
void Component::InvokeRepeating(const std::string& method, float delay, float repeat) {
  Engine::get().invoke(*this, method, delay, repeat);
}
void Component::CancelInvoke() { Engine::get().cancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { Engine::get().cancelInvokes(*this, &method); }
bool Component::IsInvoking(const std::string& method) const { return Engine::get().isInvoking(*this, method); }

bool Component::CallMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it == methods_.end()) {
    log::warn(std::string("no operation named '") + name + "' on " + typeName());
    return false;
  }
  auto fn = it->second;  // the call may register or remove methods
  fn();
  return true;
}

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. Neither handler lets it out again, so a failing sequence
    // ends with a log line and the exception does not reach the code that resumed it.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error(std::string("timed sequence failed: ") + e.what());
  } catch (...) {
    log::error("timed sequence failed");
  }
}

}  // namespace pf
