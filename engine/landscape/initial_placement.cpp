// initial_placement.cpp -- filling a new landscape with plants, buried objects, animals and nests,
// each at a random place moved to where it belongs by the placement searches.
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
#include "engine/objects/area_search.h"
#include "engine/objects/column_search.h"
#include "engine/objects/object_list.h"

namespace {

// Caps the vegetation and in-earth pools. Once 100 entries are taken, later IDs in the list get
// none. Amounts {A: 60, B: 70} give 60 A and 40 B.
constexpr int PoolLimit = 100;
// Random spots PlaceVegetation tries for a soil plant before it gives up.
constexpr int SoilTries = 20;
// Random pixels sampled per buried object. On a map with little earth, most of these attempts
// fail.
constexpr int EarthTries = 35;
// Animals or nests of one kind a scenario may ask for: a round starts within seconds whatever
// its text says.
constexpr std::int32_t PlacementLimit = 250;

// A row or column computed from a definition's size, which may hold any value.
int Clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The searches and placements of one round.
class Placer {
 public:
  // Land and Random refer into the round, so a Placer must not outlive it. The wrappers at the
  // bottom build one for each call.
  explicit Placer(Q7RoundParts& round) : Round(round), Land(round.Landscape), Random(round.Generator) {}

  bool PlaceVegetation(Q7ID id, int x, int y, int width, int height, int growth);
  void PlaceInitialObjects(const Q7ScenarioCore& scenario);

 private:
  // Goes through GetDensity, so points off the map read as the open or closed border.
  bool Free(int x, int y) const { return IsFreeDensity(Land.GetDensity(x, y)); }
  // Liquid at least as deep as the definition is high across its width: below a surface, or
  // anywhere around (x, y).
  bool FindLiquid(const Q7DefCore& core, int& x, int& y) const;
  std::vector<Q7ID> Pool(const Q7IDList& list) const;
  template <typename Place>
  void PlaceFromPool(const std::vector<Q7ID>& pool, long long count, Place place);
  bool PlaceInEarth(Q7ID id);
  bool PlaceAnimal(Q7ID id);

