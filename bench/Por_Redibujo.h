// What the editing benchmarks share: each step's CPU time reported as a
// fraction of a plain page redraw measured in the same run (`per_redraw`), so
// that the figures hold on any machine.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace pic::banco {

// CPU seconds of this process (the clock the benchmarks' own times use).
inline double segundos_cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The median CPU time of 15 runs of `paso`.
template <typename F>
double mediana_cpu(F&& paso) {
  std::vector<double> t;
  for (int k = 0; k < 15; ++k) {
    const double t0 = segundos_cpu();
    paso();
    t.push_back(segundos_cpu() - t0);
  }
  std::nth_element(t.begin(), t.begin() + 7, t.end());
  return t[7];
}

// The plain redraw's time, taken before the timed loop; `fija` after it sets
// the counter: CPU time per iteration / redraw (kIsIterationInvariantRate
// makes r * iterations / time, kInvert turns it round).
struct Por_Redibujo {
  double r;
  void fija(benchmark::State& s) const {
    s.counters["per_redraw"] =
        benchmark::Counter(r, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
};

}  // namespace pic::banco
