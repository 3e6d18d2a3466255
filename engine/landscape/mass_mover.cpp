// mass_mover.cpp -- sliding and flowing material. A mover watches one pixel; each execution moves
// the top pixel of its body one step down or toward a way down, so heaps slide and liquids level
// out. Blocked movers corrode and ignite their neighbours.
#include "engine/landscape/mass_mover.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "common/core/digest_writer.h"
#include "common/core/little_endian.h"
#include "common/core/random.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/objects/object_list.h"

namespace {

constexpr std::size_t RecordSize = 12;

}  // namespace

int Q7MassMoverSet::NextFree(int after) const {
  if (Used == MassMoverCapacity) return -1;
  // Word by word from the slot after `after` to the end, then from the start up to `after`.
  const auto search = [this](int from, int to) {  // [from, to)
    for (int slot = from; slot < to;) {
      const int word = slot / 64, bit = slot % 64;
      std::uint64_t bits = FreeBits[static_cast<std::size_t>(word)] >> bit;
      if (bits != 0) {
        const int found = slot + std::countr_zero(bits);
        return found < to ? found : -1;
      }
      slot = (word + 1) * 64;
    }
    return -1;
  };
  const int start = (after + 1) % MassMoverCapacity;
  const int found = search(start, MassMoverCapacity);
  return found >= 0 ? found : search(0, start);
}

void Q7MassMoverSet::Take(int slot, const Q7MassMover& mover) {
  Set[static_cast<std::size_t>(slot)] = mover;
  FreeBits[static_cast<std::size_t>(slot / 64)] &= ~(std::uint64_t{1} << (slot % 64));
  ++Used;
}

void Q7MassMoverSet::Free(int slot) {
  Q7MassMover& mover = Set[static_cast<std::size_t>(slot)];
  if (mover.Material < 0) return;
  // A free slot keeps nothing of its last mover: the digest and a saved round see the same.
  mover = Q7MassMover{};
  FreeBits[static_cast<std::size_t>(slot / 64)] |= std::uint64_t{1} << (slot % 64);
  --Used;
}

bool Q7MassMoverSet::Create(int x, int y, bool executeNow) {
  const int slot = NextFree(CreatePosition);
  if (slot < 0) {
    if (!FullReported)
      Log("Material motion: all " + std::to_string(MassMoverCapacity) + " movers in use; further motion waits");
    FullReported = true;
    return false;
  }
  const Q7Landscape& landscape = Round->Landscape;
  if (x < 0 || y < 0 || x >= landscape.Width || y >= landscape.Height) return false;
  const int material = landscape.GetMat(x, y);
  if (material < 0) return false;
  Take(slot, Q7MassMover{material, x, y});
  CreatePosition = slot;
  if (executeNow) Execute(slot);
  return true;
}

void Q7MassMoverSet::Execute() {
  Count = 0;
  // The movers of a frame climb the same bodies again and again; the landscape keeps what the
  // climbs found for as long as the movers run.
  Round->Landscape.StartClimbRecord();
  for (int pass = 0; pass < 2; ++pass) {
    // From the last slot to the first, visiting only the slots in use. The bits are read again
    // after every mover, since a mover may end itself or start others further down.
    for (int slot = MassMoverCapacity - 1; slot >= 0 && Used > 0;) {
      const int word = slot / 64;
      const int top = slot % 64;
      const std::uint64_t below = top == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (top + 1)) - 1;
      const std::uint64_t used = ~FreeBits[static_cast<std::size_t>(word)] & below;
      if (used == 0) {
        slot = word * 64 - 1;
        continue;
      }
      const int found = word * 64 + 63 - std::countl_zero(used);
      ++Count;
      Execute(found);
      slot = found - 1;
    }
  }
  Round->Landscape.EndClimbRecord();
}

