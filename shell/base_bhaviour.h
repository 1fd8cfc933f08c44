// Base of the mall controllers and the bill areas: it carries the two bill counters
// that every bill area of a scene adds to.
#pragma once
#include "platform/core/component.h"

class BaseBhaviour : public pf::Component {
 public:
  // Copies of candy-shop items that reached the candy bill area in this visit.
  static inline int candy_count = 0;
  // Copies of grocery items that reached the grocery bill area in this visit.
  static inline int count_G = 0;
};
