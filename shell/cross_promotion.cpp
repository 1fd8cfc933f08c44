/*
 * Forwards the link unchanged and keeps no state of its own.
 */
#include "shell/cross_promotion.h"

#include "platform/services/links.h"

void CrossPromotion::OpenUrl(const std::string& gameLink) { pf::openLink(gameLink); }
