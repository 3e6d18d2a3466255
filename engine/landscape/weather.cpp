// weather.cpp -- the weather's place in the round: its levels come from the scenario; seasons,
// wind and disasters arrive with the weather code.
#include "engine/landscape/weather.h"

#include "common/scenario/scenario_core.h"
#include "engine/game/digest.h"

void Q7Weather::Init(const Q7ScenarioCore& scenario) {
  Climate = scenario.Weather.Climate.Evaluate();
  Season = scenario.Weather.StartSeason.Evaluate();
  YearSpeed = scenario.Weather.YearSpeed.Evaluate();
  Wind = TargetWind = scenario.Weather.Wind.Evaluate();
  MeteoriteLevel = scenario.Disasters.Meteorite.Evaluate();
  VolcanoLevel = scenario.Disasters.Volcano.Evaluate();
  EarthquakeLevel = scenario.Disasters.Earthquake.Evaluate();
  LightningLevel = scenario.Weather.Lightning.Evaluate();
}

void Q7Weather::Execute() {}

void Q7Weather::AddToDigest(DigestWriter& digest) const {
  for (const int value : {Season, YearSpeed, SeasonDelay, Wind, TargetWind, Temperature, TemperatureRange, Climate,
                          MeteoriteLevel, VolcanoLevel, EarthquakeLevel, LightningLevel})
    digest.Add(value);
}
