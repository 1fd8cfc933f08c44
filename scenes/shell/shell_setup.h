// Scene builders of the shell: the consent screen, the maker's splash and the main
// menu.
#pragma once
#include <string>

#include "platform/core/engine.h"

namespace scenes::shell {

void buildConsent(pf::Scene& scene);
void buildSplash(pf::Scene& scene);
void buildMainMenu(pf::Scene& scene);

// Where the shipped privacy statement lives under the resource root.
inline const std::string kPrivacyPage = "privacy/privacy.html";
// The file link to it, as the link opener accepts it.
std::string privacyLink();

}  // namespace scenes::shell
