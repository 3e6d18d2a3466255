// rank_table.h -- Q7RankTable, the names of ranks and the experience each needs. The names live in
// the settings under a key of their own ("Rank001", "Rank002", ...); missing ones are filled from
// a '|'-separated list of defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Q7RankTable {
 public:
  // Reads the names, writing defaults for those missing; the number of ranks.
  int Init(std::string_view key, std::string_view defaultNames, int experienceFactor);
  // The name of rank r (from 0), "" when the table has none.
  std::string GetName(int rank) const;
  // Whether the table names rank r.
  bool HasName(int rank) const;
  // The experience rank r needs: trunc(r^1.5 × factor), exact, at most INT32_MAX; 0 below rank 1.
  std::int32_t Experience(int rank) const;
  bool SetName(int rank, std::string_view name);
  int Count() const { return static_cast<int>(Names.size()); }
  void Clear() { Names.clear(); }

 private:
  std::string Key;
  std::vector<std::string> Names;
  int Factor = 1000;
};
