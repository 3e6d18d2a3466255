// loose_pixels.h -- Q7PXSSystem, the loose pixels of a round: material flying through the air
// until it settles, up to 10000 of them in chunks of 500 allocated on demand. Saved as "PXS.q7b".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DigestWriter;
class Q7Group;
struct Q7MaterialEntry;
struct Q7RoundParts;

struct Q7PXS {
  std::int32_t Material = -1;  // -1: a free record
  double X = 0, Y = 0;         // landscape pixels
  double XDir = 0, YDir = 0;   // pixels per frame, positive downward
};

inline constexpr int PXSChunkSize = 500;
inline constexpr int PXSChunkCount = 20;

class Q7PXSSystem {
 public:
  using Chunk = std::array<Q7PXS, PXSChunkSize>;

  int Count = 0;  // records executed in the last frame
  std::array<std::unique_ptr<Chunk>, PXSChunkCount> Chunks;

  explicit Q7PXSSystem(Q7RoundParts& round) : Round(&round) {}

  // A loose pixel in the first free record; false for an invalid material or when all are taken.
  bool Create(int material, double x, double y, double xdir, double ydir);
  // `amount` pixels thrown from one point, spread by `level` (-1: no spread).
  void Cast(int material, int amount, int x, int y, int level);
  // The records in use.
  int Active() const;
  // "PXS.q7b": whole chunks of 40-byte records; records that are not finite numbers stay free.
  bool Load(Q7Group& group);
  // No chunks delete the entry.
  bool Save(Q7Group& group) const;
  // The chunks not allocated, saved beside the records, so a loaded round leaves them unallocated
  // again as the running one had them.
  std::vector<int> UnallocatedChunks() const;
  void ReleaseChunks(const std::vector<int>& chunks);
  void Execute();
  // Back to the state every machine starts a network round from.
  void Synchronize();
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

 private:
  void Execute(Q7PXS& pixel);
  const Q7MaterialEntry& Entry(int material) const;

  Q7RoundParts* Round;
  // The log says once a round that every record is taken: loose material that finds none is lost.
  bool FullReported = false;
};
