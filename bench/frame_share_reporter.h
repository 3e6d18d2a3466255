// frame_share_reporter.h -- Google Benchmark's console table, then each benchmark's time per
// iteration as a share of the game's 28 ms frame (the figure the speed targets are set in).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

class FrameShareReporter : public benchmark::ConsoleReporter {
 public:
  // `what` names one iteration in the report ("one search", "one frame").
  explicit FrameShareReporter(std::string what) : ConsoleReporter(OO_Tabular), What(std::move(what)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0)
        std::printf("%s: %s = %.6f of the 28 ms frame (CPU %.6f)\n", run.benchmark_name().c_str(), What.c_str(),
                    run.real_accumulated_time / static_cast<double>(run.iterations) / FrameSeconds,
                    run.cpu_accumulated_time / static_cast<double>(run.iterations) / FrameSeconds);
  }

 private:
  static constexpr double FrameSeconds = 0.028;
  std::string What;
};
