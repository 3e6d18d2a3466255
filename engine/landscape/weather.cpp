// weather.cpp -- seasons, wind and the disaster checks.
#include "engine/landscape/weather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/core/random.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/digest.h"
#include "engine/game/game.h"

namespace {

const RangedValue& WindRange() { return Game.Scenario.Weather.Wind; }

Q7Object* CreateEffect(Q7ID id, int x, int y) { return Game.Objects.Create(id, NoOwner, x, y, 0); }

}  // namespace

void Q7Weather::Init(const Q7ScenarioCore& scenario) {
  Season = scenario.Weather.StartSeason.Evaluate();
  YearSpeed = scenario.Weather.YearSpeed.Evaluate();
  const int climate = scenario.Weather.Climate.Evaluate();
  Climate = Temperature = 50 - climate;
  Wind = TargetWind = scenario.Weather.Wind.Evaluate();
  if (!scenario.Head.NoInitialize) StartRain(scenario);
  LightningLevel = scenario.Weather.Lightning.Evaluate();
  MeteoriteLevel = scenario.Disasters.Meteorite.Evaluate();
  VolcanoLevel = scenario.Disasters.Volcano.Evaluate();
  EarthquakeLevel = scenario.Disasters.Earthquake.Evaluate();
}

void Q7Weather::StartRain(const Q7ScenarioCore& scenario) const {
  if (scenario.Weather.Rain.Evaluate() == 0) return;
  const int width = Game.Landscape.Width;
  const int material = Game.Materials.Get(scenario.Weather.Precipitation);
  for (int i = std::min(width / 500, 5); i > 0; --i) {
    const int r = Random(32768);
    const int x = Random(width);
    if (material < 0) continue;
    if (Q7Object* rain = CreateEffect(effect::Precipitation, x, -1))
      Game.Objects.Call(*rain, "~Activate", {material, r % 320 + width / 15, scenario.Weather.Rain.Evaluate()});
  }
}

void Q7Weather::Execute() {
  if (Game.Tick35 == 0) UpdateSeason();
  if (Game.Tick1000 == 0) TargetWind = WindRange().Evaluate();
  if (Game.Tick3 == 0) StepWind();
  if (Game.Tick10 == 0) {
    Game.Host->SoundLevel("Wind", 2 * std::max(std::abs(Wind) - 30, 0));
    CheckDisasters();
  }
}

void Q7Weather::UpdateSeason() {
  SeasonDelay += YearSpeed;
  if (SeasonDelay >= 200) {
    SeasonDelay = 0;
    const RangedValue& range = Game.Scenario.Weather.StartSeason;
    if (++Season > range.Max) Season = range.Min;
  }
  // A year is about 100 seasons; season 0 is the coldest.
  Temperature = Climate - static_cast<int>(TemperatureRange * std::cos(Season * 0.0628));
}

void Q7Weather::StepWind() {
  if (Wind < TargetWind) ++Wind;
  else if (Wind > TargetWind) --Wind;
  Wind = std::clamp(Wind, WindRange().Min, std::max(WindRange().Min, WindRange().Max));
}

int Q7Weather::VolcanoSize() {
  return std::clamp(Random(10) + Game.Landscape.Height * 15 / 500, 10, 60);
}

void Q7Weather::CheckDisasters() {
  const int width = Game.Landscape.Width, height = Game.Landscape.Height;
  // Each check draws its second number only when the first one hits.
  const auto chance = [](int divisor, int level) { return Random(divisor) == 0 && Random(100) < level; };
  if (chance(60, MeteoriteLevel)) {
    const auto xdir = static_cast<std::int32_t>(std::lround((Random(101) - 50) * 0.1 * 65536));
    const int x = Random(width);
    Game.Objects.Create(effect::Meteorite, NoOwner, x, -10, 0, xdir, 0, 13107);
  }
  if (chance(35, LightningLevel)) LaunchLightning(Random(width), 0, -20, 41, 5, 15);
  if (chance(50, EarthquakeLevel)) {
    const int y = Random(height);
    LaunchEarthquake(Random(width), y);
  }
  if (chance(60, VolcanoLevel)) {
    const int size = VolcanoSize();
    LaunchVolcano(Random(width), size);
  }
}

int Q7Weather::GetWind(int x, int y) const { return HasTunnelBit(Game.Landscape.GetPix(x, y)) ? 0 : Wind; }

void Q7Weather::SetWind(int wind) { Wind = TargetWind = std::clamp(wind, -100, 100); }

void Q7Weather::LaunchLightning(int x, int y, int xdir, int xrange, int ydir, int yrange) const {
  if (Q7Object* lightning = CreateEffect(effect::Lightning, 50, 50))
    Game.Objects.Call(*lightning, "~Activate", {x, y, xdir, xrange, ydir, yrange});
}

void Q7Weather::LaunchVolcano(int x) const { LaunchVolcano(x, VolcanoSize()); }

void Q7Weather::LaunchVolcano(int x, int size) const {
  if (Q7Object* volcano = CreateEffect(effect::Volcano, 50, 50))
    Game.Objects.Call(*volcano, "~Activate", {x, Game.Landscape.Height - 1, size, Game.Materials.Get("Lava")});
}

void Q7Weather::LaunchEarthquake(int x, int y) const {
  if (Q7Object* quake = CreateEffect(effect::Earthquake, x, y)) Game.Objects.Call(*quake, "~Activate", {});
}

void Q7Weather::AddToDigest(DigestWriter& digest) const {
  for (const int value : {Season, YearSpeed, SeasonDelay, Wind, TargetWind, Temperature, TemperatureRange, Climate,
                          MeteoriteLevel, VolcanoLevel, EarthquakeLevel, LightningLevel})
    digest.Add(value);
}

void DrawMaterialBranch(int material, int x1, int y1, int x2, int y2, int width) {
  if (material < 0 || material >= Game.Materials.Count() || y1 == y2) return;
  Q7Landscape& landscape = Game.Landscape;
  const long long dx = x2 - x1;
  // Rows y2 … y1 − 1; only what lies on the map.
  for (int y = std::max(y2, 0); y < std::min(y1, landscape.Height); ++y) {
    const auto centre = static_cast<int>(x1 + (y * dx - y1 * dx) / (y2 - y1));
    for (int x = std::max(centre - width / 2, 0); x < std::min(centre + width / 2, landscape.Width); ++x)
      landscape.SetPix(x, y, landscape.MaterialPixel(material, landscape.GetPix(x, y)));
  }
}
