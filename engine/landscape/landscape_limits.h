// landscape_limits.h -- the largest landscape (and sky) a round accepts: far above any scenario,
// so that a hostile bitmap or zoom cannot ask for gigabytes or overflow a size.
#pragma once

#include "common/group/group_bitmap.h"

inline constexpr int LandscapeSideLimit = 16384;
inline constexpr long long LandscapePixelLimit = 64ll << 20;

inline bool WithinLandscapeLimits(long long width, long long height) {
  return width > 0 && height > 0 && width <= LandscapeSideLimit && height <= LandscapeSideLimit &&
         width * height <= LandscapePixelLimit;
}

// The same limits for reading a landscape or sky bitmap: refused from its headers, before any
// pixel is read.
inline BitmapLimits LandscapeBitmapLimits() {
  return BitmapLimits{LandscapeSideLimit, static_cast<std::uint64_t>(LandscapePixelLimit)};
}
