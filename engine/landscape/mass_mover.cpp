// mass_mover.cpp -- starting mass movers; their movement arrives with the material motion code.
#include "engine/landscape/mass_mover.h"

#include <algorithm>

#include "engine/game/digest.h"
#include "engine/game/game.h"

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

bool Q7MassMoverSet::Load(Q7Group&) { return true; }
bool Q7MassMoverSet::Save(Q7Group&) const { return true; }
void Q7MassMoverSet::Execute() {}
void Q7MassMoverSet::Execute(Q7MassMover&) {}
void Q7MassMoverSet::Synchronize() {}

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
