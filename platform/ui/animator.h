// Animator: plays named states of a controller. Each state is a clip with a length
// that samples its object over time (our clips are small functions, not keyframe data).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pf {

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::function<void(Object&, float t)> sample;  // t in seconds from the state's start
};

struct AnimatorController {
  std::string name;
  std::vector<AnimationClip> clips;
  std::string defaultState;
  const AnimationClip* find(const std::string& state) const;
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> runtimeAnimatorController;
  void Play(const std::string& state);
  void setController(std::shared_ptr<const AnimatorController> c);
  const std::string& currentState() const { return state_; }
  float stateTime() const { return t_; }
  bool playing() const;
  std::vector<AnimationClip> animationClips() const;

  void OnEnable() override;
  void Update() override;
  std::shared_ptr<Component> clone() const override { return std::make_shared<Animator>(*this); }
  const char* typeName() const override { return "Animator"; }
  bool hasUpdate() const override { return playing(); }

 private:
  std::string state_;
  float t_ = 0;
};

}  // namespace pf
