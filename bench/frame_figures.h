// Frame-time figures shared by the scene benchmarks: median, 95th percentile, worst
// and mean of a run of frame times, printed against the 16.7 ms budget of 60 fps.
#pragma once
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr double kBudgetMs = 1000.0 / 60;

struct Figures {
  double median, p95, max, mean;
};

inline Figures summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  return {at(0.5), at(0.95), ms.back(), sum / double(ms.size())};
}

// One line of figures; `indent` lines up the rows under a heading.
inline void print(const char* what, const Figures& f, const char* indent = "") {
  std::printf("%s%-34s median %7.3f ms  p95 %7.3f ms  max %7.3f ms  mean %7.3f ms  (%5.2f%% of a 16.7 ms frame)\n",
              indent, what, f.median, f.p95, f.max, f.mean, 100 * f.median / kBudgetMs);
}

}  // namespace bench
