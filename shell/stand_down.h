// The rule both sound managers keep when one wakes while another of its kind is live:
// the newcomer stands down and the live one keeps playing.
#pragma once
#include <string>

#include "platform/core/component.h"

// Logs `why` and removes `newcomer`: its whole object, or only the component when it
// shares its object with `live` (destroying the object would take the live one too).
void standDown(pf::Component& newcomer, const pf::Component& live, const std::string& why);
