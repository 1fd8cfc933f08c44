#include "scenes/registry.h"

namespace scenes {

void RegisterAll() {
  RegisterShellScenes();
  RegisterMallScenes();
}

}  // namespace scenes
