// mass_mover.cpp -- sliding and flowing material. A mover watches one pixel; each execution moves
// the top pixel of its body one step down or toward a way down, so heaps slide and liquids level
// out. Blocked movers corrode and ignite their neighbours.
#include "engine/landscape/mass_mover.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/core/little_endian.h"
#include "common/core/random.h"
#include "common/group/group.h"
#include "engine/game/digest.h"
#include "engine/game/game.h"

namespace {

constexpr std::size_t RecordSize = 12;

}  // namespace

bool Q7MassMoverSet::Create(int x, int y, bool executeNow) {
  const Q7Landscape& landscape = Game.Landscape;
  for (int step = 1; step <= MassMoverCapacity; ++step) {
    const int slot = (CreatePosition + step) % MassMoverCapacity;
    Q7MassMover& mover = Set[static_cast<std::size_t>(slot)];
    if (mover.Material >= 0) continue;
    if (x < 0 || y < 0 || x >= landscape.Width || y >= landscape.Height) return false;
    const int material = landscape.GetMat(x, y);
    if (material < 0) return false;
    mover = Q7MassMover{material, x, y};
    CreatePosition = slot;
    if (executeNow) Execute(mover);
    return true;
  }
  return false;
}

int Q7MassMoverSet::Active() const {
  return static_cast<int>(std::count_if(Set.begin(), Set.end(), [](const Q7MassMover& mover) { return mover.Material >= 0; }));
}

void Q7MassMoverSet::Execute() {
  Count = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int slot = MassMoverCapacity - 1; slot >= 0; --slot) {
      Q7MassMover& mover = Set[static_cast<std::size_t>(slot)];
      if (mover.Material < 0) continue;
      ++Count;
      Execute(mover);
    }
}

bool Q7MassMoverSet::FindMove(int x, int y, int density, int slide, int& tx, int& ty) const {
  const Q7Landscape& land = Game.Landscape;
  const Q7MaterialMap& materials = Game.Materials;
  if (materials.PixelDensity(land.GetPix(x, y + 1)) < density) {
    tx = x;
    ty = y + 1;
    return true;
  }
  bool leftOpen = true, rightOpen = true;
  for (int i = 1; i <= slide && (leftOpen || rightOpen); ++i) {
    if (leftOpen) {
      if (materials.PixelDensity(land.GetPix(x - i, y)) >= density) {
        leftOpen = false;
      } else if (materials.PixelDensity(land.GetPix(x - i, y + 1)) < density) {
        tx = x - 1;
        ty = y;
        return true;
      }
    }
    if (rightOpen) {
      if (materials.PixelDensity(land.GetPix(x + i, y)) >= density) {
        rightOpen = false;
      } else if (materials.PixelDensity(land.GetPix(x + i, y + 1)) < density) {
        tx = x + 1;
        ty = y;
        return true;
      }
    }
  }
  return false;
}

bool Q7MassMoverSet::Corrode(const Q7MassMover& mover, int dx, int dy) {
  Q7Landscape& land = Game.Landscape;
  const int target = land.GetMat(mover.X + dx, mover.Y + dy);
  if (target < 0) return false;
  const Q7MaterialCore& own = Game.Materials.Materials[static_cast<std::size_t>(mover.Material)].Core;
  const Q7MaterialCore& other = Game.Materials.Materials[static_cast<std::size_t>(target)].Core;
  if (!(own.Incindiary && other.Extinguisher)) {
    if (Random(100) >= own.Corrosive) return false;
    if (Random(100) >= other.Corrode) return false;
  }
  land.ExtractMaterial(mover.X, mover.Y);
  land.ClearPix(mover.X + dx, mover.Y + dy);
  if (Random(5) == 0) {
    const int level = 3 + Random(3);
    Game.Objects.Smoke(mover.X, mover.Y, level);
  }
  return true;
}

