// script_landscape_functions.cpp -- the landscape, materials and weather from scripts. Points marked
// relative in the library are taken relative to `this` when the script runs for an object. Scripts
// may pass any numbers: counts, spreads and radii are capped, points far off the map are pulled
// in to where they still miss it, and extraction happens only on the map (off it nothing can be
// taken away, so it would make material out of nothing).
#include "engine/script/script_landscape_functions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/core/random.h"
#include "engine/landscape/initial_placement.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/landscape/weather.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/path_free.h"
#include "engine/script/script_object_access.h"

namespace landscapefunctions {
namespace {

using namespace objectfunctions;

// A disc reaches at most width + height of the landscape past its centre (LimitRadius): a centre
// this far off the largest landscape touches nothing on it, whether it lies here or farther out.
// Pulling it in to here changes nothing but keeps every pixel position of the disc within int.
constexpr std::int32_t FarOff = 1 << 20;
static_assert(FarOff > 3 * LandscapeSideLimit);

// The most pixels one call extracts.
constexpr int ExtractLimit = 10000;

std::int32_t Truth(bool value) { return value ? 1 : 0; }

Q7Landscape& LandOf(Q7ScriptEngine& engine) { return RoundOf(engine).Landscape; }

Point Pulled(std::int32_t x, std::int32_t y) {
  return {std::clamp(x, -FarOff, FarOff), std::clamp(y, -FarOff, FarOff)};
}

bool OnMap(const Q7Landscape& land, Point at) {
  return at.X >= 0 && at.Y >= 0 && at.X < land.Width && at.Y < land.Height;
}

bool IsMaterial(Q7ScriptEngine& engine, std::int32_t material) {
  return material >= 0 && material < RoundOf(engine).Materials.Count();
}

// A reading of the landscape at a point relative to `this`.
template <typename Reading>
std::int32_t ReadAt(Q7ScriptEngine& engine, const Q7ScriptCall& call, Arguments a, Reading reading) {
  const Point at = Relative(engine, call, a[0], a[1]);
  return static_cast<std::int32_t>(reading(LandOf(engine), at.X, at.Y));
}

// Barrels among an object's contents take and give liquid before the landscape does. They belong
// to the object interactions; until those hold them no barrel takes or gives anything.
bool InsertIntoBarrel(Q7RoundParts&, Q7Object&, int) { return false; }
int ExtractFromBarrel(Q7RoundParts&, Q7Object&) { return -1; }

// The shaking of an earthquake: a hop of 0.5 … 1 pixel per frame upward and up to 0.5 sideways.
constexpr int ShakeSideways = 5, ShakeUpMin = 5, ShakeUpMax = 10;  // tenths of a pixel per frame
std::int32_t Tenths(int tenths) { return tenths * FixedOne / 10; }
bool Shaken(const Q7Object& object) {
  return object.Status == 1 && !object.Contained && !(object.Category & (Q7D_Structure | Q7D_StaticBack));
}

}  // namespace

std::int32_t GetMaterial(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadAt(engine, call, a, [](const Q7Landscape& land, int x, int y) { return land.GetMat(x, y); });
}
std::int32_t GBackSolid(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadAt(engine, call, a, [](const Q7Landscape& land, int x, int y) { return land.GBackSolid(x, y); });
}
std::int32_t GBackSemiSolid(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadAt(engine, call, a, [](const Q7Landscape& land, int x, int y) { return land.GBackSemiSolid(x, y); });
}
std::int32_t GBackLiquid(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadAt(engine, call, a, [](const Q7Landscape& land, int x, int y) { return land.GBackLiquid(x, y); });
}
std::int32_t Material(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return RoundOf(engine).Materials.Get(engine.TextOf(a[0]));
}

// Digging from a script requests no objects of the materials that make them only on request (a
// digger's action asks for them).
std::int32_t DigFree(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Point at = Pulled(a[0], a[1]);
  LandOf(engine).DigFree(at.X, at.Y, a[2], false);
  return 1;
}
std::int32_t DigFreeRect(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  LandOf(engine).DigFreeRect(a[0], a[1], a[2], a[3]);
  return 1;
}
std::int32_t ShakeFree(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Point at = Pulled(a[0], a[1]);
  LandOf(engine).ShakeFree(at.X, at.Y, a[2]);
  return 1;
}

std::int32_t ExtractLiquid(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Landscape& land = LandOf(engine);
  const Point at = Relative(engine, call, a[0], a[1]);
  if (!OnMap(land, at) || !land.GBackLiquid(at.X, at.Y)) return -1;
  return land.ExtractMaterial(at.X, at.Y);
}
// Each pixel comes from the top of the body the point lies in; the point itself is the last to go.
std::int32_t ExtractMaterialAmount(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Landscape& land = LandOf(engine);
  const Point at = Relative(engine, call, a[0], a[1]);
  const std::int32_t material = a[2];
  if (!OnMap(land, at) || !IsMaterial(engine, material)) return 0;
  int removed = 0;
  for (const int wanted = std::min(a[3], ExtractLimit); removed < wanted && land.GetMat(at.X, at.Y) == material;
       ++removed)
    land.ExtractMaterial(at.X, at.Y);
  return removed;
}
std::int32_t InsertMaterial(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point at = Relative(engine, call, a[1], a[2]);
  return Truth(LandOf(engine).InsertMaterial(a[0], at.X, at.Y));
}
std::int32_t DrawVolcanoBranch(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  LandOf(engine).DrawMaterialBranch(a[0], a[1], a[2], a[3], a[4], a[5]);
  return 1;
}
std::int32_t FlameConsumeMaterial(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Landscape& land = LandOf(engine);
  const Point at = Relative(engine, call, a[0], a[1]);
  if (!OnMap(land, at)) return 0;
  const int material = land.GetMat(at.X, at.Y);
  if (material < 0 || !RoundOf(engine).Materials.Materials[static_cast<std::size_t>(material)].Core.Inflammable)
    return 0;
  return Truth(land.ExtractMaterial(at.X, at.Y) >= 0);
}
std::int32_t ObjectInsertMaterial(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  if (!object || !IsMaterial(engine, a[0])) return 0;
  if (InsertIntoBarrel(RoundOf(engine), *object, a[0])) return 1;
  return Truth(LandOf(engine).InsertMaterial(a[0], object->X, object->Y));
}
std::int32_t ObjectExtractLiquid(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  return object ? ExtractFromBarrel(RoundOf(engine), *object) : -1;
}
std::int32_t SetGravity(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  LandOf(engine).SetGravity(a[0]);
  return 1;
}

// A level below 0 throws the pixels without any speed.
std::int32_t CastPXS(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const int material = RoundOf(engine).Materials.Get(engine.TextOf(a[0]));
  if (material < 0) return 0;
  const Point at = Relative(engine, call, a[3], a[4]);
  // More than the round holds would only draw numbers for pixels that are not made.
  constexpr int most = PXSChunkSize * PXSChunkCount;
  RoundOf(engine).PXS.Cast(material, std::clamp(a[1], 0, most), at.X, at.Y, std::clamp(a[2], -1, CastLevelLimit));
  return 1;
}
std::int32_t CastObjects(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const self = call.Object ? ObjectsOf(engine).Find(call.Object) : nullptr;
  const Point at = Relative(engine, call, a[3], a[4]);
  ObjectsOf(engine).CastObjects(static_cast<Q7ID>(a[0]), a[1], a[2], at.X, at.Y, self ? self->Owner : NoOwner);
  return 1;
}
// Every free object that is neither a structure nor static background, its position within the
// radius, is kicked: its speeds change by a random hop (the list order fixes the draws).
std::int32_t ShakeObjects(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const long long x = a[0], y = a[1], r = LandOf(engine).LimitRadius(a[2]);
  std::vector<ObjectNumber> near;
  for (const auto& object : ObjectsOf(engine).All()) {
    // Squared only once within the radius on both axes: distances of 2³² would overflow.
    const long long dx = object->X - x, dy = object->Y - y;
    if (Shaken(*object) && std::llabs(dx) <= r && std::llabs(dy) <= r && dx * dx + dy * dy <= r * r)
      near.push_back(object->Number);
  }
  Q7Random& random = RoundOf(engine).Generator;
  for (const ObjectNumber number : near) {
    const int sideways = random.Random(2 * ShakeSideways + 1) - ShakeSideways;
    const int up = ShakeUpMin + random.Random(ShakeUpMax - ShakeUpMin + 1);
    Q7Object* const object = ObjectsOf(engine).FindLive(number);
    if (!object) continue;
    object->XDir = SaturatedFixed(std::int64_t{object->XDir} + Tenths(sideways));
    object->YDir = SaturatedFixed(std::int64_t{object->YDir} - Tenths(up));
    object->Mobile = 1;
  }
  return 1;
}
std::int32_t PlaceVegetation(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point at = Relative(engine, call, a[1], a[2]);
  return Truth(::PlaceVegetation(RoundOf(engine), static_cast<Q7ID>(a[0]), at.X, at.Y, a[3], a[4], a[5]));
}

std::int32_t LandscapeWidth(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments) {
  return RoundOf(engine).Landscape.Width;
}
std::int32_t LandscapeHeight(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments) {
  return RoundOf(engine).Landscape.Height;
}
// Whether the straight line between the two points crosses no solid pixel.
std::int32_t PathFree(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point from = Relative(engine, call, a[0], a[1]), to = Relative(engine, call, a[2], a[3]);
  return Truth(::PathFree(RoundOf(engine).Landscape, from.X, from.Y, to.X, to.Y));
}
std::int32_t GetWind(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point at = Relative(engine, call, a[0], a[1]);
  return RoundOf(engine).Weather.GetWind(at.X, at.Y);
}
std::int32_t GetTemperature(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments) {
  return RoundOf(engine).Weather.GetTemperature();
}
std::int32_t SetWind(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  RoundOf(engine).Weather.SetWind(a[0]);
  return 1;
}
std::int32_t LaunchLightning(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  RoundOf(engine).Weather.LaunchLightning(a[0], a[1], a[2], a[3], a[4], a[5]);
  return 1;
}
std::int32_t LaunchVolcano(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  RoundOf(engine).Weather.LaunchVolcano(a[0]);
  return 1;
}
std::int32_t LaunchEarthquake(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  RoundOf(engine).Weather.LaunchEarthquake(a[0], a[1]);
  return 1;
}

}  // namespace landscapefunctions
