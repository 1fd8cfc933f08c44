// Loading: the garage loading screen. It loads the garage play scene in the
// background, shows the progress in a fill bar and lets the scene in at 0.9.
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

class Loading : public pf::Component {
  PF_COMPONENT(Loading)
 public:
  pf::Ref<pf::Image> fillImage;

  void Start() override;

 private:
  pf::Task loadingSequence();
  std::shared_ptr<pf::AsyncOperation> load_;
};
