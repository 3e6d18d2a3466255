// object_info_core.h -- Q7ObjectInfoCore, what a crew member keeps from round to round
// ("ObjectInfo.txt" in its info group): name, rank, experience, rounds, deaths, whether it takes
// part, and its own physical abilities.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/id.h"
#include "common/definition/def_core.h"
#include "common/textcore/text_core.h"

class Q7DefList;
class Q7RankTable;

struct Q7ObjectInfoCore {
  Q7ID id = 0;
  char Name[31] = {};
  std::int32_t Participation = 1;
  std::int32_t Rank = 0;
  char RankName[31] = {};
  std::int32_t Experience = 0;
  std::int32_t Rounds = 0;
  std::int32_t DeathCount = 0;
  char TypeName[31] = {};
  Q7PhysicalInfo Physical{};

  // A new member of the definition `id`: named "Vexil", type name and abilities from the definition
  // when there is one, then the abilities of rank 0.
  void Default(Q7ID id, const Q7DefList* definitions);
  // The abilities every rank brings: digging, building and chopping; scaling from rank 4, hangling
  // from rank 6; energy of at least 50000 + 5000 × rank (rank up to 10).
  static void ApplyRank(Q7PhysicalInfo& physical, int rank);
  void SetRank(int rank, const Q7RankTable& table);
  // Experience is kept within 0 … 100000000; enough of it for the next rank (which the table must
  // name) promotes by one. True when promoted.
  bool Promote(const Q7RankTable& table);
  void Compile(std::string_view text);
  std::string Write() const;
};

extern const CoreRow ObjectInfoCoreTable[];
