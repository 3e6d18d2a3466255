// per_entry_cost.h -- how an operation's cost grows with the size of what it works on: the fastest
// of a few runs divided by the number of items, so that a large case can be compared with a small
// one. The ratio is what tests check, never a time: a quadratic cost shows as a ratio near the
// ratio of the sizes, whatever the machine's speed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>

inline double CostPerItem(std::size_t items, const std::function<void()>& operation, int runs = 3) {
  double fastest = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fastest = run == 0 ? seconds : std::min(fastest, seconds);
  }
  return fastest / static_cast<double>(items);
}
