// scenario_core.h -- Q7ScenarioCore, the settings of a scenario ("Scenario.txt"): round rules, the
// definitions to load, start equipment for four player slots, landscape, animals, weather and
// disasters.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/id.h"
#include "common/textcore/id_list.h"
#include "common/textcore/ranged_value.h"
#include "common/textcore/text_core.h"

class Q7Group;
class Q7DefList;
class Q7Random;

inline constexpr int ScenarioPlayerSlots = 4;
inline constexpr int ScenarioDefinitionSlots = 10;

struct ScenarioHead {
  std::int32_t Icon;
  char Title[513];
  std::int32_t Version[3];
  std::int32_t RoundOptions;
  std::int32_t MaxPlayer;
  std::int32_t SaveGame;
  std::int32_t NoInitialize;
  std::int32_t NetworkGame;
  std::int32_t NetworkReference;
  std::int32_t NetworkLobby;
  char NetworkHostName[513];
  char NetworkHostAddress[513];
  char NetworkFilename[513];
  std::int32_t NetworkFileCreation;
  std::int32_t RestartOnGameOver;
};

struct ScenarioDefinitions {
  std::int32_t LocalOnly;
  char Definition[ScenarioDefinitionSlots][261];
};

struct ScenarioGame {
  std::int32_t Mode;
  std::int32_t Elimination;
  std::int32_t CooperativeGoal;
  Q7IDList CreateObjects;
  Q7IDList ClearObjects;
  Q7NameList ClearMaterials;
  std::int32_t ValueGain;
  std::int32_t EnableRemoveFlag;
  std::int32_t EnableSurrender;
  std::int32_t ShareCooperativeScore;
  std::int32_t RemoveEliminatedCrew;
  std::int32_t StructNeedMaterial;
  std::int32_t StructNeedEnergy;
  std::int32_t StructSnowIn;
};

struct ScenarioPlayer {
  Q7ID StandardCrew;
  RangedValue Vexils;
  RangedValue Wealth;
  std::int32_t Position[2];
  std::int32_t EnforcePosition;
  Q7IDList Crew;
  Q7IDList Buildings;
  Q7IDList Vehicles;
  Q7IDList Material;
  Q7IDList Knowledge;
  Q7IDList HomeBaseMaterial;
  Q7IDList HomeBaseProduction;
  Q7IDList Magic;
};

struct ScenarioLandscape {
  std::int32_t ExactLandscape;
  std::int32_t StaticLandscape;
  Q7IDList Vegetation;
  RangedValue VegetationLevel;
  Q7IDList InEarth;
  RangedValue InEarthLevel;
  char Sky[101];
  std::int32_t SkyFade[6];
  std::int32_t NoSky;
  std::int32_t BottomOpen;
  std::int32_t TopOpen;
  std::int32_t LeftOpen;
  std::int32_t RightOpen;
  std::int32_t AutoScanSideOpen;
  RangedValue MapWidth;
  RangedValue MapHeight;
  RangedValue MapZoom;
  RangedValue Amplitude;
  RangedValue Phase;
  RangedValue Period;
  RangedValue Random;
  char Liquid[32];
  RangedValue LiquidLevel;
  std::int32_t MapPlayerExtend;
  Q7NameList Layers;
  RangedValue Gravity;
};

struct ScenarioAnimals {
  Q7IDList Animal;
  Q7IDList Nest;
};

struct ScenarioWeather {
  RangedValue Climate;
  RangedValue StartSeason;
  RangedValue YearSpeed;
  RangedValue Rain;
  RangedValue Wind;
  RangedValue Lightning;
  char Precipitation[16];
};

struct ScenarioDisasters {
  RangedValue Meteorite;
  RangedValue Volcano;
  RangedValue Earthquake;
};

class Q7ScenarioCore {
 public:
  ScenarioHead Head;
  ScenarioDefinitions Definitions;
  ScenarioGame Game;
  ScenarioPlayer Player[ScenarioPlayerSlots];
  ScenarioLandscape Landscape;
  ScenarioAnimals Animals;
  ScenarioWeather Weather;
  ScenarioDisasters Disasters;

  Q7ScenarioCore() { Default(); }
  void Default();
  // Reads "Scenario.txt" of the group; false when the entry cannot be read.
  bool Load(Q7Group& group);
  // Adds "Scenario.txt" to the group (written at its Close).
  bool Save(Q7Group& group) const;
  // The text as written into "Scenario.txt".
  std::string Write() const;
  void Compile(std::string_view text);

  // Map width and height in map pixels for a number of players (two draws).
  void GetMapSize(int players, Q7Random& random, std::int32_t& width, std::int32_t& height) const;
  // The definitions the scenario names, ';'-separated and each once; false when it names none
  // (the caller keeps its own list). With LocalOnly the list is empty and true.
  bool GetDefinitionList(std::string& list) const;
  // Turns a generated landscape into an exact one for saving: start positions are scaled by the
  // zoom the landscape was built with (no draw, so saving leaves the round alone).
  void FixLandscape(int zoom);
  // 0 … 100: how hard the round is for a player slot (or all slots with -1).
  int GetDifficulty(int slot, const Q7DefList* definitions) const;
};

extern const CoreRow ScenarioCoreTable[];
