// mass_mover.h -- Q7MassMoverSet, the loose and liquid material that slides and flows. Saved as
// "MassMover.q7b".
#pragma once

class DigestWriter;
class Q7Group;

class Q7MassMoverSet {
 public:
  int Count = 0;

  bool Load(Q7Group& group);
  bool Save(Q7Group& group) const;
  void Execute();
  void Synchronize();
  void Clear() { Count = 0; }
  void AddToDigest(DigestWriter& digest) const;
};
