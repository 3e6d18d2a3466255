// mass_mover.h -- Q7MassMoverSet, the loose and liquid material that slides and flows: up to
// 10000 movers, each watching one landscape pixel. Saved as "MassMover.q7b".
#pragma once

#include <array>

class DigestWriter;
class Q7Group;

struct Q7MassMover {
  int Material = -1;  // -1: a free slot
  int X = 0, Y = 0;
};

inline constexpr int MassMoverCapacity = 10000;

class Q7MassMoverSet {
 public:
  int Count = 0;           // movers executed in the last frame
  int CreatePosition = 0;  // the slot of the newest mover
  std::array<Q7MassMover, MassMoverCapacity> Set;

  // A mover on the material pixel at (x, y) in the next free slot; false outside the map, on a
  // pixel without material or when all slots are taken.
  bool Create(int x, int y, bool executeNow = false);
  int Active() const;
  bool Load(Q7Group& group);
  // Moves the active movers to the front first; no movers delete the entry.
  bool Save(Q7Group& group);
  void Execute();
  void Synchronize();
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

 private:
  void Execute(Q7MassMover& mover);
  // One step down, or one pixel toward a way down within `slide`; false when there is none.
  bool FindMove(int x, int y, int density, int slide, int& tx, int& ty) const;
  bool Corrode(const Q7MassMover& mover, int dx, int dy);
};
