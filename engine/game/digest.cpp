// digest.cpp -- the simulation digest.
#include "engine/game/digest.h"

#include <cstdio>

#include "common/core/random.h"
#include "engine/game/game.h"

void DigestWriter::Add(const void* bytes, std::size_t size) {
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  for (std::size_t i = 0; i < size; ++i) Hash = (Hash ^ data[i]) * 1099511628211ull;
}

void DigestWriter::Add(std::int64_t value) {
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  Add(bytes, sizeof bytes);
}

std::uint64_t SimulationDigest(const Q7Game& game) {
  DigestWriter digest;
  // Counters (Time and FPS follow the wall clock and are left out).
  for (const int counter : {game.FrameCounter, game.Tick2, game.Tick3, game.Tick5, game.Tick10, game.Tick35, game.Tick255,
                            game.Tick500, game.Tick1000, game.ControlTick, game.ControlRate, game.SyncTick, game.SyncRate,
                            game.RandomSeed, game.GameOver})
    digest.Add(counter);
  const RandomState& random = SyncRandom();
  digest.Add(random.State);
  digest.Add(random.Count);
  digest.Add(random.Table100Index);
  digest.Add(random.Table3Index);
  game.Landscape.AddToDigest(digest);
  game.Weather.AddToDigest(digest);
  game.PXS.AddToDigest(digest);
  game.MassMovers.AddToDigest(digest);
  game.Objects.AddToDigest(digest);
  game.Players.AddToDigest(digest);
  game.Control.AddToDigest(digest);
  game.Script.AddToDigest(digest);
  return digest.Value();
}

std::string DigestText(std::uint64_t digest) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}
