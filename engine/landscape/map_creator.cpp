// map_creator.cpp -- drawing generated maps. The floating-point steps keep the precision they are
// given (single for the scenario values, double for the walk) and the simulation is built without
// contraction or fast math, so every build computes the same heights.
#include "engine/landscape/map_creator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/core/random.h"
#include "common/log/log.h"
#include "common/scenario/scenario_core.h"
#include "engine/landscape/texture_map.h"

namespace {

// Caps a scenario layer amount before it sets the blob count: 5000 on a 100 by 50 map is logged
// and taken as 1000, giving 1000 * 100 * 50 / 15000 = 333 blobs.
constexpr std::int32_t LayerAmountLimit = 1000;

// The phase is scaled by TwoPiOver100, so a phase of 25 gives a quarter turn. The period is scaled
// by TwoPiOver10 across the width, so a period of 10 gives one full wave over the map.
constexpr double TwoPiOver100 = 0.06283185307;
constexpr double TwoPiOver10 = 0.6283185307;

// The default texture is appended only when the name has no dash: "Sand" becomes "Sand-Smooth",
// while "Sand-Rough" is kept as it is.
std::string WithTexture(const char* name, const char* texture) {
  std::string entry(name);
  if (entry.find('-') == std::string::npos) entry += texture;
  return entry;
}

}  // namespace

// Writes outside the map are dropped. While ProtectedColour is set, only pixels holding that
// colour change, which is how Draw keeps liquid to sky and blobs to earth.
void Q7MapCreator::SetPixel(Q7Map& map, int x, int y, std::uint8_t value) const {
  if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return;
  std::uint8_t& pixel = map.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.Width) + x];
  if (ProtectedColour >= 0 && pixel != ProtectedColour) return;
  pixel = value;
}

// Each step moves x by -4..4 and y by -1..1. It then paints two staggered rows of 5 - f pixels,
// from 3 to 5. Three generator draws are made per step, in this order.
void Q7MapCreator::Blob(Q7Map& map, int x, int y, int steps, std::uint8_t colour) const {
  for (int step = 0; step < steps; ++step) {
    x += Random.Random(9) - 4;
    y += Random.Random(3) - 1;
    const int f = Random.Random(3);
    const int n = 5 - f;
    for (int i = 0; i < n; ++i) {
      SetPixel(map, x + f + i, y, colour);
      SetPixel(map, x + f + 1 + i, y + 1, colour);
    }
  }
}

// Players are clamped to 1..4 before the size is drawn. A negative size becomes 0, giving an empty
// map.
Q7Map Q7MapCreator::Create(const Q7ScenarioCore& scenario, Q7TextureMap& textures, int players) {
  players = std::clamp(players, 1, 4);
  Q7Map map;
  std::int32_t width = 0, height = 0;
  scenario.GetMapSize(players, Random, width, height);
  map.Width = std::max(width, 0);
  map.Height = std::max(height, 0);
  map.Pixels.assign(static_cast<std::size_t>(map.Width) * static_cast<std::size_t>(map.Height), 0);
  Draw(map, scenario, textures, true, players);
  return map;
}

// Every draw from Random happens in a fixed order: the scenario values, curve and drift,
// per-column drift, liquid level, then layers. Reordering them changes the map on every machine.
void Q7MapCreator::Draw(Q7Map& map, const Q7ScenarioCore& scenario, Q7TextureMap& textures, bool layers, int players) {
  const ScenarioLandscape& landscape = scenario.Landscape;
  const int width = map.Width, height = map.Height;
  std::fill(map.Pixels.begin(), map.Pixels.end(), 0);
  ProtectedColour = -1;
  const auto earth = static_cast<std::uint8_t>(textures.GetIndex("Earth-Smooth", true) + MapTunnelBit);

  const auto amplitude = static_cast<float>(landscape.Amplitude.Evaluate(Random));
  const auto phaseValue = static_cast<float>(landscape.Phase.Evaluate(Random));
  auto period = static_cast<float>(landscape.Period.Evaluate(Random));
  if (landscape.MapPlayerExtend) period *= static_cast<float>(players);
  const auto randomness = static_cast<float>(landscape.Random.Evaluate(Random));

  // For a 200 by 100 map, base is 50 and range is 37, so the surface lies between rows 13 and 87.
  const int shorter = std::min(width, height);
  const int base = shorter / 2;
  const auto range = static_cast<float>(base * 3 / 4);

  // Curve starts in -1..1 and drift in -0.005..0.005. Drift is clamped to ±0.05 and pushed back
  // whenever curve leaves ±0.5.
  double curve = (Random.Random(2001) - 1000) * 0.001;
  double drift = (Random.Random(201) - 100) * 0.00005;
  const double phase = phaseValue * TwoPiOver100;
  for (int x = 0; x < width; ++x) {
    curve += drift;
    drift += (Random.Random(101) - 50) * 0.0001;
    drift = std::clamp(drift, -0.05, 0.05);
    if (curve < -0.5) drift += 0.01;
    if (curve > 0.5) drift -= 0.01;
    const double wave = amplitude * 0.01 * std::sin(phase + TwoPiOver10 * period * x / width);
    const auto h = static_cast<int>(static_cast<double>(range) * (wave + randomness * 0.01 * curve));
    SetPixel(map, x, base + std::clamp(h, static_cast<int>(-range), static_cast<int>(range)), earth);
  }
  // Earth from the bottom up to the surface.
  for (int x = 0; x < width; ++x)
    for (int y = height - 1; y >= 0 && map.At(x, y) == 0; --y) SetPixel(map, x, y, earth);

  // Liquid fills only sky.
  ProtectedColour = 0;
  // Liquid has no tunnel bit, unlike earth and layers.
  const auto liquid = static_cast<std::uint8_t>(textures.GetIndex(WithTexture(landscape.Liquid, "-Smooth"), true));
  // The level counts in percent from the bottom: a level of 30 on a height of 100 fills from row
  // 70 down.
  const int level = landscape.LiquidLevel.Evaluate(Random);
  for (int x = 0; x < width; ++x)
    for (int y = (100 - level) * height / 100; y < height; ++y) SetPixel(map, x, y, liquid);
  ProtectedColour = -1;

  if (layers) {
    // Blobs replace only earth.
    ProtectedColour = earth;
    for (int slot = 0; slot < NameListCapacity; ++slot) {
      const char* name = landscape.Layers.Names[slot];
      if (!name[0]) continue;
      const auto colour = static_cast<std::uint8_t>(textures.GetIndex(WithTexture(name, "-Rough"), true) + MapTunnelBit);
      // A layer's amount from the scenario, limited so that a round starts within seconds.
      std::int32_t amount = landscape.Layers.Counts[slot];
      if (amount > LayerAmountLimit) {
        Log(std::string(name) + ": layer amount " + std::to_string(amount) + " taken as " + std::to_string(LayerAmountLimit));
        amount = LayerAmountLimit;
      }
      // The blob count scales with map area, divided by 15000.
      const long long count = static_cast<long long>(amount) * width * height / 15000;
      for (long long i = 0; i < count; ++i) {
        const int x = Random.Random(width);  // a draw even for an empty map, which gives 0
        int top = 0;
        while (top < height && map.At(x, top) != earth) ++top;
        // The blob is placed at least 5 rows below the column's first earth row, so its start is
        // no lower than row height - 6.
        const int span = height - top - 10;
        const int r = Random.Random(span);
        const int steps = Random.Random(15);
        Blob(map, x, top + r + 5, steps, colour);
      }
    }
    // Cleared so that later SetPixel calls write anywhere.
    ProtectedColour = -1;
  }
}
