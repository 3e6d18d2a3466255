// object_file_checks.h -- what loading "Objects.txt" makes of values from outside: every field of
// an object brought into its range against its definition, each fix logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/id.h"

class Q7Def;
class Q7Object;

// The fixes of one file. Each names the section it was made in; after the first few only their
// number is told, so a hostile file cannot flood the log.
class ObjectFileFixes {
 public:
  // From now on fixes belong to this section (counted from 1) and ID.
  void StartSection(int section, Q7ID id);
  void Note(std::string_view what);
  // Brings `value` into low … high; a change is noted under `key`.
  void Limit(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view key);
  // Tells how many fixes were not logged one by one.
  void Finish() const;
  int Count() const { return Fixes; }

 private:
  int Section = 0;
  Q7ID Id = 0;
  int Fixes = 0;
};

// Brings an object's own values (not its references) into their ranges: positions and their exact
// values agree, the shape has at most 30 vertices, the solid mask lies within the definition's
// graphics, the action is the definition's (none when it has no action of that name) with its
// direction and phase within it. `materials` is the number of materials of the round.
void CheckObjectValues(Q7Object& object, const Q7Def& definition, int materials, ObjectFileFixes& fixes);
