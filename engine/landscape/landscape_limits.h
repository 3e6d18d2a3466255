// landscape_limits.h -- the largest landscape (and sky) a round accepts: far above any scenario,
// so that a hostile bitmap or zoom cannot ask for gigabytes or overflow a size.
#pragma once

inline constexpr int LandscapeSideLimit = 16384;
inline constexpr long long LandscapePixelLimit = 64ll << 20;

inline bool WithinLandscapeLimits(long long width, long long height) {
  return width > 0 && height > 0 && width <= LandscapeSideLimit && height <= LandscapeSideLimit &&
         width * height <= LandscapePixelLimit;
}
