// Placeholder until the mall scenes land.
#include "scenes/registry.h"
namespace scenes {
void RegisterMallScenes() {}
}
