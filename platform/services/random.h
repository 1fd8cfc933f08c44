// The one process-wide source of randomness, seedable (--seed) so that tests
// and scripts repeat exactly. Same seed, same sequence, on every build.
#pragma once
#include <cstdint>

#include "platform/core/types.h"

namespace pf {

class Random {
 public:
  static void Seed(std::uint64_t seed);

  // Uniform in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform between min and maxInclusive, both ends reachable; either order.
  static float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Hue, saturation and value each uniform between their bounds (hue wraps at
  // 1), converted to RGB; alpha 1.
  static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                        float valueMin = 0, float valueMax = 1);

  // 32 raw random bits; the other operations are built on it.
  static std::uint32_t NextU32();
};

// Pure HSV to RGB conversion (h, s, v in [0, 1]; h wraps), alpha 1.
Color hsvToRgb(float h, float s, float v);

}  // namespace pf
