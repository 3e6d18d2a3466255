// sim_bench.cpp -- the simulation's speed and memory: the headless runner plays the stress round
// (a 4000 × 800 lake draining into a cavern, the mass mover set full, 10000 loose pixels in the
// air) and the demo round, and reports the mean and worst frame as a share of the game's 28 ms
// frame, frames per second as a multiple of real time (35.7 frames a second), and the runner's
// peak memory. The stress round's lake is empty after about a thousand frames, so its busy frames
// are reported on their own: its first 300, and the flowing round, whose deeper lake still pours
// through a narrow slit when the 500 frames measured end. Run it from a Release build on a quiet
// machine:
//
//   build/bench/sim_bench [FRAMES] [--compare OTHER-HEADLESS-RUNNER]
//
// --compare plays the busy rounds with another build's runner too, each round with one runner
// and then the other, and prints the other's times over this build's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/stress_round.h"

namespace {

constexpr double FrameMilliseconds = 28.0;
constexpr const char* BusyStressFrames = "300";
constexpr const char* FlowingFrames = "500";
constexpr double RealTimeFramesPerSecond = 1000.0 / FrameMilliseconds;

struct Run {
  long long Frames = 0;
  double MeanMs = 0, WorstMs = 0;
  long PeakKilobytes = 0;
};

// Runs a headless runner with its output in a file; its "timing" line and its peak memory.
bool RunHeadless(const std::string& program, const std::vector<std::string>& arguments, const std::string& outFile,
                 Run& run) {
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
  std::printf(
      "%-12s %6lld frames  mean %.3f ms = %.3f of a frame  worst %.3f ms = %.3f of a frame  "
      "%.0f frames/s = %.1f x real time  peak memory %.1f MB\n",
      name, run.Frames, run.MeanMs, run.MeanMs / FrameMilliseconds, run.WorstMs, run.WorstMs / FrameMilliseconds,
      1000.0 / run.MeanMs, 1000.0 / run.MeanMs / RealTimeFramesPerSecond,
      static_cast<double>(run.PeakKilobytes) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string frames = "3000", other;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--compare" && i + 1 < argc)
      other = argv[++i];
    else
      frames = argument;
  }
  const std::filesystem::path game = VEXIL_GAME_DIR;
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("vexil-sim-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::string stress = (work / "Stress.q7s").string(), flowing = (work / "Flowing.q7s").string();
  std::string error;
  if (!WriteStressRound(stress, (game / "Material.q7g").string(), error) ||
      !WriteFlowingStressRound(flowing, (game / "Material.q7g").string(), error)) {
    std::fprintf(stderr, "cannot write the stress rounds: %s\n", error.c_str());
    return 1;
  }
  const std::string runner = (game / "vexil-headless").string();
  const std::string player = (game / "Anna.q7p").string();
  int outputs = 0;
  const auto play = [&](const std::string& program, const std::string& round, const char* count, Run& run) {
    return RunHeadless(program, {"--frames", count, "--digest-every", "0", "--time", "1", "--timing", round, player},
                       (work / ("run" + std::to_string(++outputs) + ".out")).string(), run);
  };
  Run stressRun, busyRun, flowingRun, demoRun, otherBusyRun, otherFlowingRun;
  // Each busy round with this runner and then right after it with the other, so that both see the
  // machine alike.
  const bool compare = !other.empty();
  const bool ran = play(runner, stress, frames.c_str(), stressRun) && play(runner, stress, BusyStressFrames, busyRun) &&
                   (!compare || play(other, stress, BusyStressFrames, otherBusyRun)) &&
                   play(runner, flowing, FlowingFrames, flowingRun) &&
                   (!compare || play(other, flowing, FlowingFrames, otherFlowingRun)) &&
                   play(runner, (game / "GoldRush.q7s").string(), frames.c_str(), demoRun);
  if (!ran) {
    std::fprintf(stderr, "the headless runner failed on a round in %s\n", work.c_str());
    return 1;
  }
  if (!std::getenv("VEXIL_KEEP_STRESS_ROUND")) std::filesystem::remove_all(work);
  else
    std::printf("the stress rounds stay in %s\n", work.c_str());
  Report("stress", stressRun);
  Report("stress busy", busyRun);
  Report("flowing", flowingRun);
  Report("demo", demoRun);
  if (compare) {
    Report("other busy", otherBusyRun);
    Report("other flow", otherFlowingRun);
    for (const auto& [name, mine, theirs] :
         {std::tuple{"stress busy", busyRun, otherBusyRun}, std::tuple{"flowing", flowingRun, otherFlowingRun}})
      std::printf("%-12s the other runner's time over this one's: mean %.2f, worst %.2f\n", name,
                  theirs.MeanMs / mine.MeanMs, theirs.WorstMs / mine.WorstMs);
  }
  std::printf(
      "targets: stress mean <= 0.1 and worst <= 1.0 of a frame; flowing mean <= 0.03 and worst <= 0.3; "
      "demo >= 100 x real time\n");
  return 0;
}
