// mass_mover.h -- Q7MassMoverSet, the loose and liquid material that slides and flows: up to
// 10000 movers, each watching one landscape pixel. Saved as "MassMover.q7b".
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class DigestWriter;
class Q7Group;
struct Q7RoundParts;

struct Q7MassMover {
  int Material = -1;  // -1: a free slot
  int X = 0, Y = 0;
};

inline constexpr int MassMoverCapacity = 10000;

class Q7MassMoverSet {
 public:
  int Count = 0;           // movers executed in the last frame
  int CreatePosition = 0;  // the slot of the newest mover

  explicit Q7MassMoverSet(Q7RoundParts& round) : Round(&round) { Clear(); }

  // A mover on the material pixel at (x, y) in the next free slot after the newest; false
  // outside the map, on a pixel without material or when all slots are taken.
  bool Create(int x, int y, bool executeNow = false);
  const Q7MassMover& Slot(int slot) const { return Set[static_cast<std::size_t>(slot)]; }
  // Ends the mover in a slot (as its pixel changing would).
  void Free(int slot);
  int Active() const { return Used; }
  // Two passes over the slots from the last to the first.
  void Execute();
  // "MassMover.q7b": the active movers as three 32-bit numbers each; movers that could not be
  // created (off the map, no material of the round) are dropped.
  bool Load(Q7Group& group);
  // The active movers in slot order, moved to the front (the running set keeps its slots); no
  // movers delete the entry.
  bool Save(Q7Group& group) const;
  // The slots of the active movers, rising: saved beside the movers, so a loaded set can take
  // them again and go on exactly as the running one.
  std::vector<int> ActiveSlots() const;
  // Moves the movers of a loaded set (at the front) to these slots; false, leaving the set as it
  // was, unless the list has one distinct slot per mover in rising order.
  bool Relocate(const std::vector<int>& slots);
  void Synchronize();
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

 private:
  void Execute(int slot);
  void Take(int slot, const Q7MassMover& mover);
  // The first free slot after `after`, going round; -1 when all are taken.
  int NextFree(int after) const;
  // One step down, or one pixel toward a way down within `slide`; false when there is none.
  bool FindMove(int x, int y, int density, int slide, int& tx, int& ty) const;
  bool Corrode(const Q7MassMover& mover, int dx, int dy);

  Q7RoundParts* Round;
  std::array<Q7MassMover, MassMoverCapacity> Set;
  // A bit per slot, set while the slot is free: a full set must not cost a scan of every slot
  // for each mover it refuses.
  static constexpr int Words = (MassMoverCapacity + 63) / 64;
  std::array<std::uint64_t, Words> FreeBits{};
  int Used = 0;
  // The log says once a round that the set is full: the material that waits for a mover then
  // stays where it is.
  bool FullReported = false;
};
