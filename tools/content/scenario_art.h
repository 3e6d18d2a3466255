// scenario_art.h -- pictures of the demo scenarios: the island's exact landscape (pixels in the
// landscape encoding: 104 … 123 sky, 0x80 + 3 × material + shade, 0x40 more for tunnel
// background), the material already moving on it, and the title pictures the frontend shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/canvas.h"

enum class ScenarioPicture { Hills, Island };

inline constexpr int IslandWidth = 960;
inline constexpr int IslandHeight = 400;

// Landscape pixels of the round's materials, by name, in the order of the material group.
class MaterialPixels {
 public:
  explicit MaterialPixels(const std::vector<std::string>& materials) : Names(materials) {}
  // The index of a material; the build fails for a material the set lacks.
  int Index(const char* name) const;
  std::uint8_t Pixel(const char* name, int shade) const {
    return static_cast<std::uint8_t>(0x80 + 3 * Index(name) + shade % 3);
  }

 private:
  const std::vector<std::string>& Names;
};

// The island with its sky drawn from the scenario's sky tile (colour numbers 0 … 19), as the
// engine shows the sky behind every pixel it clears.
Canvas DrawIslandLandscape(const std::vector<std::string>& materials, const Q7Surface8& sky);

// What moves when the island starts: a pond draining through its broken floor into the cave, a
// dune too steep to stand, lava meeting a pocket of water, snow in the wind. Changes the landscape
// for them and gives the saved round's "MassMover.q7b" and "PXS.q7b".
struct IslandMotion {
  std::vector<std::uint8_t> Movers;
  std::vector<std::uint8_t> LoosePixels;
};
IslandMotion SetIslandInMotion(Canvas& map, const std::vector<std::string>& materials);
Canvas DrawScenarioTitle(ScenarioPicture picture, const std::vector<std::string>& materials);
