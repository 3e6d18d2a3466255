// per_item_cost.h -- how the cost of some work grows with its size. A test compares the time per
// item of a large input with that of a small one instead of timing against a limit: a slow or busy
// machine slows both alike, while work that grows faster than its input shows as a large ratio.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>

// The least time per item over a few trials of `work`, which handles `items` items each time it
// runs. The least is the trial other programs on the machine disturbed least; a trial repeats
// quick work until it lasts long enough for the clock to measure it well.
inline double SecondsPerItem(std::size_t items, const std::function<void()>& work) {
  using Clock = std::chrono::steady_clock;
  constexpr int Trials = 3;
  constexpr auto TrialLength = std::chrono::milliseconds(20);
  double best = std::numeric_limits<double>::max();
  for (int trial = 0; trial < Trials; ++trial) {
    int runs = 0;
    const Clock::time_point start = Clock::now();
    std::chrono::duration<double> elapsed{};
    do {
      work();
      ++runs;
      elapsed = Clock::now() - start;
    } while (elapsed < TrialLength);
    best = std::min(best, elapsed.count() / (static_cast<double>(runs) * static_cast<double>(items)));
  }
  return best;
}

// Linear work costs about the same per item at any size; memory that no longer fits the caches
// makes large inputs somewhat dearer (twice or three times), so a ratio below this still counts as
// linear. Work that looks at every earlier item for each new one is some fifty to a hundred times
// dearer per item at a hundred times the size.
inline constexpr double LinearCostRatioLimit = 8.0;
