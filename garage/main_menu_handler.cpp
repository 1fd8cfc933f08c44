/*
 * Both ways out of the screen share one coroutine, which shows the panel, waits and then loads the
 * scene it was given; only LoadScene plays the button sound.
 */
#include "garage/main_menu_handler.h"

#include "garage/garage_support.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"

namespace {
constexpr float kPlayWait = 2;
}

void MainMenuHandler::Start() {
  garage::show(Loading, false);
  if (auto* logo = Logo.get()) pf::tween::Scale(*logo, 0.85f, 1)->SetLoops(-1, pf::LoopType::Yoyo);
  if (auto* play = PlayButton.get()) pf::tween::Scale(*play, 0.9f, 1)->SetLoops(-1, pf::LoopType::Yoyo);
}

void MainMenuHandler::playButton() { StartCoroutine(loadAfterWait(SceneNames::VehicleSelection)); }

void MainMenuHandler::LoadScene(const std::string& scene) {
  garage::play("ButtonSound");
  StartCoroutine(loadAfterWait(scene));
}

// The name is taken by value because the coroutine outlives the caller's string during the wait.
pf::Task MainMenuHandler::loadAfterWait(std::string scene) {
  garage::show(Loading, true);
  co_await pf::WaitSeconds(kPlayWait);
  pf::Engine::get().LoadScene(scene);
}
