// reference_motion.h -- flowing material the plain way: a mover set that searches its slots one
// by one and an extraction that climbs pixel by pixel through the landscape's border rules, with
// nothing cached or read directly from rows. The engine's faster versions must give the same
// pixels, slots and random draws; the motion tests compare them on random landscapes.
#pragma once

#include <array>

#include "common/core/random.h"
#include "engine/game/game.h"

namespace landtest {

// Slots are free while their Material is negative; every method below keeps the engine's order of
// slot visits and random draws, since the tests compare both.
class ReferenceMovers {
 public:
  std::array<Q7MassMover, MassMoverCapacity> Set;
  int CreatePosition = 0;
  // Mover runs in the last Frame, so a mover still active in the second pass counts twice.
  int Count = 0;

  // The engine set's movers, slot for slot.
  void CopyFrom(const Q7MassMoverSet& movers) {
    for (int slot = 0; slot < MassMoverCapacity; ++slot) Set[static_cast<std::size_t>(slot)] = movers.Slot(slot);
    CreatePosition = movers.CreatePosition;
    Count = movers.Count;
  }

  // Slots are visited from the highest down, so a mover created during a pass in a lower slot
  // already runs in that same pass.
  void Frame() {
    Count = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int slot = MassMoverCapacity - 1; slot >= 0; --slot)
        if (Set[static_cast<std::size_t>(slot)].Material >= 0) {
          ++Count;
          Execute(Set[static_cast<std::size_t>(slot)]);
        }
  }

 private:
  static Q7Landscape& Land() { return Game.Landscape; }
  static const Q7MaterialEntry& Entry(int material) { return Game.Materials.Materials[static_cast<std::size_t>(material)]; }

  // The search starts one past the last slot used and wraps; the position is checked only after a
  // free slot is found, so a bad position fails without moving CreatePosition.
  bool Create(int x, int y, bool now) {
    for (int step = 1; step <= MassMoverCapacity; ++step) {
      const int slot = (CreatePosition + step) % MassMoverCapacity;
      Q7MassMover& mover = Set[static_cast<std::size_t>(slot)];
      if (mover.Material >= 0) continue;
      if (x < 0 || y < 0 || x >= Land().Width || y >= Land().Height || Land().GetMat(x, y) < 0) return false;
      mover = Q7MassMover{Land().GetMat(x, y), x, y};
      CreatePosition = slot;
      if (now) Execute(mover);
      return true;
    }
    return false;
  }

  bool StartMover(int x, int y) {
    const int material = Land().GetMat(x, y);
    return material >= 0 && Entry(material).Core.Instable && Create(x, y, false);
  }
  void CheckInstability(int x, int y) {
    // Tries the pixel, then above, left and right, stopping at the first that gets a mover.
    if (!StartMover(x, y) && !StartMover(x, y - 1) && !StartMover(x - 1, y)) StartMover(x + 1, y);
  }

  // Instead of removing the pixel asked for, it climbs to the top of the connected body of the
  // same material and clears that pixel, so a pool loses its surface and levels out; step i = 0 is
  // the pixel straight above.
  int Extract(int x, int y) {
    const int material = Land().GetMat(x, y);
    if (material < 0) return -1;
    const int slide = Entry(material).Core.MaxSlide;
    for (bool climbed = true; climbed && y > 0;) {
      climbed = false;
      bool leftOpen = true, rightOpen = true;
      // Each side stays open only while the row holds the same material, so the climb cannot jump
      // across a gap.
      for (int i = 0; i <= slide && !climbed; ++i) {
        if (leftOpen) {
          if (Land().GetMat(x - i, y) != material) leftOpen = false;
          else if (Land().GetMat(x - i, y - 1) == material) x -= i, --y, climbed = true;
        }
        if (rightOpen && !climbed) {
          if (Land().GetMat(x + i, y) != material) rightOpen = false;
          else if (Land().GetMat(x + i, y - 1) == material) x += i, --y, climbed = true;
        }
      }
    }
    Land().ClearPix(x, y);
    CheckInstability(x, y);
    return material;
  }

