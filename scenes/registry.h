// Registers every scene of the game in build order.
#pragma once

namespace scenes {
void RegisterAll();
}
