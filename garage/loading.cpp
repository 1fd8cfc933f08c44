/*
 * Drives the bar and the scene's entry from one coroutine that looks at the load once a frame.
 */
#include "garage/loading.h"

#include "garage/garage_support.h"
#include "shell/constants.h"

void Loading::Start() {
  StartCoroutine(loadingSequence());
  // The loader's scene carries no sound manager of its own: garage::stop logs and skips.
  garage::stop("BGSound");
}

pf::Task Loading::loadingSequence() {
  auto setFill = [this](float v) {
    if (auto* img = fillImage.get()) {
      img->fillAmount = v;
      pf::Engine::get().markDirty();
    }
  };
  setFill(0);
  load_ = pf::Engine::get().LoadSceneAsync(SceneNames::GarageGamePlay);
  // Without a load operation the bar stays empty and the sequence ends.
  if (!load_) co_return;
  load_->allowSceneActivation = false;
  while (!load_->isDone()) {
    setFill(load_->progress());
    if (load_->progress() >= 0.9f) {
      // The bar is filled before activation is allowed, so it does not stop at 0.9.
      setFill(1);
      load_->allowSceneActivation = true;
    }
    co_await pf::NextFrame();
  }
}
