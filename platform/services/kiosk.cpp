/*
 * Holds the classroom flag, which stays off until enable() sets it.
 */
#include "platform/services/kiosk.h"

namespace pf::kiosk {
namespace {
bool& flag() {
  static bool on = false;
  return on;
}
}  // namespace

void enable(bool on) { flag() = on; }
bool enabled() { return flag(); }

}  // namespace pf::kiosk
