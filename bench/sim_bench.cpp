// sim_bench.cpp -- the simulation's speed and memory: the headless runner plays the stress round
// (a 4000 × 800 lake draining into a cavern, the mass mover set full, 10000 loose pixels in the
// air) and the demo round, and reports the mean and worst frame as a share of the game's 28 ms
// frame, frames per second as a multiple of real time (35.7 frames a second), and the runner's
// peak memory. Run it from a Release build on a quiet machine:
//
//   build/bench/sim_bench [FRAMES]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/stress_round.h"

namespace {

constexpr double FrameMilliseconds = 28.0;
constexpr double RealTimeFramesPerSecond = 1000.0 / FrameMilliseconds;

struct Run {
  long long Frames = 0;
  double MeanMs = 0, WorstMs = 0;
  long PeakKilobytes = 0;
};

// Runs the headless runner with its output in a file; its "timing" line and its peak memory.
bool RunHeadless(const std::vector<std::string>& arguments, const std::string& outFile, Run& run) {
  const std::string program = std::string(VEXIL_GAME_DIR) + "/vexil-headless";
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  run.PeakKilobytes = usage.ru_maxrss;
  std::FILE* out = std::fopen(outFile.c_str(), "r");
  if (!out) return false;
  char line[256];
  bool found = false;
  while (std::fgets(line, sizeof line, out))
    if (std::sscanf(line, "timing %lld %lf %lf", &run.Frames, &run.MeanMs, &run.WorstMs) == 3) found = true;
  std::fclose(out);
  return found;
}

void Report(const char* name, const Run& run) {
  std::printf("%-7s %6lld frames  mean %.3f ms = %.3f of a frame  worst %.3f ms = %.3f of a frame  "
              "%.0f frames/s = %.1f x real time  peak memory %.1f MB\n",
              name, run.Frames, run.MeanMs, run.MeanMs / FrameMilliseconds, run.WorstMs, run.WorstMs / FrameMilliseconds,
              1000.0 / run.MeanMs, 1000.0 / run.MeanMs / RealTimeFramesPerSecond, static_cast<double>(run.PeakKilobytes) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string frames = argc > 1 ? argv[1] : "3000";
  const std::filesystem::path game = VEXIL_GAME_DIR;
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("vexil-sim-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::string stress = (work / "Stress.q7s").string();
  std::string error;
  if (!WriteStressRound(stress, (game / "Material.q7g").string(), error)) {
    std::fprintf(stderr, "cannot write the stress round: %s\n", error.c_str());
    return 1;
  }
  Run stressRun, demoRun;
  const std::string player = (game / "Anna.q7p").string();
  const bool ran = RunHeadless({"--frames", frames, "--digest-every", "0", "--time", "1", "--timing", stress, player},
                               (work / "stress.out").string(), stressRun) &&
                   RunHeadless({"--frames", frames, "--digest-every", "0", "--time", "1", "--timing",
                                (game / "GoldRush.q7s").string(), player},
                               (work / "demo.out").string(), demoRun);
  if (!ran) {
    std::fprintf(stderr, "the headless runner failed on a round in %s\n", work.c_str());
    return 1;
  }
  if (!std::getenv("VEXIL_KEEP_STRESS_ROUND")) std::filesystem::remove_all(work);
  else std::printf("the stress round stays in %s\n", work.c_str());
  Report("stress", stressRun);
  Report("demo", demoRun);
  std::printf("targets: stress mean <= 0.1 and worst <= 1.0 of a frame; demo >= 100 x real time\n");
  return 0;
}
