/*
 * Marks its object to outlive scene loads, then claims the instance; only the holder clears it.
 */
#include "garage/selected_vehicle.h"

#include "platform/core/engine.h"
#include "garage/garage_support.h"

void SelectedVehicle::Awake() {
  pf::Engine::get().DontDestroyOnLoad(*object());
  garage::claim(instance, *this, "SelectedVehicle");
}

void SelectedVehicle::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