void Q7MassMoverSet::Execute(Q7MassMover& mover) {
  Q7Landscape& land = Game.Landscape;
  const Q7MaterialMap& materials = Game.Materials;
  const int material = mover.Material;
  if (materials.PixelMaterial(land.GetPix(mover.X, mover.Y)) != material) {
    mover.Material = -1;
    return;
  }
  const Q7MaterialEntry& entry = Game.Materials.Materials[static_cast<std::size_t>(material)];
  int tx = 0, ty = 0;
  if (FindMove(mover.X, mover.Y, entry.Core.Density, entry.Core.MaxSlide, tx, ty)) {
    if (entry.InMatConvertIndex >= 0 && materials.PixelMaterial(land.GetPix(tx, ty)) == entry.InMatConvertIndex) {
      const int extracted = land.ExtractMaterial(mover.X, mover.Y);
      Game.PXS.Create(extracted, tx, ty, 0, 0);
      return;
    }
    const int extracted = land.ExtractMaterial(mover.X, mover.Y);
    const std::uint8_t old = land.GetPix(tx, ty);
    const int base = extracted < 0 ? 0 : PixMaterialBit + 3 * extracted;
    land.SetPix(tx, ty, static_cast<std::uint8_t>((base + 1 + Random3()) | TunnelBitOf(old)));
    Create(tx, ty, Random3() == 0);
    return;
  }
  if (entry.Core.Corrosive || entry.Core.Incindiary)
    if (Corrode(mover, 0, 1) || Corrode(mover, -1, 0) || Corrode(mover, 1, 0)) return;
  if (entry.Core.Incindiary)
    if (!land.Incinerate(mover.X, mover.Y + 1) && !land.Incinerate(mover.X - 1, mover.Y)) land.Incinerate(mover.X + 1, mover.Y);
  mover.Material = -1;
}

bool Q7MassMoverSet::Load(Q7Group& group) {
  std::vector<std::uint8_t> bytes;
  if (!group.LoadEntry("MassMover.q7b", bytes)) return false;
  if (bytes.size() % RecordSize != 0 || bytes.size() > RecordSize * MassMoverCapacity) return false;
  Clear();
  const Q7Landscape& land = Game.Landscape;
  std::size_t slot = 0;
  for (std::size_t at = 0; at < bytes.size(); at += RecordSize) {
    const Q7MassMover mover{static_cast<std::int32_t>(ReadLE32(&bytes[at])), static_cast<std::int32_t>(ReadLE32(&bytes[at + 4])),
                            static_cast<std::int32_t>(ReadLE32(&bytes[at + 8]))};
    // As Create would: a position on the map and a material of the round.
    if (mover.Material < 0 || mover.Material >= Game.Materials.Count() || mover.X < 0 || mover.Y < 0 ||
        mover.X >= land.Width || mover.Y >= land.Height)
      continue;
    Set[slot++] = mover;
  }
  return true;
}

bool Q7MassMoverSet::Save(Q7Group& group) {
  // Active movers to the front, in their order.
  std::stable_partition(Set.begin(), Set.end(), [](const Q7MassMover& mover) { return mover.Material >= 0; });
  CreatePosition = 0;
  const int active = Active();
  if (active == 0) {
    if (group.FindEntry("MassMover.q7b")) return group.DeleteEntry("MassMover.q7b");
    return true;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(active) * RecordSize);
  for (std::size_t i = 0; i < static_cast<std::size_t>(active); ++i) {
    WriteLE32(&bytes[i * RecordSize], static_cast<std::uint32_t>(Set[i].Material));
    WriteLE32(&bytes[i * RecordSize + 4], static_cast<std::uint32_t>(Set[i].X));
    WriteLE32(&bytes[i * RecordSize + 8], static_cast<std::uint32_t>(Set[i].Y));
  }
  return group.AddMemory("MassMover.q7b", std::move(bytes), false);
}

void Q7MassMoverSet::Synchronize() {
  Count = 0;
  CreatePosition = 0;
}

void Q7MassMoverSet::Clear() {
  Count = 0;
  CreatePosition = 0;
  Set.fill(Q7MassMover{});
}

void Q7MassMoverSet::AddToDigest(DigestWriter& digest) const {
  digest.Add(Count);
  digest.Add(CreatePosition);
  digest.Add(Set.data(), sizeof Set);
}
