// PrivacyPolicyController: the consent screen shown on first launch. Accepting stores
// "PolicyAgreed" and moves on to the next scene in build order; once accepted, later
// launches pass straight through.
#pragma once
#include <string>

#include "platform/core/component.h"

class PrivacyPolicyController : public pf::Component {
  PF_COMPONENT(PrivacyPolicyController)
 public:
  std::string PrivacyPolicyLink;

  void OnClickContinueButton();
  void OnClickQuitButton();
  void OnClickPrivayButton();

  void Start() override;

  // Loads the scene after the active one in build order; past the last scene it logs
  // and goes to the main menu instead of leaving the child on a dead screen.
  static void loadNextScene();
};
