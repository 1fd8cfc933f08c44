// Placeholder until the shell scenes land.
#include "scenes/registry.h"
namespace scenes {
void RegisterShellScenes() {}
}
