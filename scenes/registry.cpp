#include "scenes/registry.h"

namespace scenes {

void registerAll() {
  registerShellScenes();
  registerMallScenes();
}

}  // namespace scenes
