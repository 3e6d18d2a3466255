// weather.cpp -- seasons, wind and the disaster checks.
#include "engine/landscape/weather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/core/digest_writer.h"
#include "common/core/random.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/object_list.h"

// Read from the round's scenario on every call.
const RangedValue& Q7Weather::WindRange() const { return Round->Scenario.Weather.Wind; }

Q7Object* Q7Weather::CreateEffect(Q7ID id, int x, int y) const { return Round->Objects.Create(id, NoOwner, x, y, 0); }

// Each Evaluate draws from the synchronised generator, so the order of these steps fixes the
// sequence on every machine. A scenario climate of 10 gives Climate 40.
void Q7Weather::Init(const Q7ScenarioCore& scenario) {
  Q7Random& random = Round->Generator;
  Season = scenario.Weather.StartSeason.Evaluate(random);
  YearSpeed = scenario.Weather.YearSpeed.Evaluate(random);
  const int climate = scenario.Weather.Climate.Evaluate(random);
  Climate = 50 - climate;
  // The season's temperature from the start: a year that stands still keeps it.
  UpdateTemperature();
  Wind = TargetWind = scenario.Weather.Wind.Evaluate(random);
  if (!scenario.Head.NoInitialize) StartRain(scenario);
  LightningLevel = scenario.Weather.Lightning.Evaluate(random);
  MeteoriteLevel = scenario.Disasters.Meteorite.Evaluate(random);
  VolcanoLevel = scenario.Disasters.Volcano.Evaluate(random);
  EarthquakeLevel = scenario.Disasters.Earthquake.Evaluate(random);
}

void Q7Weather::StartRain(const Q7ScenarioCore& scenario) const {
  // This first draw only decides whether it rains; each rain object draws its own strength below.
  if (scenario.Weather.Rain.Evaluate(Round->Generator) == 0) return;
  const int width = Round->Landscape.Width;
  const int material = Round->Materials.Get(scenario.Weather.Precipitation);
  // One rain object per 500 pixels of width, at most 5: a width of 1800 gives 3, and a width below
  // 500 gives none.
  for (int i = std::min(width / 500, 5); i > 0; --i) {
    // Both numbers are drawn before the material check, so an unknown material leaves the
    // generator's sequence unchanged.
    const int r = Round->Generator.Random(32768);
    const int x = Round->Generator.Random(width);
    if (material < 0) continue;
    if (Q7Object* rain = CreateEffect(effect::Precipitation, x, -1))
      Round->Objects.Call(*rain, "~Activate",
                          {material, r % 320 + width / 15, scenario.Weather.Rain.Evaluate(Round->Generator)});
  }
}

void Q7Weather::Execute() {
  // Each part runs only when its frame counter is zero.
  if (Round->Counters.Tick35 == 0) UpdateSeason();
  if (Round->Counters.Tick1000 == 0) TargetWind = WindRange().Evaluate(Round->Generator);
  if (Round->Counters.Tick3 == 0) StepWind();
  if (Round->Counters.Tick10 == 0) {
    // Winds of 30 or less are silent; a wind of 80 gives a level of 100.
    Round->Hooks->SoundLevel("Wind", 2 * std::max(std::abs(Wind) - 30, 0));
    CheckDisasters();
  }
}

void Q7Weather::UpdateSeason() {
  // A YearSpeed of 20 moves the season every 10 updates, and 0 never moves it. The season wraps
  // from the start range's Max back to its Min.
  SeasonDelay += YearSpeed;
  if (SeasonDelay >= 200) {
    SeasonDelay = 0;
    const RangedValue& range = Round->Scenario.Weather.StartSeason;
    if (++Season > range.Max) Season = range.Min;
  }
  UpdateTemperature();
}

void Q7Weather::UpdateTemperature() {
  // A year is about 100 seasons; season 0 is the coldest.
  Temperature = Climate - static_cast<int>(TemperatureRange * std::cos(Season * 0.0628));
}

void Q7Weather::StepWind() {
  if (Wind < TargetWind) ++Wind;
  else if (Wind > TargetWind) --Wind;
  // One unit toward the target per step. The max keeps the clamp's bounds in order when the
  // range's Max is below its Min.
  Wind = std::clamp(Wind, WindRange().Min, std::max(WindRange().Min, WindRange().Max));
}

int Q7Weather::VolcanoSize() const {
  // A height of 1000 gives 30 … 39; the result always lies within 10 … 60.
  return std::clamp(Round->Generator.Random(10) + Round->Landscape.Height * 15 / 500, 10, 60);
}

void Q7Weather::CheckDisasters() {
  const int width = Round->Landscape.Width, height = Round->Landscape.Height;
  // Each check draws its second number only when the first one hits.
  Q7Random& random = Round->Generator;
  // A level of 50 on a divisor of 60 hits once in 120 checks.
  const auto chance = [&random](int divisor, int level) {
    return random.Random(divisor) == 0 && random.Random(100) < level;
  };
  if (chance(60, MeteoriteLevel)) {
    // A sideways speed of -5 … 5, scaled by 65536; the meteorite starts 10 pixels above the top.
    const auto xdir = static_cast<std::int32_t>(std::lround((random.Random(101) - 50) * 0.1 * 65536));
    const int x = random.Random(width);
    Round->Objects.Create(effect::Meteorite, NoOwner, x, -10, 0, xdir, 0, 13107);
  }
  if (chance(35, LightningLevel)) LaunchLightning(random.Random(width), 0, -20, 41, 5, 15);
  if (chance(50, EarthquakeLevel)) {
    // The y is drawn into a local first because argument evaluation order is unspecified, which
    // keeps the draw order fixed. The size of the volcano below is drawn first for the same
    // reason.
    const int y = random.Random(height);
    LaunchEarthquake(random.Random(width), y);
  }
  if (chance(60, VolcanoLevel)) {
    const int size = VolcanoSize();
    LaunchVolcano(random.Random(width), size);
  }
}

int Q7Weather::GetWind(int x, int y) const { return HasTunnelBit(Round->Landscape.GetPix(x, y)) ? 0 : Wind; }

// Setting the target as well stops StepWind from pulling the wind back before the next target
// draw.
void Q7Weather::SetWind(int wind) { Wind = TargetWind = std::clamp(wind, -100, 100); }

void Q7Weather::LaunchLightning(int x, int y, int xdir, int xrange, int ydir, int yrange) const {
  // The object is created at a fixed place; the activation arguments carry the real position and
  // spread.
  if (Q7Object* lightning = CreateEffect(effect::Lightning, 50, 50))
    Round->Objects.Call(*lightning, "~Activate", {x, y, xdir, xrange, ydir, yrange});
}

void Q7Weather::LaunchVolcano(int x) const { LaunchVolcano(x, VolcanoSize()); }

void Q7Weather::LaunchVolcano(int x, int size) const {
  if (Q7Object* volcano = CreateEffect(effect::Volcano, 50, 50))
    Round->Objects.Call(*volcano, "~Activate", {x, Round->Landscape.Height - 1, size, Round->Materials.Get("Lava")});
}

void Q7Weather::LaunchEarthquake(int x, int y) const {
  if (Q7Object* quake = CreateEffect(effect::Earthquake, x, y)) Round->Objects.Call(*quake, "~Activate", {});
}

void Q7Weather::AddToDigest(DigestWriter& digest) const {
  // The digest depends on the order of these values.
  for (const int value : {Season, YearSpeed, SeasonDelay, Wind, TargetWind, Temperature, TemperatureRange, Climate,
                          MeteoriteLevel, VolcanoLevel, EarthquakeLevel, LightningLevel})
    digest.Add(value);
}
