// flight_trace_test.cpp -- the throw trace against the flight's closed form (position after n frames
// p + n·v + g·n(n-1)/2, rounded half up), where it ends, and the search for a throwing spot: on which
// side of the target, how far back, and where the ground stops it.
#include "engine/objects/flight_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "tests/objects/search_fixture.h"

namespace objecttest {
namespace {

constexpr std::int32_t Pixel = 65536;  // one pixel per frame

// ⌊√(dx² + dy²)⌋ counted up: the test's distances are short.
int ReferenceDistance(long long dx, long long dy) {
  int distance = 0;
  while (static_cast<long long>(distance + 1) * (distance + 1) <= dx * dx + dy * dy) ++distance;
  return distance;
}
// The pixel of a 16.16 value, a half rounding up, below 0 too.
long long RoundedPixel(long long fixed) {
  const long long shifted = fixed + Pixel / 2;
  return shifted / Pixel - (shifted % Pixel < 0 ? 1 : 0);
}

class FlightTraceTest : public SearchRound {
 protected:
  // Sky over earth from row `ground` down.
  void Flat(int width, int height, int ground) {
    Resize(width, height);
    Fill(0, ground, width, height - ground, Earth);
  }
  // The closest pass by the closed form of the flight, frame by frame until it leaves the map or
  // meets solid material (a flight that falls leaves in time).
  int ReferenceTrace(int x, int y, std::int32_t xdir, std::int32_t ydir, int tx, int ty) {
    int best = ReferenceDistance(x - tx, y - ty);
    const long long gravity = Land().Gravity;
    for (long long n = 0; n < 100000; ++n) {
      const long long px = RoundedPixel(x * 65536ll + n * xdir);
      const long long py = RoundedPixel(y * 65536ll + n * ydir + gravity * n * (n - 1) / 2);
      if (px < 0 || py < 0 || px >= Land().Width || py >= Land().Height) break;
      if (Land().GBackSolid(static_cast<int>(px), static_cast<int>(py))) break;
      best = std::min(best, ReferenceDistance(px - tx, py - ty));
    }
    return best;
  }
  // The first of the 101 columns back from the target, against the throw, from which the flight
  // passes the target by less than 3 pixels: on flat ground, its row above the ground `height` up.
  int ReferenceSpot(int tx, int ty, std::int32_t xdir, std::int32_t ydir, int groundRow, int height) {
    for (int k = 0; k <= 100; ++k) {
      const int column = xdir > 0 ? tx - k : tx + k;
      if (ReferenceTrace(column, groundRow - height, xdir, ydir, tx, ty) < 3) return column;
    }
    return -1;
  }
};

TEST_F(FlightTraceTest, TraceEndsInSolidOrOffTheMapAndRoundsHalvesUp) {
  Flat(100, 60, 50);
  Fill(30, 0, 1, 50, Earth);  // a wall
  const struct {
    int X, Y;
    std::int32_t XDir, YDir, Gravity;
    int Tx, Ty, Best;
    const char* What;
  } cases[] = {
      {10, 55, Pixel, -Pixel, 13107, 20, 20, 36, "starts inside the earth: the start distance"},
      {5, 20, -2 * Pixel, 0, 0, -20, 20, 21, "leaves the map after column 1"},
      {10, 20, Pixel, 0, 0, 40, 20, 11, "stops before the wall"},
      {10, 20, 0, 0, 0, 13, 24, 5, "hangs without speed or gravity"},
      {10, 20, 3 * Pixel / 2, 0, 0, 12, 20, 0, "10.5 + 1.5 rounds up to 12"},
      {10, 20, -3 * Pixel / 2, 0, 0, 8, 20, 1, "8.5 rounds up to 9, then 7"},
      {1, 20, -3 * Pixel / 2, 0, 0, -1, 20, 1, "-0.5 rounds up to column 0"},
      {1, 20, -7 * Pixel / 4, 0, 0, -1, 20, 2, "-0.75 rounds to -1, off the map"},
      {INT_MAX, INT_MAX, Pixel, 0, 13107, 0, 0, INT_MAX, "far off the map"},
      {INT_MIN, 20, Pixel, 0, 13107, 0, 20, INT_MAX, "far off the map"},
      {20, 20, INT_MAX, INT_MIN, INT_MAX, 20, 20, 0, "the first step leaves the map"},
  };
  for (const auto& c : cases) {
    Land().Gravity = c.Gravity;
    EXPECT_EQ(TraceFlight(Land(), c.X, c.Y, c.XDir, c.YDir, c.Tx, c.Ty), c.Best) << c.What;
  }
}

TEST_F(FlightTraceTest, TraceFollowsTheParabolaUnderGravity) {
  Flat(100, 60, 50);
  Fill(60, 20, 3, 30, Earth);  // a pillar
  const struct {
    int X, Y;
    std::int32_t XDir, YDir;
    int Tx, Ty;
  } cases[] = {
      {10, 45, 2 * Pixel, -3 * Pixel, 40, 30},       // up and over
      {10, 45, 2 * Pixel, -3 * Pixel, 55, 49},       // falling onto the ground
      {10, 45, 3 * Pixel, -2 * Pixel, 70, 10},       // into the pillar
      {90, 45, -5 * Pixel / 3, -4 * Pixel, 20, 40},  // to the left over the pillar
      {50, 10, Pixel / 7, 0, 99, 59},                // dropped
  };
  for (const std::int32_t gravity : {13107, 30000, 4321}) {
    Land().Gravity = gravity;
    for (const auto& c : cases)
      EXPECT_EQ(TraceFlight(Land(), c.X, c.Y, c.XDir, c.YDir, c.Tx, c.Ty),
                ReferenceTrace(c.X, c.Y, c.XDir, c.YDir, c.Tx, c.Ty))
          << "from " << c.X << "," << c.Y << " to " << c.Tx << "," << c.Ty << ", gravity " << gravity;
  }
}

TEST_F(FlightTraceTest, ThrowingSpotStandsBackAgainstTheThrowOnTheGround) {
  Flat(200, 150, 140);
  for (const std::int32_t xdir : {2 * Pixel, -2 * Pixel}) {
    const int expected = ReferenceSpot(100, 120, xdir, -2 * Pixel, 139, 10);
    ASSERT_NE(expected, -1);
    EXPECT_TRUE(xdir > 0 ? expected < 100 : expected > 100);
    int x = 0, y = 0;
    EXPECT_TRUE(FindThrowingPosition(Land(), 100, 120, xdir, -2 * Pixel, 10, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(expected, 139)) << "xdir " << xdir;
  }
}

// Without gravity a throw at 45° from (c, 129) passes (t, ty) by less than 3 pixels when c is 100 ± 4
// columns from t and ty = 25, so the nearest spot is the 101st column; one row lower it would be the
// 102nd.
TEST_F(FlightTraceTest, ThrowingSpotIsOneOfAtMost101ColumnsOnTheMapWithGround) {
  const struct {
    int Tx, Ty;
    std::int32_t XDir;
    int Shaft;  // a column without ground, or -1
    int X;      // -1: no spot
    const char* What;
  } cases[] = {
      {150, 25, Pixel, -1, 50, "the 101st column"},
      {50, 25, -Pixel, -1, 150, "the 101st column to the right"},
      {150, 24, Pixel, -1, -1, "the 102nd column is not searched"},
      {60, 25, Pixel, -1, -1, "the spot would be left of the map"},
      {150, 25, Pixel, 150, -1, "no ground below the target"},
      {150, 25, Pixel, 120, -1, "the ground breaks off on the way"},
      {INT_MAX, 25, Pixel, -1, -1, "a target far off the map"},
  };
  for (const auto& c : cases) {
    Flat(200, 150, 140);
    Land().Gravity = 0;
    if (c.Shaft >= 0) Fill(c.Shaft, 140, 1, 10, -1);
    int x = -7, y = -7;
    const bool found = FindThrowingPosition(Land(), c.Tx, c.Ty, c.XDir, -Pixel, 10, x, y);
    EXPECT_EQ(found, c.X != -1) << c.What;
    EXPECT_EQ(std::pair(x, y), found ? std::pair(c.X, 139) : std::pair(-7, -7)) << c.What;
  }
}

}  // namespace
}  // namespace objecttest