  // Straight down wins; otherwise, for distance 1, 2, … up to slide, left is checked before right,
  // and a pixel at least as dense closes that side.
  bool FindMove(int x, int y, int density, int slide, int& tx, int& ty) const {
    if (Land().GetDensity(x, y + 1) < density) {
      tx = x, ty = y + 1;
      return true;
    }
    bool leftOpen = true, rightOpen = true;
    for (int i = 1; i <= slide; ++i) {
      if (leftOpen && Land().GetDensity(x - i, y) >= density) leftOpen = false;
      if (leftOpen && Land().GetDensity(x - i, y + 1) < density) {
        // The target is always the neighbouring pixel, whatever distance found the way down.
        tx = x - 1, ty = y;
        return true;
      }
      if (rightOpen && Land().GetDensity(x + i, y) >= density) rightOpen = false;
      if (rightOpen && Land().GetDensity(x + i, y + 1) < density) {
        tx = x + 1, ty = y;
        return true;
      }
    }
    return false;
  }

  bool Corrode(const Q7MassMover& mover, int dx, int dy) {
    const int target = Land().GetMat(mover.X + dx, mover.Y + dy);
    if (target < 0) return false;
    if (!(Entry(mover.Material).Core.Incindiary && Entry(target).Core.Extinguisher)) {
      // The second draw is taken only when the first passes, so a failed bite draws once.
      if (Game.Generator.Random(100) >= Entry(mover.Material).Core.Corrosive) return false;
      if (Game.Generator.Random(100) >= Entry(target).Core.Corrode) return false;
    }
    // The mover's material leaves from the top of its body, the bitten pixel goes at the mover's
    // side, and one draw in five adds smoke of level 3 to 5.
    Extract(mover.X, mover.Y);
    Land().ClearPix(mover.X + dx, mover.Y + dy);
    if (Game.Generator.Random(5) == 0) {
      const int level = 3 + Game.Generator.Random(3);
      Game.Objects.Smoke(mover.X, mover.Y, level);
    }
    return true;
  }

  void Execute(Q7MassMover& mover) {
    const int material = mover.Material;
    // The pixel was dug or replaced since: the mover frees itself.
    if (Land().GetMat(mover.X, mover.Y) != material) {
      mover.Material = -1;
      return;
    }
    const Q7MaterialEntry& entry = Entry(material);
    int tx = 0, ty = 0;
    if (FindMove(mover.X, mover.Y, entry.Core.Density, entry.Core.MaxSlide, tx, ty)) {
      // Flowing into its conversion material, the removed pixel becomes a loose pixel there
      // instead of landing.
      if (entry.InMatConvertIndex >= 0 && Land().GetMat(tx, ty) == entry.InMatConvertIndex) {
        Game.PXS.Create(Extract(mover.X, mover.Y), tx, ty, 0, 0);
        return;
      }
      const int extracted = Extract(mover.X, mover.Y);
      const std::uint8_t old = Land().GetPix(tx, ty);
      const int base = extracted < 0 ? 0 : 0x80 + 3 * extracted;
      Land().SetPix(tx, ty,
                    static_cast<std::uint8_t>((base + 1 + Game.Generator.Random3()) | (old >= 0xC0 ? 0x40 : 0)));
      // The second Random3 decides whether the new mover runs at once, which lets material fall
      // several pixels in one frame.
      Create(tx, ty, Game.Generator.Random3() == 0);
      return;
    }
    // Below, then left, then right; the first bite ends the step.
    if (entry.Core.Corrosive || entry.Core.Incindiary)
      if (Corrode(mover, 0, 1) || Corrode(mover, -1, 0) || Corrode(mover, 1, 0)) return;
    if (entry.Core.Incindiary)
      if (!Land().Incinerate(mover.X, mover.Y + 1) && !Land().Incinerate(mover.X - 1, mover.Y))
        Land().Incinerate(mover.X + 1, mover.Y);
    mover.Material = -1;
  }
};

}  // namespace landtest