bool Q7MassMoverSet::FindMove(int x, int y, int density, int slide, int& tx, int& ty) const {
  const Q7Landscape& land = Round->Landscape;
  const Q7MaterialMap& materials = Round->Materials;
  // Down, else within `slide` toward the nearer side that still has room (left first at the same
  // distance); a side ends at a pixel as dense as the mover.
  const auto search = [&](auto densityAt) {  // densityAt(x, dy): the density at (x, y + dy)
    if (densityAt(x, 1) < density) {
      tx = x;
      ty = y + 1;
      return true;
    }
    bool leftOpen = true, rightOpen = true;
    for (int i = 1; i <= slide && (leftOpen || rightOpen); ++i) {
      if (leftOpen) {
        if (densityAt(x - i, 0) >= density) {
          leftOpen = false;
        } else if (densityAt(x - i, 1) < density) {
          tx = x - 1;
          ty = y;
          return true;
        }
      }
      if (rightOpen) {
        if (densityAt(x + i, 0) >= density) {
          rightOpen = false;
        } else if (densityAt(x + i, 1) < density) {
          tx = x + 1;
          ty = y;
          return true;
        }
      }
    }
    return false;
  };
  if (y >= 0 && y + 1 < land.Height && slide <= x && slide < land.Width - x) {  // no sum with a slide
    // Both rows on the map: read straight from them.
    const std::uint8_t* row = &land.Surface.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(land.Width)];
    const int width = land.Width;
    return search([&](int px, int dy) { return materials.PixelDensity(row[px + dy * width]); });
  }
  return search([&](int px, int dy) { return materials.PixelDensity(land.GetPix(px, y + dy)); });
}

bool Q7MassMoverSet::Corrode(const Q7MassMover& mover, int dx, int dy) {
  Q7Landscape& land = Round->Landscape;
  const int target = land.GetMat(mover.X + dx, mover.Y + dy);
  if (target < 0) return false;
  const Q7MaterialCore& own = Round->Materials.Materials[static_cast<std::size_t>(mover.Material)].Core;
  const Q7MaterialCore& other = Round->Materials.Materials[static_cast<std::size_t>(target)].Core;
  if (!(own.Incindiary && other.Extinguisher)) {
    if (Round->Generator.Random(100) >= own.Corrosive) return false;
    if (Round->Generator.Random(100) >= other.Corrode) return false;
  }
  land.ExtractMaterial(mover.X, mover.Y);
  land.ClearPix(mover.X + dx, mover.Y + dy);
  if (Round->Generator.Random(5) == 0) {
    const int level = 3 + Round->Generator.Random(3);
    Round->Objects.Smoke(mover.X, mover.Y, level);
  }
  return true;
}

void Q7MassMoverSet::Execute(int slot) {
  Q7Landscape& land = Round->Landscape;
  const Q7MaterialMap& materials = Round->Materials;
  const Q7MassMover mover = Set[static_cast<std::size_t>(slot)];
  const int material = mover.Material;
  if (materials.PixelMaterial(land.GetPix(mover.X, mover.Y)) != material) {
    Free(slot);
    return;
  }
  const Q7MaterialEntry& entry = Round->Materials.Materials[static_cast<std::size_t>(material)];
  int tx = 0, ty = 0;
  if (FindMove(mover.X, mover.Y, entry.Core.Density, entry.Core.MaxSlide, tx, ty)) {
    if (entry.InMatConvertIndex >= 0 && materials.PixelMaterial(land.GetPix(tx, ty)) == entry.InMatConvertIndex) {
      const int extracted = land.ExtractMaterial(mover.X, mover.Y);
      Round->PXS.Create(extracted, tx, ty, 0, 0);
      return;
    }
    const int extracted = land.ExtractMaterial(mover.X, mover.Y);
    const std::uint8_t old = land.GetPix(tx, ty);
    const int base = extracted < 0 ? 0 : PixMaterialBit + 3 * extracted;
    land.SetPix(tx, ty, static_cast<std::uint8_t>((base + 1 + Round->Generator.Random3()) | TunnelBitOf(old)));
    Create(tx, ty, Round->Generator.Random3() == 0);
    return;
  }
  if (entry.Core.Corrosive || entry.Core.Incindiary)
    if (Corrode(mover, 0, 1) || Corrode(mover, -1, 0) || Corrode(mover, 1, 0)) return;
  if (entry.Core.Incindiary)
    if (!land.Incinerate(mover.X, mover.Y + 1) && !land.Incinerate(mover.X - 1, mover.Y)) land.Incinerate(mover.X + 1, mover.Y);
  Free(slot);
}

