// loose_pixels.h -- Q7PXSSystem, the loose pixels of a round: material flying through the air
// until it settles. Saved as "PXS.q7b".
#pragma once

class DigestWriter;
class Q7Group;

class Q7PXSSystem {
 public:
  int Count = 0;

  bool Load(Q7Group& group);
  bool Save(Q7Group& group) const;
  void Execute();
  // Back to the state every machine starts a network round from.
  void Synchronize();
  void Clear() { Count = 0; }
  void AddToDigest(DigestWriter& digest) const;
};
