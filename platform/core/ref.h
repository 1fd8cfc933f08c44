// Ref<T>: a handle to a scene object or component that reads as absent once the
// target has been destroyed (end of the frame of its Destroy, or a scene change).
#pragma once
#include <memory>
#include <type_traits>

namespace pf {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p) {}
  explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.weak()) {}

  // Raw pointer, or nullptr once the target is gone. The engine frees objects only
  // between frames, so the pointer stays valid for the rest of the current step.
  T* get() const { return p_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::weak_ptr<T>& weak() const { return p_; }
  void reset() { p_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::weak_ptr<T> p_;
};

}  // namespace pf
