#include "garage/selected_vehicle.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

void SelectedVehicle::Awake() {
  pf::Engine::get().DontDestroyOnLoad(*object());
  SelectedVehicle* live = instance.get();
  if (live && live != this && !live->object()->pendingDestroy()) {
    pf::Engine::get().Destroy(object());
    return;
  }
  instance = ref<SelectedVehicle>();
}

void SelectedVehicle::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
