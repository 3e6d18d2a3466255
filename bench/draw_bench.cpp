// draw_bench.cpp -- one frame of the game's drawing: a 1024 × 768 view of a 4000 × 800 landscape,
// 200 objects' facets, a status line of text, and the presentation of the 8-bit picture as a
// 32-bit image with the palette (what the window does). Reports the time of a frame and its share
// of the 28 ms frame of the game.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>

#include "common/graphics/raster_font.h"
#include "common/graphics/surface8.h"
#include "common/qtui/font_raster.h"
#include "engine/presentation/font.h"
#include "common/graphics/surface_draw.h"

namespace {

// The game's frame length in milliseconds. The frame time is divided by it for the of_28ms counter
// and for the line main prints at the end.
constexpr double FrameMilliseconds = 28.0;
constexpr int ViewWidth = 1024, ViewHeight = 768;
constexpr int Objects = 200;
constexpr int FacetWidth = 24, FacetHeight = 20, Phases = 8;

// Fills a surface from a linear congruential step started at `seed`, so every run draws the same
// pixels. When transparentEvery is above 0, about one pixel in transparentEvery is set to 0
// (roughly a third for the definition's 3), and 0 turns this off. The palette depends only on the
// index.
Q7Surface8 MakeSurface(int width, int height, std::uint32_t seed, int transparentEvery) {
  Q7Surface8 surface;
  surface.Width = width;
  surface.Height = height;
  surface.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::uint32_t state = seed;
  for (std::uint8_t& pixel : surface.Pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>(state >> 24);
    if (transparentEvery > 0 && (state >> 8) % static_cast<std::uint32_t>(transparentEvery) == 0) pixel = 0;
  }
  for (std::size_t i = 0; i < 256; ++i)
    surface.Palette[i] = static_cast<std::uint32_t>(i) << 16 | static_cast<std::uint32_t>(255 - i) << 8 |
                         static_cast<std::uint32_t>(i * 3 % 256);
  return surface;
}

// What stays the same from frame to frame.
struct Scene {
  Q7Surface8 Landscape = MakeSurface(4000, 800, 1, 0);
  // Holds Phases facets side by side, one per animation phase: 8 × 24 = 192 pixels wide and 20
  // high.
  Q7Surface8 Definition = MakeSurface(FacetWidth * Phases, FacetHeight, 2, 3);
  Q7Surface8 View = MakeSurface(ViewWidth, ViewHeight, 3, 0);
  QImage Presented;
  // The colour table for the presentation. Each landscape palette entry gets its alpha byte set to
  // opaque, built once in the constructor.
  QList<QRgb> Colours = QList<QRgb>(256);
  Q7Font Font;
  bool HasFont = false;
  SurfaceDraw Draw;

  Scene() {
    RasterFont glyphs;
    // HasFont is false when rasterising or building fails. The frame then skips the text, and both
    // the label and the final line report it.
    HasFont = RasteriseFont("Arial", 16, glyphs) && Font.Build(glyphs);
    for (int i = 0; i < 256; ++i) Colours[i] = 0xFF000000u | Landscape.Palette[static_cast<std::size_t>(i)];
  }
};

// Set by main before any benchmark runs. The Scene is built once, so its set-up falls outside
// every timing.
Scene* TheScene = nullptr;
double LastFrameMilliseconds = 0;

void BM_DrawFrame(benchmark::State& state) {
  Scene& scene = *TheScene;
  int frame = 0;
  // A wall-clock timing of its own, stored so main can print it after all runs. If the library
  // calls this function more than once, the last call's figure is the one printed.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The visible part of the landscape, scrolling.
    const int scrollX = (frame * 7) % (scene.Landscape.Width - ViewWidth);
    const int scrollY = (frame * 3) % (scene.Landscape.Height - ViewHeight + 1);
    scene.Draw.FastBlit(scene.Landscape, scrollX, scrollY, ViewWidth, ViewHeight, scene.View, 0, 0);
    // The objects, each a phase of its definition's facet.
    for (int i = 0; i < Objects; ++i) {
      // Each object shows phase (i + frame) % 8 of the strip. At frame 0, object 3 uses the facet
      // starting at x = 72.
      const Q7Facet facet{&scene.Definition, ((i + frame) % Phases) * FacetWidth, 0, FacetWidth, FacetHeight};
      // x stays in 0..999 and y in 0..747, so a 24 × 20 facet always fits inside the 1024 × 768
      // view.
      const int x = (i * 97 + frame) % (ViewWidth - FacetWidth);
      const int y = (i * 61) % (ViewHeight - FacetHeight);
      scene.Draw.Blit(facet, scene.View, x, y, FacetWidth, FacetHeight, true);
    }
    if (scene.HasFont)
      scene.Font.DrawText(scene.Draw, scene.View, "Wealth: 120   Crew: 4   Frame " + std::to_string(frame), 8,
                          ViewHeight - 24, 0, 1, TextAlign::Left);
    // Present: the 8-bit picture with its palette as a 32-bit image.
    QImage indexed(scene.View.Pixels.data(), ViewWidth, ViewHeight, ViewWidth, QImage::Format_Indexed8);
    indexed.setColorTable(scene.Colours);
    // The indexed QImage wraps the View's pixels without copying them. The conversion makes the
    // 32-bit copy, which is kept in Presented so the work cannot be discarded.
    scene.Presented = indexed.convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(scene.Presented.constBits());
    benchmark::ClobberMemory();
    ++frame;
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // An average over every iteration, so per-frame work besides drawing, such as building the
  // status string, is included.
  LastFrameMilliseconds = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = LastFrameMilliseconds;
  state.counters["of_28ms"] = LastFrameMilliseconds / FrameMilliseconds;
  state.SetLabel(scene.HasFont ? "with text" : "without text (no font)");
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two biggest parts alone: the landscape view and the presentation.
void BM_LandscapeView(benchmark::State& state) {
  Scene& scene = *TheScene;
  for (auto _ : state) {
    // Always the same region, at (100, 16). 16 + 768 = 784 stays within the 800 rows.
    scene.Draw.FastBlit(scene.Landscape, 100, 16, ViewWidth, ViewHeight, scene.View, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LandscapeView)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Present(benchmark::State& state) {
  Scene& scene = *TheScene;
  for (auto _ : state) {
    QImage indexed(scene.View.Pixels.data(), ViewWidth, ViewHeight, ViewWidth, QImage::Format_Indexed8);
    indexed.setColorTable(scene.Colours);
    scene.Presented = indexed.convertToFormat(QImage::Format_RGB32);
    benchmark::DoNotOptimize(scene.Presented.constBits());
  }
}
BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Created after the offscreen platform is chosen and before the Scene, whose constructor
  // rasterises a font.
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto scene = std::make_unique<Scene>();
  TheScene = scene.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("draw frame: %.3f ms, %.3f of the %.0f ms frame%s\n", LastFrameMilliseconds,
              LastFrameMilliseconds / FrameMilliseconds, FrameMilliseconds, TheScene->HasFont ? "" : " (without text)");
  return 0;
}
