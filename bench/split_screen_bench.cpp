// split_screen_bench.cpp -- one frame of a four-player split screen at 1024 × 768: every viewport
// of the stress round's 4000 × 800 landscape drawn with 500 objects in view and the round's 10000
// loose pixels, each player's information, then the picture presented as a 32-bit image with the
// palette (what the window does). Reported against the game's 28 ms frame. Run it from a Release
// build:
//
//   build/bench/split_screen_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/core/id.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/graphics/raster_font.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/qtui/font_raster.h"
#include "engine/game/game.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/objects/column_search.h"
#include "engine/presentation/display.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/graphics_system.h"
#include "bench/frame_share_reporter.h"
#include "tests/support/stress_round.h"

// Declared here without a header; Start hands the table to lang::SetLanguageTable before anything
// else of the round is set up.
const lang::LanguageTable* EngineLanguageTable();

namespace {

// The screen matches the 1024 × 768 split screen measured, with one viewport per player and up to
// Objects objects spread over the four views.
constexpr int ScreenWidth = 1024, ScreenHeight = 768, Players = 4, Objects = 500;
// Object definitions are taken in turn by i % 8; an id with no definition is skipped, so the
// "objects" counter reports how many were actually created.
constexpr const char* Shown[] = {"VXIL", "HUT1", "PINE", "ROCK", "WOOD", "FLNT", "BIRD", "FISH"};

// Kept in a function-local static, so the display, resources and viewports persist over every
// benchmark iteration; Presented holds each frame's converted image so the conversion's result is
// kept.
struct SplitScreen {
  Q7Display Display;
  Q7GraphicsResource Resources;
  Q7GraphicsSystem Graphics;
  QImage Presented;
};

// The stress round with four players of this machine, their views spread over the landscape and
// 500 objects in them.
SplitScreen* Start() {
  // Built once by this lambda; if setup fails it returns null, and every later call of Start gets
  // that same null.
  static SplitScreen* const screen = []() -> SplitScreen* {
    lang::SetLanguageTable(EngineLanguageTable());
    SetLogEcho([](std::string_view) {});
    std::string error;
    if (!UseSettingsInMemory("", error)) return nullptr;
    Config.Load();
    // Set after Config.Load, because Load's DeriveFields points ExePath at the benchmark
    // executable's own folder; this points it at the game folder instead.
    SetConfigString(Config.ExePath, std::string(VEXIL_GAME_DIR) + "/");
    std::filesystem::current_path(VEXIL_GAME_DIR);
    const auto temp = std::filesystem::temp_directory_path();
    // The stress round is written again at each start; a failed write prints its error and makes
    // the benchmark skip.
    const std::string folder = (temp / "split_screen_bench_Stress.q7s").string();
    if (!WriteStressRound(folder, std::string(VEXIL_GAME_DIR) + "/Material.q7g", error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return nullptr;
    }
    std::string players;
    const char* const names[Players] = {"Bench1", "Bench2", "Bench3", "Bench4"};
    for (int i = 0; i < Players; ++i) {
      const auto file = temp / (std::string(names[i]) + ".q7p");
      // Each player is a folder holding Player.txt; create_directories does not fail when it
      // already exists, and the text file is rewritten each start.
      std::filesystem::create_directories(file);
      // Color and Control take the player's index, so the four players get distinct values.
      std::ofstream(file / "Player.txt") << "[Player]\r\nName=" << names[i] << "\r\n\r\n[Preferences]\r\nColor=" << i
                                         << "\r\nControl=" << i << "\r\n";
      players += " \"" + file.string() + "\"";
    }
    // Static because Game.Hooks keeps pointing at it after the lambda returns.
    static NullProgramHooks hooks(0);
    Game.Hooks = &hooks;
    Game.Default();
    // Init takes one command line: the quoted round followed by each quoted player folder,
    // separated by spaces.
    if (!Game.Init("\"" + folder + "\"" + players)) return nullptr;

    static SplitScreen split;
    if (!split.Display.Init(true, ScreenWidth, ScreenHeight) || !split.Resources.LoadGlobal()) return nullptr;
    RasterFont glyphs;
    // A font that cannot be rasterised is not fatal: the display simply keeps its font unbuilt.
    if (RasteriseFont("Liberation Sans", 16, glyphs)) split.Display.Font.Build(glyphs);
    split.Display.BackSurface.Palette = split.Resources.Palette;
    // Material colours go onto the palette after it is copied from the resources; the other order
    // would let the copy overwrite them.
    Game.Materials.ApplyColours(split.Display.BackSurface.Palette);
    split.Graphics.Init(split.Display, split.Resources, true);
    // Needs the font built above, since the board height is the font's height.
    split.Graphics.BoardHeight = split.Display.Font.Height();
    // The views lie side by side along the landscape; the objects stand in them.
    for (Q7Player& player : Game.Players.Players) {
      // Views at x = 500, 1400, 2300 and 3200 for players 0 to 3, all inside the 4000-wide
      // landscape.
      player.ViewX = 500 + player.Number * 900;
      player.ViewY = 400;
      player.Eliminated = 0;
      split.Graphics.CreateViewport(Game, player.Number);
    }
    for (int i = 0; i < Objects; ++i) {
      const Q7Def* const def = Game.Definitions.Find(IdFromText(Shown[i % std::size(Shown)]));
      if (!def) continue;
      const int view = i % Players;
      // Object i stands within 250 columns of its view's X: for i = 5, view 1 gives x = 1400 - 250
      // + 185 = 1335; y starts between 220 and 579 before FindSurface adjusts it.
      const int x = 500 + view * 900 - 250 + (i * 37) % 500;
      int y = 400 - 180 + (i * 53) % 360;
      FindSurface(Game.Landscape, x, y);
      // The owner passed is the view's index, the same number as the player it belongs to.
      Game.Objects.Create(def->Core.id, view, x, y, 0);
    }
    return &split;
  }();
  return screen;
}

void DrawSplitScreen(benchmark::State& state) {
  SplitScreen* const split = Start();
  if (!split) {
    state.SkipWithError("the stress round did not start");
    return;
  }
  // Counted once before timing: every slot of every non-null chunk whose Material is not negative.
  int pixels = 0;
  for (const auto& chunk : Game.PXS.Chunks)
    if (chunk)
      for (const Q7PXS& pixel : *chunk) pixels += pixel.Material >= 0;
  for (auto _ : state) {
    split->Graphics.Execute(Game);
    const Q7Surface8& back = split->Display.BackSurface;
    // The QImage wraps the back surface's bytes without copying, one byte a pixel, each row Width
    // bytes long.
    QImage indexed(back.Pixels.data(), back.Width, back.Height, back.Width, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    // The alpha byte is forced to opaque for every palette entry before the table is set.
    for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | back.Palette[static_cast<std::size_t>(i)];
    indexed.setColorTable(colours);
    // Converting to RGB32 inside the timed loop counts the presentation step the window performs
    // each frame.
    split->Presented = indexed.convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(split->Presented.constBits());
  }
  state.counters["viewports"] = static_cast<double>(split->Graphics.Viewports.size());
  state.counters["objects"] = static_cast<double>(Game.Objects.Count());
  state.counters["loose_pixels"] = pixels;
}


}  // namespace

BENCHMARK(DrawSplitScreen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The font is rasterised by Qt; no window is opened.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  FrameShareReporter reporter("one frame");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
