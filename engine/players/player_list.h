// player_list.h -- Q7PlayerList, the players of a round: who joined from which file and machine,
// and whether they are still in the round.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/player/player_core.h"

class DigestWriter;

struct Q7Player {
  int Number = 0;
  std::string Filename;
  int Client = 0;
  std::string ClientName;
  Q7PlayerCore Core;
  bool Eliminated = false;
  bool Winning = false;
};

class Q7PlayerList {
 public:
  std::vector<Q7Player> Players;

  // A player joins from a player file; false when the file cannot be read.
  bool Join(std::string_view filename, int client, std::string_view clientName);
  void InitAll(bool restoreOnly);
  void Execute();
  // Evaluates the round for every player and stores the results.
  void Evaluate();
  int Count() const { return static_cast<int>(Players.size()); }
  int CountNotEliminated() const;
  bool AllNotEliminatedWinning() const;
  void Clear() { Players.clear(); }
  void AddToDigest(DigestWriter& digest) const;
};
