// digest.cpp -- the simulation digest, part by part.
#include "engine/game/digest.h"

#include <algorithm>
#include <functional>

#include "engine/game/game.h"

namespace {

// Each part is computed on a fresh writer, so its value depends only on what its own subsystem
// adds and not on the parts before it.
std::uint64_t Part(const std::function<void(DigestWriter&)>& add) {
  DigestWriter digest;
  add(digest);
  return digest.Value();
}

}  // namespace

std::vector<DigestPart> SimulationDigestParts(const Q7Game& game) {
  std::vector<DigestPart> parts;
  // The counters are fed in the order of this list. FrameThisSecond, FPS and Time are left out,
  // and GameOver is included.
  parts.push_back({"counters", Part([&](DigestWriter& digest) {
                     // Time and FPS follow the wall clock and are left out.
                     for (const int counter :
                          {game.FrameCounter, game.Tick2, game.Tick3, game.Tick5, game.Tick10, game.Tick35,
                           game.Tick255, game.Tick500, game.Tick1000, game.ControlTick, game.ControlRate, game.SyncTick,
                           game.SyncRate, game.RandomSeed, game.GameOver})
                       digest.Add(counter);
                   })});
  // The generator's state, count and both table indices are widened to int64 so they all go
  // through the same Add.
  parts.push_back({"random", Part([&](DigestWriter& digest) {
                     const Q7Random& random = game.Generator;
                     for (const std::int64_t value :
                          {static_cast<std::int64_t>(random.State), static_cast<std::int64_t>(random.Count),
                           static_cast<std::int64_t>(random.Table100Index),
                           static_cast<std::int64_t>(random.Table3Index)})
                       digest.Add(value);
                   })});
  // From here on each subsystem adds its own state. The order of these push_backs is the order the
  // header names, and CombineDigestParts feeds the parts in that same order.
  parts.push_back({"landscape", Part([&](DigestWriter& digest) { game.Landscape.AddToDigest(digest); })});
  parts.push_back({"weather", Part([&](DigestWriter& digest) { game.Weather.AddToDigest(digest); })});
  parts.push_back({"pxs", Part([&](DigestWriter& digest) { game.PXS.AddToDigest(digest); })});
  parts.push_back({"movers", Part([&](DigestWriter& digest) { game.MassMovers.AddToDigest(digest); })});
  parts.push_back({"objects", Part([&](DigestWriter& digest) { game.Objects.AddToDigest(digest); })});
  parts.push_back({"players", Part([&](DigestWriter& digest) { game.Players.AddToDigest(digest); })});
  parts.push_back({"control", Part([&](DigestWriter& digest) { game.Control.AddToDigest(digest); })});
  parts.push_back({"script", Part([&](DigestWriter& digest) { game.Script.AddToDigest(digest); })});
  return parts;
}

// The values of the kept parts are fed into a new writer in vector order. A part is skipped when
// its name appears in leftOut by exact string match. A name in leftOut that matches no part
// changes nothing.
std::uint64_t CombineDigestParts(const std::vector<DigestPart>& parts, const std::vector<std::string>& leftOut) {
  DigestWriter digest;
  for (const DigestPart& part : parts)
    if (std::find(leftOut.begin(), leftOut.end(), part.Name) == leftOut.end())
      digest.Add(static_cast<std::int64_t>(part.Value));
  return digest.Value();
}

// The whole digest is just the combination of every part, with none left out.
std::uint64_t SimulationDigest(const Q7Game& game) { return CombineDigestParts(SimulationDigestParts(game)); }
