// loose_pixels.cpp -- flying material: it falls, drifts in the wind, and settles back into the
// landscape where it meets something at least as dense, or reacts with what it lands in.
#include "engine/landscape/loose_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/core/digest_writer.h"
#include "common/core/little_endian.h"
#include "common/core/random.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/weather.h"
#include "engine/objects/object_list.h"

namespace {

constexpr std::size_t RecordSize = 40;
constexpr std::size_t ChunkBytes = RecordSize * PXSChunkSize;

void PutDouble(std::uint8_t* at, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLE32(at, static_cast<std::uint32_t>(bits));
  WriteLE32(at + 4, static_cast<std::uint32_t>(bits >> 32));
}

double GetDouble(const std::uint8_t* at) {
  const std::uint64_t bits = ReadLE32(at) | static_cast<std::uint64_t>(ReadLE32(at + 4)) << 32;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

const Q7MaterialEntry& Q7PXSSystem::Entry(int material) const {
  return Round->Materials.Materials[static_cast<std::size_t>(material)];
}

bool Q7PXSSystem::Create(int material, double x, double y, double xdir, double ydir) {
  if (material < 0 || material >= Round->Materials.Count()) return false;
  for (std::unique_ptr<Chunk>& chunk : Chunks) {
    if (!chunk) chunk = std::make_unique<Chunk>();
    for (Q7PXS& pixel : *chunk)
      if (pixel.Material < 0) {
        pixel = Q7PXS{material, x, y, xdir, ydir};
        return true;
      }
  }
  if (!FullReported)
    Log("Loose pixels: all " + std::to_string(PXSChunkCount * PXSChunkSize) +
        " in use; further loose material is lost");
  FullReported = true;
  return false;
}

void Q7PXSSystem::Cast(int material, int amount, int x, int y, int level) {
  for (int i = 0; i < amount; ++i) {
    const int d = level == -1 ? 0 : Round->Generator.Random(level + 1);
    const int e = level == -1 ? 0 : Round->Generator.Random(level + 1);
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

void Q7PXSSystem::Execute() {
  Count = 0;
  for (std::unique_ptr<Chunk>& chunk : Chunks) {
    if (!chunk) continue;
    int executed = 0;
    for (Q7PXS& pixel : *chunk)
      if (pixel.Material >= 0) {
        ++executed;
        Execute(pixel);
      }
    Count += executed;
    if (executed == 0) chunk.reset();
  }
}

// A record that ends is cleared whole: a free record keeps nothing of its last pixel, so the digest
// and a saved round see the same.
void Q7PXSSystem::Execute(Q7PXS& pixel) {
  Q7Landscape& land = Round->Landscape;
  const Q7MaterialMap& materials = Round->Materials;
  int material = pixel.Material;
  if (material >= materials.Count() || pixel.X < 0 || pixel.X >= land.Width || pixel.Y < -10 || pixel.Y >= land.Height) {
    pixel = Q7PXS{};
    return;
  }
  int x = static_cast<int>(pixel.X), y = static_cast<int>(pixel.Y);

  // Reactions with the material it is in.
  if (const int there = materials.PixelMaterial(land.GetPix(x, y)); there >= 0) {
    if (Entry(material).InMatConvertIndex == there) {
      material = pixel.Material = Entry(material).InMatConvertToIndex;
      if (material < 0) {
        pixel = Q7PXS{};
        return;
      }
    }
    const Q7MaterialCore& own = Entry(material).Core;
    const Q7MaterialCore& other = Entry(there).Core;
    if ((own.Incindiary && other.Extinguisher) || (own.Extinguisher && other.Incindiary)) {
      land.ClearPix(x, y);
      pixel = Q7PXS{};
      if (Round->Generator.Random3() == 0) Round->Objects.Smoke(x, y, 3);
      if (Round->Generator.Random3() == 0) Round->Hooks->SoundEffect("Pshshsh", 100);
      return;
    }
  }
  const Q7MaterialCore& core = Entry(material).Core;

  // Motion: gravity, the material's speed limit, wind drift (snow may rise on it).
  pixel.YDir += land.Gravity / 65536.0;
  // A negative speed limit from a material file holds the pixel as 0 does.
  const double limit = std::max(core.MaxAirSpeed, 0) * 0.1;
  pixel.XDir = std::clamp(pixel.XDir, -limit, limit);
  pixel.YDir = std::clamp(pixel.YDir, -limit, limit);
  const double drift = Round->Weather.GetWind(x, y) * core.WindDrift * 0.0005;
  const double nx = pixel.X + pixel.XDir + drift;
  double ny = pixel.Y + pixel.YDir;
  if (Round->Generator.Random3() == 0 && core.WindDrift >= 50) ny -= drift;
  if (materials.PixelDensity(land.GetPix(static_cast<int>(nx), static_cast<int>(ny))) < core.Density) {
    pixel.X = nx;
    pixel.Y = ny;
    return;
  }

  // Blocked: slide down the slope it landed on, or react with what is below, or settle.
  pixel.XDir = pixel.YDir = 0;
  if (core.Incindiary && Round->Generator.Random(25) == 0) Round->Objects.Smoke(x, y, 4 + Round->Generator.Random3());
  if (land.SettleStep(x, y, core.Density, core.MaxSlide)) {
    pixel.X = x;
    pixel.Y = y;
    return;
  }
  if (core.Corrosive) {
    if (const int below = land.GetMat(x, y + 1); below >= 0) {
      if (Round->Generator.Random(100) < core.Corrosive && Round->Generator.Random(100) < Entry(below).Core.Corrode) {
        land.ClearPix(x, y + 1);
        if (Round->Generator.Random(5) == 0) {
          const int level = 3 + Round->Generator.Random(3);
          Round->Objects.Smoke(x, y, level);
        }
        if (Round->Generator.Random(20) == 0) Round->Hooks->SoundEffect("Corrode", 100);
        pixel = Q7PXS{};
        return;
      }
    }
  }
  if (core.Incindiary && land.Incinerate(x, y + 1)) {
    pixel = Q7PXS{};
    return;
  }
  // Settled: into the landscape (or, over an open place, into a new loose pixel), then this one
  // is free.
  land.InsertMaterial(material, x, y);
  pixel = Q7PXS{};
}

bool Q7PXSSystem::Load(Q7Group& group) {
  std::vector<std::uint8_t> bytes;
  if (!group.LoadEntry("PXS.q7b", bytes)) return false;
  if (bytes.size() % ChunkBytes != 0 || bytes.size() > ChunkBytes * PXSChunkCount) return false;
  Clear();
  for (std::size_t c = 0; c < bytes.size() / ChunkBytes; ++c) {
    Chunks[c] = std::make_unique<Chunk>();
    for (std::size_t i = 0; i < PXSChunkSize; ++i) {
      const std::uint8_t* record = &bytes[c * ChunkBytes + i * RecordSize];
      Q7PXS pixel{static_cast<std::int32_t>(ReadLE32(record)), GetDouble(record + 8), GetDouble(record + 16),
                  GetDouble(record + 24), GetDouble(record + 32)};
      // A record that cannot be a place in the world stays free.
      if (!std::isfinite(pixel.X) || !std::isfinite(pixel.Y) || !std::isfinite(pixel.XDir) || !std::isfinite(pixel.YDir))
        pixel = Q7PXS{};
      if (pixel.Material < 0) pixel = Q7PXS{};
      (*Chunks[c])[i] = pixel;
    }
  }
  return true;
}

bool Q7PXSSystem::Save(Q7Group& group) const {
  // Every chunk up to the last one in use, so each record keeps its place; a chunk not allocated
  // is written as free records.
  std::vector<std::uint8_t> bytes;
  const auto last = std::find_if(Chunks.rbegin(), Chunks.rend(), [](const auto& chunk) { return chunk != nullptr; });
  const auto used = static_cast<std::size_t>(Chunks.rend() - last);
  static const Chunk FreeChunk{};
  for (std::size_t c = 0; c < used; ++c) {
    const Chunk& chunk = Chunks[c] ? *Chunks[c] : FreeChunk;
    const std::size_t at = bytes.size();
    bytes.resize(at + ChunkBytes, 0);  // the reserved bytes stay 0
    for (std::size_t i = 0; i < PXSChunkSize; ++i) {
      const Q7PXS& pixel = chunk[i];
      std::uint8_t* record = &bytes[at + i * RecordSize];
      WriteLE32(record, static_cast<std::uint32_t>(pixel.Material));
      PutDouble(record + 8, pixel.X);
      PutDouble(record + 16, pixel.Y);
      PutDouble(record + 24, pixel.XDir);
      PutDouble(record + 32, pixel.YDir);
    }
  }
  if (bytes.empty()) return !group.FindEntry("PXS.q7b") || group.DeleteEntry("PXS.q7b");
  return group.AddMemory("PXS.q7b", std::move(bytes), false);
}

std::vector<int> Q7PXSSystem::UnallocatedChunks() const {
  std::vector<int> chunks;
  for (std::size_t c = 0; c < Chunks.size(); ++c)
    if (!Chunks[c]) chunks.push_back(static_cast<int>(c));
  return chunks;
}

void Q7PXSSystem::ReleaseChunks(const std::vector<int>& chunks) {
  for (const int c : chunks) {
    if (c < 0 || c >= PXSChunkCount || !Chunks[static_cast<std::size_t>(c)]) continue;
    const Chunk& chunk = *Chunks[static_cast<std::size_t>(c)];
    // Only a chunk without a pixel in use.
    if (std::all_of(chunk.begin(), chunk.end(), [](const Q7PXS& pixel) { return pixel.Material < 0; }))
      Chunks[static_cast<std::size_t>(c)].reset();
  }
}

void Q7PXSSystem::Synchronize() { Count = 0; }

void Q7PXSSystem::Clear() {
  FullReported = false;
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
      for (const double value : {pixel.X, pixel.Y, pixel.XDir, pixel.YDir}) digest.AddDouble(value);
    }
  }
}
