// player.h -- Q7Player, a person at one machine with a crew in a round: what is saved with the round
// (a "Player1", "Player2", … section of "Game.txt") and what the round keeps while it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/player/object_info.h"
#include "common/player/player_core.h"
#include "common/textcore/id_list.h"
#include "common/textcore/text_core.h"
#include "engine/objects/object.h"
#include "engine/players/menu.h"

inline constexpr int PlayerColours = 8;
inline constexpr int PlayerControlSets = 5;  // four keyboard sets and the gamepad
inline constexpr std::int32_t WealthLimit = 10000, PointsLimit = 100000;
inline constexpr int HostileLimit = 16;
inline constexpr int EliminationDelay = 60;
inline constexpr int ViewChangeFrames = 100;
inline constexpr int SavedCrewLimit = 64;

// The saved state of a player, in the order of its keys.
struct Q7PlayerState {
  std::int32_t Status = 1;
  std::int32_t AtClient = -1;
  char AtClientName[513] = "Local";
  std::int32_t Number = 0;  // the player's number in the round ("Index")
  std::int32_t Eliminated = 0, Surrendered = 0, Winning = 0;
  std::int32_t Color = 0;
  std::int32_t Control = -1;
  std::int32_t Position = 0;
  std::int32_t ViewMode = 0, ViewX = 0, ViewY = 0;
  std::int32_t ViewWealth = 0, ViewValue = 0;
  std::int32_t ShowStartup = 1;
  std::int32_t ShowControl = 0, ShowControlPos = 0;
  std::int32_t Wealth = 0, Points = 0, Value = 0, InitialValue = 0, ValueGain = 0, ObjectsOwned = 0;
  std::int32_t Hostile[HostileLimit] = {};  // player numbers + 1, 0 for an empty slot
  std::int32_t ProductionDelay = 0, ProductionUnit = 0;
  std::int32_t SelectCount = 0, SelectFlash = 0, CursorFlash = 0;
  std::int32_t Cursor = 0, Captain = 0;  // object numbers, 0 for none
  std::int32_t LastCom = 0, LastComDel = 0, LastComDownDouble = 0, CursorSelection = 0, CursorToggled = 0;
  std::int32_t MessageStatus = 0;
  char MessageBuf[257] = {};
  Q7IDList HomeBaseMaterial, HomeBaseProduction, Knowledge, Magic;
  // The crew in its order, by saved object numbers (only while saving and loading).
  std::int32_t CrewOrder[SavedCrewLimit] = {};
};

extern const CoreRow PlayerStateTable[];

class Q7Player : public Q7PlayerState {
 public:
  // From the player file.
  Q7PlayerCore Core;
  Q7ObjectInfoList Infos;
  std::string Filename;
  // Run-time only.
  std::vector<ObjectNumber> Crew;  // in the order the members joined
  bool Local = false;              // controlled at this machine
  int EliminatedDelay = 0;
  ObjectNumber ViewTarget = 0;
  bool Evaluated = false;
  bool Placed = false;  // initialised in this round (its start slot is taken)
  Q7Menu Menu;          // the player menu, open on this machine only

  const char* Name() const { return Core.Name; }
  bool IsHostileTo(int other) const;
  // Adds or removes `other` in the hostility list; false when nothing changed.
  bool ChangeHostility(int other, bool hostile);
  bool InCrew(ObjectNumber number) const;
};
