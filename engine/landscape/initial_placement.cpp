// initial_placement.cpp -- filling a new landscape with plants, buried objects, animals and nests.
// The searches for surfaces, floors and liquid here are the plain column scans a first placement
// needs; the object code's own searches take their place when it arrives.
#include "engine/landscape/initial_placement.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/definition/def_list.h"
#include "common/log/log.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/object_list.h"

namespace {

constexpr int PoolLimit = 100;
constexpr int SoilTries = 20;
constexpr int EarthTries = 35;
// Animals or nests of one kind a scenario may ask for: a round starts within seconds whatever
// its text says.
constexpr std::int32_t PlacementLimit = 250;

// A row or column computed from a definition's size, which may hold any value.
int Clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The searches and placements of one round.
class Placer {
 public:
  explicit Placer(Q7RoundParts& round) : Round(round), Land(round.Landscape), Random(round.Generator) {}

  bool PlaceVegetation(Q7ID id, int x, int y, int width, int height, int growth);
  void PlaceInitialObjects(const Q7ScenarioCore& scenario);

 private:
  bool Free(int x, int y) const { return Land.GetDensity(x, y) < 25; }
  bool Liquid(int x, int y) const { return Land.GBackLiquid(x, y); }
  int FindSurface(int x, int y) const;
  int FindLiquidSurface(int x, int depth) const;
  int FindFloor(int x, int y) const;
  std::vector<Q7ID> Pool(const Q7IDList& list) const;
  template <typename Place>
  void PlaceFromPool(const std::vector<Q7ID>& pool, long long count, Place place);
  bool PlaceInEarth(Q7ID id);
  bool PlaceAnimal(Q7ID id);

