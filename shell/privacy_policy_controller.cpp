/*
 * Decides at scene start whether the consent screen is needed. A stored PolicyAgreed of 1 moves on
 * at once through loadNextScene, the same path the continue button takes; otherwise the welcome
 * prompt plays and the screen waits for a button.
 */
#include "shell/privacy_policy_controller.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/kiosk.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "shell/constants.h"
#include "shell/pref_keys.h"

void PrivacyPolicyController::loadNextScene() {
  pf::Engine& e = pf::Engine::get();
  int next = e.activeScene().buildIndex() + 1;
  // Build indices start at 0: with 5 scenes, the last one (4) gives next = 5, which is out of
  // range.
  if (next >= e.sceneCountInBuild()) {
    pf::log::warn("consent: no scene after build index " + std::to_string(next - 1) + "; going to " +
                  Constants::MAINMENU);
    e.LoadScene(Constants::MAINMENU);
    return;
  }
  e.LoadScene(next);
}

void PrivacyPolicyController::Start() {
  if (PrefKeys::getInt(PrefKeys::PolicyAgreed) == 1) {
    loadNextScene();
    object()->SetActive(false);
    return;
  }
  pf::Engine::get().audio().say("welcome");
}

void PrivacyPolicyController::OnClickContinueButton() {
  loadNextScene();
  // Must be exactly 1, the value Start compares with.
  PrefKeys::setInt(PrefKeys::PolicyAgreed, 1);
  object()->SetActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
  if (pf::kiosk::enabled()) {
    pf::log::info("consent: quit ignored in classroom mode");
    return;
  }
  pf::Engine::get().Quit();
}

void PrivacyPolicyController::OnClickPrivayButton() { pf::openLink(PrivacyPolicyLink); }
