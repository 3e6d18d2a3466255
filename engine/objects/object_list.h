// object_list.h -- Q7ObjectList, the objects of a round (crew, animals, plants, buildings,
// vehicles, items, effects), saved as "Objects.txt".
#pragma once

#include <cstdint>

#include "common/core/id.h"

class DigestWriter;
class Q7Group;

class Q7ObjectList {
 public:
  // The number of objects the group's "Objects.txt" held (none until objects exist).
  int Load(Q7Group& group);
  bool Save(Q7Group& group, bool saveGame) const;
  // Every object's frame, timer calls on 35-frame boundaries, removal countdowns.
  void Execute(int tick35, int tick255);
  int Count() const { return Objects; }
  // Objects of an ID that count for the round's goals: complete ones, or alive ones of living kinds.
  int CountCompleted(Q7ID id) const;
  int CountRemaining(Q7ID id) const;
  void Clear() { Objects = 0; }
  void AddToDigest(DigestWriter& digest) const;

 private:
  int Objects = 0;
};
