// portraits.h -- faces of crew members and players, drawn from a seed so each name has its own.
#pragma once

#include <cstdint>

#include "tools/content/canvas.h"

inline constexpr int PortraitSize = 64;

// A crew creature's face in its owner's colour ramp 0 (32 … 39).
Canvas DrawPortrait(std::uint32_t seed);
// A stable seed from a name.
std::uint32_t NameSeed(const char* name);
