// The consent screen: a card for the grown-up with the privacy statement, Continue and
// Quit. Later launches pass through it in its first frame.
#include <filesystem>

#include "platform/services/links.h"
#include "platform/ui/sprite.h"
#include "platform/services/kiosk.h"
#include "scenes/gate.h"
#include "scenes/kit.h"
#include "scenes/sounds.h"
#include "shell/constants.h"
#include "scenes/shell/shell_setup.h"
#include "shell/privacy_policy_controller.h"

namespace scenes::shell {

std::string privacyLink() {
  std::error_code ec;
  auto page = std::filesystem::absolute(pf::Resources::file(kPrivacyPage), ec);
  return pf::fileUrl(ec ? pf::Resources::file(kPrivacyPage) : page);
}

void buildConsent(pf::Scene&) {
  // The grown-up gate's press sound.
  kit::audioManager({Constants::BUTTON_SOUND});
  // Kept outside the consent object, so the frame in which a later launch hides it
  // still shows the sky rather than bare bars.
  kit::screen(nullptr, "ConsentBackground", "backgrounds/consent");

  pf::Object& screen = kit::node(nullptr, "ConsentScreen", kit::kCentre, kit::kScreen);
  auto& ctl = screen.Add<PrivacyPolicyController>();
  ctl.PrivacyPolicyLink = privacyLink();

  kit::picture(&screen, "ConsentCard", "ui/panel", {960, 560}, {1400, 980});
  kit::picture(&screen, "ConsentPicture", "games/mall", {960, 240}, {210, 210});
  auto& title = kit::label(&screen, "ConsentTitle", "Welcome to Market Day!", {960, 380}, {1200, 110},
                           style::kTitleSize, style::kInk);
  title.outline = 0;
  auto& body = kit::label(&screen, "ConsentText",
                          "For grown-ups: everything stays on this device. The game collects nothing, "
                          "sends nothing and shows no real adverts.",
                          {960, 540}, {1150, 200}, 44, style::kInk);
  body.outline = 0;
  body.bold = false;

  // A classroom's game is not left from inside it: no Quit, and the other two centred.
  const bool quits = !pf::kiosk::enabled();
  kit::makeButton(&screen, "OnClickPrivayButton", {quits ? 600.f : 745.f, 790}, {380, 160},
                  {"ui/button_blue", style::kBlue, "ui/icon_privacy", "Privacy", style::kLabelSize},
                  kit::gated(kit::call(ctl, &PrivacyPolicyController::OnClickPrivayButton)));
  kit::makeButton(&screen, "OnClickContinueButton", {quits ? 1010.f : 1165.f, 790}, {400, 180},
                  {"ui/button_green", style::kGreen, "", "Continue", 64},
                  kit::call(ctl, &PrivacyPolicyController::OnClickContinueButton));
  auto& quit = kit::makeButton(&screen, "OnClickQuitButton", {1385, 790}, {290, 160},
                               {"ui/button_red", style::kRed, "", "Quit", style::kLabelSize},
                               kit::gated(kit::call(ctl, &PrivacyPolicyController::OnClickQuitButton)));
  quit.object()->SetActive(quits);
}

}  // namespace scenes::shell
