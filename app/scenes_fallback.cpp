// Stands in for the scene list while the game's scene setup is not in the build: it
// registers nothing, so market-day says so and exits. Its library is linked after the
// game's, and a linker takes an archive member only for a still-missing symbol, so the
// real scenes::registerAll always wins once it exists.
#include "scenes/registry.h"

namespace scenes {
[[gnu::weak]] void registerAll() {}
}  // namespace scenes
