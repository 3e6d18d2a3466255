// loose_pixels.cpp -- creating loose pixels; their movement arrives with the material motion code.
#include "engine/landscape/loose_pixels.h"

#include "common/core/random.h"
#include "engine/game/digest.h"
#include "engine/game/game.h"

bool Q7PXSSystem::Create(int material, double x, double y, double xdir, double ydir) {
  if (material < 0 || material >= Game.Materials.Count()) return false;
  for (std::unique_ptr<Chunk>& chunk : Chunks) {
    if (!chunk) chunk = std::make_unique<Chunk>();
    for (Q7PXS& pixel : *chunk)
      if (pixel.Material < 0) {
        pixel = Q7PXS{material, x, y, xdir, ydir};
        return true;
      }
  }
  return false;
}

void Q7PXSSystem::Cast(int material, int amount, int x, int y, int level) {
  for (int i = 0; i < amount; ++i) {
    const int d = level == -1 ? 0 : Random(level + 1);
    const int e = level == -1 ? 0 : Random(level + 1);
    Create(material, x, y, (e - level / 2) * 0.1, (d - level) * 0.1);
  }
}

int Q7PXSSystem::Active() const {
  int active = 0;
  for (const std::unique_ptr<Chunk>& chunk : Chunks)
    if (chunk)
      for (const Q7PXS& pixel : *chunk) active += pixel.Material >= 0;
  return active;
}

bool Q7PXSSystem::Load(Q7Group&) { return true; }
bool Q7PXSSystem::Save(Q7Group&) const { return true; }
void Q7PXSSystem::Execute() {}
void Q7PXSSystem::Synchronize() {}

void Q7PXSSystem::Clear() {
  Count = 0;
  for (std::unique_ptr<Chunk>& chunk : Chunks) chunk.reset();
}

void Q7PXSSystem::AddToDigest(DigestWriter& digest) const {
  digest.Add(Count);
  for (const std::unique_ptr<Chunk>& chunk : Chunks) {
    digest.Add(chunk != nullptr);
    if (!chunk) continue;
    for (const Q7PXS& pixel : *chunk) {
      digest.Add(pixel.Material);
      for (const double value : {pixel.X, pixel.Y, pixel.XDir, pixel.YDir}) digest.Add(&value, sizeof value);
    }
  }
}