bool Q7MassMoverSet::Load(Q7Group& group) {
  std::vector<std::uint8_t> bytes;
  if (!group.LoadEntry("MassMover.q7b", bytes)) return false;
  if (bytes.size() % RecordSize != 0 || bytes.size() > RecordSize * MassMoverCapacity) return false;
  Clear();
  const Q7Landscape& land = Round->Landscape;
  int slot = 0;
  for (std::size_t at = 0; at < bytes.size(); at += RecordSize) {
    const Q7MassMover mover{static_cast<std::int32_t>(ReadLE32(&bytes[at])), static_cast<std::int32_t>(ReadLE32(&bytes[at + 4])),
                            static_cast<std::int32_t>(ReadLE32(&bytes[at + 8]))};
    // As Create would: a position on the map and a material of the round.
    if (mover.Material < 0 || mover.Material >= Round->Materials.Count() || mover.X < 0 || mover.Y < 0 ||
        mover.X >= land.Width || mover.Y >= land.Height)
      continue;
    Take(slot++, mover);
  }
  return true;
}

std::vector<int> Q7MassMoverSet::ActiveSlots() const {
  std::vector<int> slots;
  for (int slot = 0; slot < MassMoverCapacity; ++slot)
    if (Set[static_cast<std::size_t>(slot)].Material >= 0) slots.push_back(slot);
  return slots;
}

bool Q7MassMoverSet::Relocate(const std::vector<int>& slots) {
  // Only a list that fits the movers loaded: one distinct slot each, in rising order.
  if (static_cast<int>(slots.size()) != Used) return false;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] < 0 || slots[i] >= MassMoverCapacity || (i > 0 && slots[i] <= slots[i - 1])) return false;
  std::vector<Q7MassMover> movers;
  for (int slot = 0; slot < Used; ++slot) movers.push_back(Set[static_cast<std::size_t>(slot)]);
  const int count = Count, position = CreatePosition;
  Clear();
  for (std::size_t i = 0; i < movers.size(); ++i) Take(slots[i], movers[i]);
  Count = count;
  CreatePosition = position;
  return true;
}

bool Q7MassMoverSet::Save(Q7Group& group) const {
  // Active movers to the front, in their order; the running set keeps its slots.
  std::vector<Q7MassMover> movers;
  for (const Q7MassMover& mover : Set)
    if (mover.Material >= 0) movers.push_back(mover);
  const auto active = static_cast<int>(movers.size());
  if (active == 0) {
    if (group.FindEntry("MassMover.q7b")) return group.DeleteEntry("MassMover.q7b");
    return true;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(active) * RecordSize);
  for (std::size_t i = 0; i < static_cast<std::size_t>(active); ++i) {
    WriteLE32(&bytes[i * RecordSize], static_cast<std::uint32_t>(movers[i].Material));
    WriteLE32(&bytes[i * RecordSize + 4], static_cast<std::uint32_t>(movers[i].X));
    WriteLE32(&bytes[i * RecordSize + 8], static_cast<std::uint32_t>(movers[i].Y));
  }
  return group.AddMemory("MassMover.q7b", std::move(bytes), false);
}

void Q7MassMoverSet::Synchronize() {
  Count = 0;
  CreatePosition = 0;
}

void Q7MassMoverSet::Clear() {
  FullReported = false;
  Count = 0;
  CreatePosition = 0;
  Used = 0;
  Set.fill(Q7MassMover{});
  FreeBits.fill(~std::uint64_t{0});
}

void Q7MassMoverSet::AddToDigest(DigestWriter& digest) const {
  digest.Add(Count);
  digest.Add(CreatePosition);
  digest.AddSpan(std::span<const Q7MassMover>(Set));
}