  Q7RoundParts& Round;
  const Q7Landscape& Land;
  Q7Random& Random;
};

// The nearest row to y in the column where semi-solid ground has free space above it; -1 for none.
// The rows are counted in 64 bits: a script may start the search at any row.
int Placer::FindSurface(int x, int y) const {
  for (int distance = 0; distance < Land.Height; ++distance)
    for (const long long row : {static_cast<long long>(y) - distance, static_cast<long long>(y) + distance})
      if (row > 0 && row < Land.Height && !Free(x, static_cast<int>(row)) && Free(x, static_cast<int>(row) - 1))
        return static_cast<int>(row);
  return -1;
}

// The top of the first body of liquid in the column at least `depth` deep; -1 for none.
int Placer::FindLiquidSurface(int x, int depth) const {
  for (int y = 1; y < Land.Height; ++y) {
    if (!Liquid(x, y) || Liquid(x, y - 1)) continue;
    int bottom = y;
    while (bottom < Land.Height && Liquid(x, bottom)) ++bottom;
    if (bottom - y >= depth) return y;
    y = bottom;
  }
  return -1;
}

// The first row below y that is not liquid.
int Placer::FindFloor(int x, int y) const {
  while (y < Land.Height && Liquid(x, y)) ++y;
  return y;
}

// IDs repeated by their amounts, of loaded definitions only, at most 100.
std::vector<Q7ID> Placer::Pool(const Q7IDList& list) const {
  std::vector<Q7ID> pool;
  for (int i = 0; i < list.Capacity; ++i) {
    std::int32_t count = 0;
    const Q7ID id = list.GetId(i, &count);
    if (!id || !Round.Definitions.Find(id)) continue;
    for (int k = 0; k < count && static_cast<int>(pool.size()) < PoolLimit; ++k) pool.push_back(id);
  }
  return pool;
}

// `count` picks from the pool; an empty pool places nothing.
template <typename Place>
void Placer::PlaceFromPool(const std::vector<Q7ID>& pool, long long count, Place place) {
  if (pool.empty()) return;
  for (long long i = 0; i < count; ++i)
    place(pool[static_cast<std::size_t>(Random.Random(static_cast<int>(pool.size())))]);
}

bool Placer::PlaceInEarth(Q7ID id) {
  const int earth = Round.Materials.Known.Earth;
  for (int attempt = 0; attempt < EarthTries; ++attempt) {
    const int x = Random.Random(Land.Width), y = Random.Random(Land.Height);
    if (earth >= 0 && Land.GetMat(x, y) == earth)
      return Round.Objects.Create(id, NoOwner, x, y, Random.Random(360)) != nullptr;
  }
  return false;
}

bool Placer::PlaceAnimal(Q7ID id) {
  const Q7Def* definition = Round.Definitions.Find(id);
  if (!definition) return false;
  const Q7DefCore& core = definition->Core;
  const int x = Random.Random(Land.Width);
  int y = 0;
  switch (core.Placement) {
    case 0: {
      // On the surface at a random column, where the ground under its width is solid.
      const int start = Random.Random(Land.Height);
      for (int offset = 0; offset < Land.Width; ++offset) {
        const int column = (x + offset) % Land.Width;
        const int surface = FindSurface(column, start);
        if (surface < 0) continue;
        bool ground = true;
        // No wider than the map, whatever the definition says.
        const int width = std::clamp(core.Width, 1, Land.Width);
        for (int k = 0; k < width && ground; ++k) ground = Land.GBackSolid(column + k, surface);
        if (ground) return Round.Objects.Create(id, NoOwner, column, surface - 1, 0) != nullptr;
      }
      return false;
    }
    case 1: {
      // A random position as on the ground; the column scan needs only its column.
      Random.Random(Land.Height);
      const int surface = FindLiquidSurface(x, core.Height);
      if (surface < 0) return false;
      y = Clamped(static_cast<long long>(surface) + core.Height / 2);
      break;
    }
    case 2: {
      int ground = 0;
      while (ground < Land.Height && Land.GetDensity(x, ground) < 25) ++ground;
      if (ground == 0) return false;
      y = Random.Random(ground);
      break;
    }
    default: return false;
  }
  return Round.Objects.Create(id, NoOwner, x, y, 0) != nullptr;
}

bool Placer::PlaceVegetation(Q7ID id, int x, int y, int width, int height, int growth) {
  const Q7Def* definition = Round.Definitions.Find(id);
  if (!definition || width <= 0 || height <= 0) return false;
  const Q7DefCore& core = definition->Core;
  if (growth < 0) {
    growth = FullCompletion;
    if (core.Growth && Random.Random(3) == 0) growth = Random.Random(FullCompletion) + 1;
  }
  if (!core.Growth) growth = FullCompletion;
  const Q7Landscape& land = Land;
  switch (core.Placement) {
    case 0:
      for (int attempt = 0; attempt < SoilTries; ++attempt) {
        const int tx = Clamped(static_cast<long long>(x) + Random.Random(width));
        int ty = Clamped(static_cast<long long>(y) + Random.Random(height));
        while (ty > 0 && HasTunnelBit(land.GetPix(tx, ty))) --ty;
        const int s = FindSurface(tx, ty);
        if (s < 50 || s > land.Height - 50) continue;
        if (!Free(tx, Clamped(static_cast<long long>(s) - core.Height)) || !Free(tx, Clamped(static_cast<long long>(s) - core.Height / 2)))
          continue;
        const int soil = land.GetMat(tx, s + 3);
        if (soil < 0 || !Round.Materials.Materials[static_cast<std::size_t>(soil)].Core.Soil) continue;
        return Round.Objects.Create(id, NoOwner, tx, s + 8, 0, 0, 0, 0, growth) != nullptr;
      }
      return false;
    case 1: {
      const int tx = Clamped(static_cast<long long>(x) + Random.Random(width));
      Random.Random(height);  // the row of the search start; the column scan does not need it
      const int surface = FindLiquidSurface(tx, core.Height);
      if (surface < 0) return false;
      return Round.Objects.Create(id, NoOwner, tx, FindFloor(tx, surface) + 3, 0, 0, 0, 0, growth) != nullptr;
    }
    default: return false;
  }
}

void Placer::PlaceInitialObjects(const Q7ScenarioCore& scenario) {
  const Q7Landscape& land = Land;
  const long long vegetation =
      static_cast<long long>(scenario.Landscape.VegetationLevel.Evaluate(Random)) * (land.Width / 50) / 100;
  PlaceFromPool(Pool(scenario.Landscape.Vegetation), vegetation,
                [&](Q7ID id) { PlaceVegetation(id, 0, 0, land.Width, land.Height, -1); });

  const long long area = static_cast<long long>(land.Width) * land.Height / 5000;
  const long long inEarth = scenario.Landscape.InEarthLevel.Evaluate(Random) * area / 100;
  PlaceFromPool(Pool(scenario.Landscape.InEarth), inEarth, [this](Q7ID id) { return PlaceInEarth(id); });

  const auto each = [](const Q7IDList& list, const auto& place) {
    for (int i = 0; i < list.Capacity; ++i) {
      std::int32_t count = 0;
      const Q7ID id = list.GetId(i, &count);
      if (id && count > PlacementLimit) {
        Log(IdToText(id) + ": " + std::to_string(count) + " asked for, " + std::to_string(PlacementLimit) + " placed at the most");
        count = PlacementLimit;
      }
      for (int k = 0; id && k < count; ++k) place(id);
    }
  };
  each(scenario.Animals.Animal, [this](Q7ID id) { return PlaceAnimal(id); });
  each(scenario.Animals.Nest, [this](Q7ID id) { return PlaceInEarth(id); });
}

}  // namespace

bool PlaceVegetation(Q7RoundParts& round, Q7ID id, int x, int y, int width, int height, int growth) {
  return Placer(round).PlaceVegetation(id, x, y, width, height, growth);
}

void PlaceInitialObjects(Q7RoundParts& round, const Q7ScenarioCore& scenario) {
  Placer(round).PlaceInitialObjects(scenario);
}