  Q7RoundParts& Round;
  const Q7Landscape& Land;
  Q7Random& Random;
};

// The area search runs only when the surface search fails. x and y are the caller's references and
// keep whatever position the searches leave.
bool Placer::FindLiquid(const Q7DefCore& core, int& x, int& y) const {
  return FindLiquidSurface(Land, x, y, core.Width, core.Height) || FindLiquidArea(Land, x, y, core.Width, core.Height);
}

// IDs repeated by their amounts, of loaded definitions only, at most 100.
std::vector<Q7ID> Placer::Pool(const Q7IDList& list) const {
  std::vector<Q7ID> pool;
  // Empty slots give id 0. IDs without a loaded definition are dropped, so the placers never
  // receive an unknown ID from a pool.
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
  // Returns before any draw, so an empty pool consumes no random numbers. A count of 0 or less
  // also places nothing.
  if (pool.empty()) return;
  // Each pick is uniform over the entries, so with 60 A and 40 B a pick is A with chance 0.6.
  // `count` is the number of attempts: a failed placement is not retried.
  for (long long i = 0; i < count; ++i)
    place(pool[static_cast<std::size_t>(Random.Random(static_cast<int>(pool.size())))]);
}

bool Placer::PlaceInEarth(Q7ID id) {
  // Without an Earth material, every attempt fails but still draws its two coordinates.
  const int earth = Round.Materials.Known.Earth;
  for (int attempt = 0; attempt < EarthTries; ++attempt) {
    const int x = Random.Random(Land.Width), y = Random.Random(Land.Height);
    // Stops at the first earth pixel hit, passing Random(360) as the last argument. The result
    // only says whether Create returned an object.
    if (earth >= 0 && Land.GetMat(x, y) == earth)
      return Round.Objects.Create(id, NoOwner, x, y, Random.Random(360)) != nullptr;
  }
  return false;
}

bool Placer::PlaceAnimal(Q7ID id) {
  const Q7Def* definition = Round.Definitions.Find(id);
  if (!definition) return false;
  const Q7DefCore& core = definition->Core;
  int x = Random.Random(Land.Width), y = 0;
  // Placement 0 searches for ground, 1 for liquid, 2 for open air at the top of a random column.
  // Any other value places nothing.
  switch (core.Placement) {
    case 0:
      y = Random.Random(Land.Height);
      if (!FindGroundRange(Land, x, y, core.Width)) return false;
      break;
    case 1:
      y = Random.Random(Land.Height);
      if (!FindLiquid(core, x, y)) return false;
      // Moves down by half the definition's height. For example y 300 and Height 20 give 310;
      // Clamped keeps huge heights from overflowing.
      y = Clamped(static_cast<long long>(y) + core.Height / 2);
      break;
    case 2: {
      int ground = 0;
      while (ground < Land.Height && Free(x, ground)) ++ground;
      // A column blocked at row 0 has no air to place in.
      if (ground == 0) return false;
      // With ground 120, the animal gets a row from 0 to 119, above the first blocked pixel.
      y = Random.Random(ground);
      break;
    }
    default: return false;
  }
  return Round.Objects.Create(id, NoOwner, x, y, 0) != nullptr;
}

bool Placer::PlaceVegetation(Q7ID id, int x, int y, int width, int height, int growth) {
  const Q7Def* definition = Round.Definitions.Find(id);
  // Unknown IDs and empty rectangles are refused before any random number is drawn.
  if (!definition || width <= 0 || height <= 0) return false;
  const Q7DefCore& core = definition->Core;
  // Negative growth means full size, except that a growing plant has a 1-in-3 chance of a random
  // growth from 1 to FullCompletion.
  if (growth < 0) {
    growth = FullCompletion;
    if (core.Growth && Random.Random(3) == 0) growth = Random.Random(FullCompletion) + 1;
  }
  // Non-growing plants always get full completion, whatever the caller passed.
  if (!core.Growth) growth = FullCompletion;
  const Q7Landscape& land = Land;
  switch (core.Placement) {
    case 0:
      for (int attempt = 0; attempt < SoilTries; ++attempt) {
        const int tx = Clamped(static_cast<long long>(x) + Random.Random(width));
        int s = Clamped(static_cast<long long>(y) + Random.Random(height));
        while (s > 0 && HasTunnelBit(land.GetPix(tx, s))) --s;
        // Rejects a failed surface search and any surface within 50 rows of the top or bottom.
        if (!FindSurface(land, tx, s) || s < 50 || s > land.Height - 50) continue;
        // The plant's full and half height above the surface must be free. With s 400 and Height
        // 30, rows 370 and 385 are checked.
        if (!Free(tx, Clamped(static_cast<long long>(s) - core.Height)) || !Free(tx, Clamped(static_cast<long long>(s) - core.Height / 2)))
          continue;
        // The material three rows below the surface must be soil. A negative result (no material)
        // is refused before indexing.
        const int soil = land.GetMat(tx, s + 3);
        if (soil < 0 || !Round.Materials.Materials[static_cast<std::size_t>(soil)].Core.Soil) continue;
        // The plant is created 8 rows into the ground, and the first success ends the tries.
        return Round.Objects.Create(id, NoOwner, tx, s + 8, 0, 0, 0, 0, growth) != nullptr;
      }
      return false;
    case 1: {
      // Liquid plants get a single try, with no retries.
      int tx = Clamped(static_cast<long long>(x) + Random.Random(width));
      int ty = Clamped(static_cast<long long>(y) + Random.Random(height));
      // Having found the liquid, FindFloor moves the point to its floor, and the plant is created
      // 3 rows below that.
      if (!FindLiquid(core, tx, ty) || !FindFloor(land, tx, ty)) return false;
      return Round.Objects.Create(id, NoOwner, tx, ty + 3, 0, 0, 0, 0, growth) != nullptr;
    }
    default: return false;
  }
}

void Placer::PlaceInitialObjects(const Q7ScenarioCore& scenario) {
  const Q7Landscape& land = Land;
  // Width 1000 and level 50 give 50 × 20 / 100 = 10 attempts. Integer division means a width under
  // 50 gets none.
  const long long vegetation =
      static_cast<long long>(scenario.Landscape.VegetationLevel.Evaluate(Random)) * (land.Width / 50) / 100;
  // The whole map is the rectangle, and growth −1 lets PlaceVegetation choose the size.
  PlaceFromPool(Pool(scenario.Landscape.Vegetation), vegetation,
                [&](Q7ID id) { PlaceVegetation(id, 0, 0, land.Width, land.Height, -1); });

  // Area in units of 5000 pixels. A 1000 × 500 map gives 100, so level 30 gives 30 attempts.
  const long long area = static_cast<long long>(land.Width) * land.Height / 5000;
  const long long inEarth = scenario.Landscape.InEarthLevel.Evaluate(Random) * area / 100;
  PlaceFromPool(Pool(scenario.Landscape.InEarth), inEarth, [this](Q7ID id) { return PlaceInEarth(id); });

  // Unlike Pool, this checks no definitions and caps nothing at 100. Each listed amount is placed
  // for its own ID.
  const auto each = [](const Q7IDList& list, const auto& place) {
    for (int i = 0; i < list.Capacity; ++i) {
      std::int32_t count = 0;
      const Q7ID id = list.GetId(i, &count);
      // Asking for 1000 of an ID logs a line and makes 250 attempts.
      if (id && count > PlacementLimit) {
        Log(IdToText(id) + ": " + std::to_string(count) + " asked for, " + std::to_string(PlacementLimit) + " placed at the most");
        count = PlacementLimit;
      }
      for (int k = 0; id && k < count; ++k) place(id);
    }
  };
  // Every step draws from the round's one generator. Reordering these placements changes every
  // later position.
  each(scenario.Animals.Animal, [this](Q7ID id) { return PlaceAnimal(id); });
  // Nests are buried in earth like the in-earth objects.
  each(scenario.Animals.Nest, [this](Q7ID id) { return PlaceInEarth(id); });
}

}  // namespace

// Builds a temporary Placer over the round for this one call.
bool PlaceVegetation(Q7RoundParts& round, Q7ID id, int x, int y, int width, int height, int growth) {
  return Placer(round).PlaceVegetation(id, x, y, width, height, growth);
}

void PlaceInitialObjects(Q7RoundParts& round, const Q7ScenarioCore& scenario) {
  Placer(round).PlaceInitialObjects(scenario);
}
