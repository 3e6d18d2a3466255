// placement_bench.cpp -- the search for a home base's construction site on the stress round's
// 4000 × 800 landscape, as a player's start buildings are placed: from start columns across the
// landscape, from the top row, on open ground and with 500 huts along the whole surface. Reported
// against the game's 28 ms frame. Run it from a Release build:
//
//   build/bench/placement_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/core/id.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "engine/game/game.h"
#include "engine/objects/area_search.h"
#include "engine/objects/column_search.h"
#include "engine/objects/object_list.h"
#include "bench/frame_share_reporter.h"
#include "tests/support/stress_round.h"

const lang::LanguageTable* EngineLanguageTable();

namespace {

constexpr int Starts = 16;
constexpr int Tolerance = 20;

// The stress round with the shipped definitions, started once for all runs.
bool StartStressRound() {
  static const bool started = [] {
    lang::SetLanguageTable(EngineLanguageTable());
    SetLogEcho(
        [](std::string_view text) { std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data()); });
    std::string error;
    if (!UseSettingsInMemory("", error)) return false;
    Config.Load();
    // The round plays from the program folder, as the engine does: its definitions are found there.
    SetConfigString(Config.ExePath, std::string(VEXIL_GAME_DIR) + "/");
    std::filesystem::current_path(VEXIL_GAME_DIR);
    const std::string folder = (std::filesystem::temp_directory_path() / "placement_bench_Stress.q7s").string();
    if (!WriteStressRound(folder, std::string(VEXIL_GAME_DIR) + "/Material.q7g", error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    static NullProgramHooks hooks(0);
    Game.Hooks = &hooks;
    Game.Default();
    const std::string game = VEXIL_GAME_DIR;
    return Game.Init("\"" + folder + "\" \"" + game + "/Anna.q7p\"");
  }();
  return started;
}

void SearchSites(benchmark::State& state, int buildings) {
  if (!StartStressRound()) {
    state.SkipWithError("the stress round did not start");
    return;
  }
  const Q7Def* const hut = Game.Definitions.Find(IdFromText("HUT1"));
  if (!hut) {
    state.SkipWithError("no HUT1 definition");
    return;
  }
  Game.Objects.Clear();
  // Huts every few columns along the surface: long level runs have to be passed over.
  for (int i = 0; i < buildings; ++i) {
    const int x = (i * 37) % Game.Landscape.Width;
    int y = 0;
    FindSurface(Game.Landscape, x, y);
    Game.Objects.Create(hut->Core.id, NoOwner, x, y, 0);
  }
  const Q7DefCore& core = hut->Core;
  // One search per iteration, from the next start column in turn.
  int start = 0, found = 0;
  for (auto _ : state) {
    int x = Game.Landscape.Width * start / Starts + 10, y = 0;
    found +=
        FindConstructionSite(Game.Landscape, Game.Objects, x, y, core.Width, core.Height, core.Category, Tolerance);
    benchmark::DoNotOptimize(x);
    start = (start + 1) % Starts;
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(SearchSites, open_ground, 0)->Unit(benchmark::kMicrosecond);
// Huts side by side all along the surface: every search walks the whole landscape and fails.
BENCHMARK_CAPTURE(SearchSites, surface_full_of_huts, 500)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FrameShareReporter reporter("one search");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
