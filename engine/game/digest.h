// digest.h -- a hash over everything the machines of a network round must agree on. The
// headless runner prints it so runs can be compared frame by frame, and one digest per
// subsystem beside it, so a difference can be traced to where it began. Every subsystem with
// state adds itself here, the one place that knows them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/digest_writer.h"

class Q7Game;

struct DigestPart {
  std::string Name;
  std::uint64_t Value = 0;
};

// One digest per subsystem, in a fixed order: "counters", "random", "landscape", "weather",
// "pxs", "movers", "objects", "players", "control", "script".
std::vector<DigestPart> SimulationDigestParts(const Q7Game& game);
// The digest of all parts together.
std::uint64_t SimulationDigest(const Q7Game& game);
// The digest of the parts except those named (for checks of what a round keeps so far).
std::uint64_t CombineDigestParts(const std::vector<DigestPart>& parts, const std::vector<std::string>& leftOut = {});
