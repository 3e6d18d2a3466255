// weather.h -- Q7Weather: the round's season, temperature and wind, and the natural disasters it
// starts at random (meteorites, lightning, earthquakes, volcanoes) as effect objects whose
// definitions do the rest. Every chance is a draw of the synchronised generator.
#pragma once

#include "common/core/id.h"

class DigestWriter;
class Q7Object;
class Q7ScenarioCore;
struct Q7RoundParts;
struct RangedValue;

// The effect objects the weather creates.
namespace effect {
inline const Q7ID Meteorite = IdFromText("METO");
inline const Q7ID Lightning = IdFromText("FXL1");
inline const Q7ID Earthquake = IdFromText("FXQ1");
inline const Q7ID Volcano = IdFromText("FXV1");
inline const Q7ID Precipitation = IdFromText("FXP1");
}  // namespace effect

class Q7Weather {
 public:
  explicit Q7Weather(Q7RoundParts& round) : Round(&round) {}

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

  // Season, climate, wind and disaster levels from the scenario; rain unless the round is a
  // saved one.
  void Init(const Q7ScenarioCore& scenario);
  // Once per frame, after the mass movers.
  void Execute();
  // The wind at a position: none inside earth (behind the tunnel bit).
  int GetWind(int x, int y) const;
  void SetWind(int wind);
  int GetTemperature() const { return Temperature; }
  void LaunchLightning(int x, int y, int xdir, int xrange, int ydir, int yrange) const;
  void LaunchVolcano(int x) const;
  void LaunchEarthquake(int x, int y) const;
  void Clear() { *this = Q7Weather(*Round); }
  void AddToDigest(DigestWriter& digest) const;

 private:
  void UpdateSeason();
  void StepWind();
  void CheckDisasters();
  void StartRain(const Q7ScenarioCore& scenario) const;
  void LaunchVolcano(int x, int size) const;
  int VolcanoSize() const;
  const RangedValue& WindRange() const;
  Q7Object* CreateEffect(Q7ID id, int x, int y) const;
  // The temperature of the season.
  void UpdateTemperature();

  Q7RoundParts* Round;
};
