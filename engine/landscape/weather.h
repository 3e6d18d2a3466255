// weather.h -- Q7Weather: seasons, temperature, wind, climate and the disaster levels of a round.
#pragma once

class DigestWriter;
class Q7ScenarioCore;

class Q7Weather {
 public:
  int Season = 0;
  int YearSpeed = 0;
  int SeasonDelay = 0;
  int Wind = 0;
  int TargetWind = 0;
  int Temperature = 0;
  int TemperatureRange = 30;
  int Climate = 0;
  int MeteoriteLevel = 0;
  int VolcanoLevel = 0;
  int EarthquakeLevel = 0;
  int LightningLevel = 0;

  void Init(const Q7ScenarioCore& scenario);
  void Execute();
  void Clear() { *this = Q7Weather(); }
  void AddToDigest(DigestWriter& digest) const;
};
