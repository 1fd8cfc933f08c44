// Button: a pressable that runs its click actions on press-and-release. While held it
// is drawn scaled to 0.92 (feedback only: its transform is untouched). A press makes it
// the event system's selected element (platform/ui/selection.h).
#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input.h"

namespace pf {

class Button : public Component, public PointerHandler {
  PF_COMPONENT(Button)
 public:
  Button() = default;
  Button(const Button& o) : Component(o), interactable(o.interactable), onClick(o.onClick) {}
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick.clear(); }
  bool pressed() const { return pressed_; }
  static constexpr float kPressedScale = 0.92f;

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
  bool pressable() const override { return interactable && isActiveAndEnabled(); }
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace pf
