// jump_test.cpp -- the jump command (its speeds, a dive when the way down ends in deep liquid) and
// the path it traces, against a plain tracer of the path written here, and on landscapes and speeds
// where a path never comes down.
#include <limits>
#include <random>

#include "engine/landscape/landscape.h"
#include "engine/objects/standard_actions.h"
#include "tests/objects/action_fixture.h"

namespace objecttest {
namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

int Rounded(std::int64_t fixed) { return static_cast<int>((fixed + 0x8000) >> 16); }

// The path step by step as the rules say it, without any bound of its own: 1 when it ends in
// liquid, 0 when it ends otherwise, -1 when it has not ended after `steps`.
int TracePath(const Q7Landscape& land, std::int64_t fx, std::int64_t fy, std::int64_t vx, std::int64_t vy, int steps) {
  int x = Rounded(fx), y = Rounded(fy);
  for (int step = 0; step < steps; ++step) {
    fx += vx;
    const int nx = Rounded(fx);
    if (nx < 0 || nx > land.Width) return 0;
    fy += vy;
    const int ny = Rounded(fy);
    if (ny >= land.Height) return 0;
    while (x != nx || y != ny) {
      if (x != nx) x += nx > x ? 1 : -1;
      if (y != ny) y += ny > y ? 1 : -1;
      if (land.GetDensity(x, y) >= 25) return land.GBackLiquid(x, y) && land.GBackLiquid(x, y + 10);
    }
    vy += land.Gravity;
  }
  return -1;
}

class Jumps : public ActionRound {
 protected:
  void SetUp() override {
    ActionRound::SetUp();
    DefineCreature("JUMP", StandardActions(), "Hop:\n  return(Jump());\n");
    Fill(20, EarthTop - 5, 20, 5, Water);  // a puddle too shallow to dive into
    Fill(60, 30, 20, 10, Earth);           // a block in the air
  }
};

TEST_F(Jumps, ThePathEndsWhereAPlainTraceOfItEnds) {
  Q7Object& object = Place("JUMP", 100, 40);
  std::mt19937 random(20240611);
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  const std::int32_t gravities[] = {DefaultGravity, DefaultGravity / 4, 2 * DefaultGravity, -DefaultGravity / 2};
  int liquid = 0, compared = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    Round->Landscape.TopOpen = trial % 2;
    Round->Landscape.Gravity = gravities[trial % 4];
    object.FixX = between(0, LandWidth * One);
    object.FixY = between(-20 * One, LandHeight * One);
    const std::int32_t xdir = between(-6 * One, 6 * One), ydir = between(-9 * One, 9 * One);
    const int expected = TracePath(Round->Landscape, object.FixX, object.FixY, xdir, ydir, 100000);
    if (expected < 0) continue;
    ++compared;
    liquid += expected;
    ASSERT_EQ(JumpEndsInLiquid(Parts(), object, xdir, ydir), expected == 1)
        << "from " << object.FixX << "," << object.FixY << " speed " << xdir << "," << ydir << " gravity "
        << Round->Landscape.Gravity << " top open " << Round->Landscape.TopOpen;
  }
  EXPECT_GT(compared, 3000);
  EXPECT_GT(liquid, 100);  // the pond is met often enough to count
}

// Paths that never come down, or leave in one step, end all the same (and not in liquid).
TEST_F(Jumps, ThePathEndsAlsoWithoutGravityAndAtHugeSpeeds) {
  Q7Object& object = Place("JUMP", 170, 40);
  const struct {
    int TopOpen;
    std::int32_t Gravity, XDir, YDir;
  } cases[] = {
      {0, 0, 0, 0},
      {1, 0, 0, 0},
      {1, 0, 0, -One},
      {0, 0, 0, -One},
      {1, -DefaultGravity, 0, 0},
      {0, -DefaultGravity, One, 0},
      {1, 1, 0, -One},
      {1, Max, 0, 0},
      {1, Min, 0, 0},
      {0, Min, 0, 0},
      {1, 0, Max, 0},
      {1, 0, Min, 0},
      {1, 0, 0, Min},
      {0, 0, 0, Min},
      {1, 0, 0, Max},
      {1, Min, Max, Min},
      {1, Max, Min, Max},
      {1, -1, 0, -One},
      {1, DefaultGravity, 0, Min},
  };
  for (const auto& test : cases) {
    Round->Landscape.TopOpen = test.TopOpen;
    Round->Landscape.Gravity = test.Gravity;
    object.FixX = 170 * One;
    object.FixY = 40 * One;
    const bool liquid = JumpEndsInLiquid(Parts(), object, test.XDir, test.YDir);
    if (test.Gravity <= 0 || test.XDir != 0) {
      EXPECT_FALSE(liquid) << test.TopOpen << " " << test.Gravity << " " << test.XDir << " " << test.YDir;
    }
  }
  // Right above the pond a drop ends in it.
  Round->Landscape.TopOpen = 0;
  Round->Landscape.Gravity = DefaultGravity;
  EXPECT_TRUE(JumpEndsInLiquid(Parts(), object, 0, 0));
}

TEST_F(Jumps, TheJumpCommandJumpsAtWalkingSpeedAndDivesIntoDeepLiquid) {
  const std::int32_t walk = 91750, up = -262144;  // 50000 × 0.000028 and −40000 × 0.0001
  const struct {
    int X, Y, ComDir, Dir;
    std::int32_t XDir;
    const char* Action;
  } cases[] = {
      {20, 50, COMD_Right, DIR_Left, walk, "Jump"},   {20, 50, COMD_Left, DIR_Right, -walk, "Jump"},
      {20, 50, COMD_None, DIR_Right, walk, "Jump"},   {20, 50, COMD_None, DIR_Left, -walk, "Jump"},
      {10, 50, COMD_Up, DIR_Right, 0, "Jump"},        {10, 50, COMD_DownLeft, DIR_Left, 0, "Jump"},
      {120, 50, COMD_Right, DIR_Right, walk, "Dive"},  // into the pond
      {30, 50, COMD_Up, DIR_Right, 0, "Jump"},         // straight down into the shallow puddle
  };
  for (const auto& test : cases) {
    Q7Object& object = PlaceActing("JUMP", test.X, test.Y, "Walk", test.Dir, test.ComDir);
    object.XDir = object.YDir = 0;
    EXPECT_EQ(CallIn(object, "Hop"), 1);
    EXPECT_EQ(ActionOf(object), test.Action) << test.X << " " << test.ComDir;
    EXPECT_EQ(object.XDir, test.XDir) << test.ComDir << " " << test.Dir;
    EXPECT_EQ(object.YDir, up);
    EXPECT_EQ(object.Mobile, 1);
    Round->Objects.Remove(object);
  }
}

}  // namespace
}  // namespace objecttest
