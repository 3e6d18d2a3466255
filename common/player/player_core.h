// player_core.h -- Q7PlayerCore, a player's own settings and record ("Player.txt" in the player
// group): name, comment, rank, score, round statistics, the last round and preferences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/textcore/text_core.h"

class Q7Group;

struct Q7PlayerCore {
  char Name[31];
  char Comment[101];
  std::int32_t Rank;
  char RankName[31];
  std::int32_t Score;
  std::int32_t Rounds;
  std::int32_t RoundsWon;
  std::int32_t RoundsLost;
  std::int32_t TotalPlayingTime;
  char LastRoundTitle[513];
  std::int32_t LastRoundDate;
  std::int32_t LastRoundDuration;
  std::int32_t LastRoundWon;
  std::int32_t LastRoundScore;
  std::int32_t LastRoundFinalScore;
  std::int32_t LastRoundTotalScore;
  std::int32_t LastRoundBonus;
  std::int32_t LastRoundLevel;
  std::int32_t PrefColor;
  std::int32_t PrefControl;
  std::int32_t PrefPosition;

  Q7PlayerCore() { Default(); }
  // Defaults; the rank name is "Rang" without a rank table.
  void Default(const char* rankName = "Rang");
  void Compile(std::string_view text);
  std::string Write() const;
  // Reads "Player.txt", or else the older binary record "Q7Player.q7b" (996 bytes, version 0.9);
  // false when the group has neither. Preferences out of range fall back to their defaults.
  bool Load(Q7Group& group);
  bool Save(Q7Group& group) const;
  void SetRank(int rank, const class Q7RankTable& table);
  // A score that reaches the next rank's experience promotes by one; true when promoted.
  bool Promote(const class Q7RankTable& table);
};

extern const CoreRow PlayerCoreTable[];
