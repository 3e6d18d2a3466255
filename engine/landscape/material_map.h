// material_map.h -- Q7MaterialMap, the round's table of materials: the order is the pixel
// encoding of the landscape.
#pragma once

#include <string_view>
#include <vector>

#include "common/material/material_core.h"

class Q7Group;

inline constexpr int MaxMaterials = 21;

struct Q7MaterialEntry {
  Q7MaterialCore Core;
  int BlastShiftToIndex = -1;
  int InMatConvertIndex = -1;
  int InMatConvertToIndex = -1;
  int BelowTempConvertToIndex = -1;
  int AboveTempConvertToIndex = -1;
};

class Q7MaterialMap {
 public:
  std::vector<Q7MaterialEntry> Materials;

  int Count() const { return static_cast<int>(Materials.size()); }
  // The index of a material by name (without case), -1 when there is none.
  int Get(std::string_view name) const;
  // Loads the materials of the round (the scenario's own or the global "Material.q7g").
  bool Load(Q7Group& scenarioGroup);
  void Clear() { Materials.clear(); }
};
