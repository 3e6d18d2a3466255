// motion_reference_test.cpp -- the engine's mover set and extraction against the plain reference
// on random landscapes: after every frame the pixels, every slot, the counters and the random
// generator must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/landscape/landscape_fixture.h"
#include "tests/landscape/reference_motion.h"

namespace landtest {
namespace {

struct State {
  std::vector<std::uint8_t> Pixels;
  Q7Random Random;
  int Objects = 0, Loose = 0;

  static State Take() {
    return State{Game.Landscape.Surface.Pixels, Game.Generator, Game.Objects.Count(), Game.PXS.Active()};
  }
  void Restore() const {
    Game.Landscape.Surface.Pixels = Pixels;
    Game.Generator = Random;
    Game.Objects.Clear();
    Game.PXS.Clear();
  }
  bool operator==(const State& other) const {
    return Pixels == other.Pixels && Random.State == other.Random.State && Random.Count == other.Random.Count &&
           Random.Table3Index == other.Random.Table3Index && Random.Table100Index == other.Random.Table100Index &&
           Objects == other.Objects && Loose == other.Loose;
  }
};

// Hills of earth and rock with pockets of sand, water, lava, acid and coal, some of it behind
// tunnel; `movers` movers on random material pixels.
void RandomWorld(std::uint32_t seed, int movers) {
  LocalRandom random(seed);
  MakeLandscape(160, 120);
  Q7Landscape& land = Game.Landscape;
  land.LeftOpen = random.Next(2) ? 60 : 0;
  land.RightOpen = random.Next(2) ? 120 : 0;
  land.TopOpen = random.Next(2);
  land.BottomOpen = random.Next(2);
  const int pockets[] = {Sand, Water, Lava, Acid, Coal, Sand, Water};
  for (int x = 0; x < 160; ++x) {
    const int ground = 30 + random.Next(10) + (x / 20 % 2) * 15;
    for (int y = ground; y < 120; ++y) land.SetPix(x, y, Pix(y > 90 ? Rock : Earth, random.Next(3), random.Next(4) == 0));
  }
  for (int pocket = 0; pocket < 40; ++pocket) {
    const int material = pockets[random.Next(7)];
    const int cx = random.Next(160), cy = 10 + random.Next(105), r = 2 + random.Next(9);
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) land.SetPix(x, y, Pix(material, random.Next(3), random.Next(3) == 0));
  }
  // Holes so that things fall.
  for (int hole = 0; hole < 15; ++hole) land.DigFreeRect(random.Next(160), random.Next(120), 1 + random.Next(12), 1 + random.Next(12));
  Game.MassMovers.Clear();
  Game.Objects.Clear();
  Game.PXS.Clear();
  for (int tries = 0; Game.MassMovers.Active() < movers && tries < 100000; ++tries)
    Game.MassMovers.Create(random.Next(160), random.Next(120));
}

// A lake `depth` rows deep in a rock basin pouring through slits into a cavern, with movers on
// the water over the slits and on the lake's surface: waterfalls whose movers climb the same deep
// columns and the same steps many times a frame, the climbs the engine remembers within a frame.
void DeepLake(std::uint32_t seed, int depth, bool openBottom) {
  LocalRandom random(seed);
  const int width = 200, floor = 20 + depth, height = floor + 60;
  MakeLandscape(width, height);
  Q7Landscape& land = Game.Landscape;
  land.BottomOpen = openBottom;
  for (int y = 10; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool lake = x >= 10 && x < width - 10 && y >= 20 && y < floor;
      const bool cavern = y >= floor + 5 && y < height - 5 && x >= 5 && x < width - 5;
      land.SetPix(x, y, lake ? Pix(Water, random.Next(3)) : cavern ? Pix(Tunnel, 1, true) : Pix(Rock, random.Next(3)));
    }
  // Slits of random width through the floor, a heap of sand in the cavern, and open gaps in the
  // cavern's floor where the bottom is open.
  for (int slit = 0; slit < 4; ++slit) {
    const int x = 20 + slit * 45 + random.Next(20), w = 1 + random.Next(4);
    for (int y = floor; y < floor + 5; ++y)
      for (int i = 0; i < w; ++i) land.ClearPix(x + i, y);
  }
  for (int row = 0; row < 12; ++row)
    for (int x = 100 - row; x < 100 + row; ++x) land.SetPix(x, height - 17 + row, Pix(Sand, random.Next(3), true));
  for (int gap = 0; gap < 3; ++gap)
    land.DigFreeRect(30 + gap * 60 + random.Next(10), height - 5, 3 + random.Next(6), 5);
  Game.MassMovers.Clear();
  Game.Objects.Clear();
  Game.PXS.Clear();
  for (int x = 10; x < width - 10; ++x) {
    Game.MassMovers.Create(x, floor - 1);
    if (random.Next(4) == 0) Game.MassMovers.Create(x, 20);
  }
  for (int heap = 0; heap < 12; ++heap) Game.MassMovers.Create(100 - heap, height - 17 + heap);
}

// The water pixels of a state from a row down.
int WaterFrom(const State& state, int row) {
  const std::size_t width = static_cast<std::size_t>(Game.Landscape.Width);
  return static_cast<int>(
      std::count_if(state.Pixels.begin() + static_cast<std::ptrdiff_t>(width * row), state.Pixels.end(),
                    [](std::uint8_t pixel) { return Game.Materials.PixelMaterial(pixel) == Water; }));
}

// Runs the engine's movers and then the reference from the same start; every frame must match.
// `start` and `end` are the states before the first frame and after the last (ASSERT needs void).
void ExpectSameAsReference(int frames, State& start, State& end) {
  start = State::Take();
  ReferenceMovers reference;
  reference.CopyFrom(Game.MassMovers);

  std::vector<State> engine;
  std::vector<ReferenceMovers> engineSlots(1);
  for (int frame = 0; frame < frames; ++frame) {
    Game.MassMovers.Execute();
    engine.push_back(State::Take());
    if (frame == frames - 1) engineSlots[0].CopyFrom(Game.MassMovers);
  }
  start.Restore();
  for (int frame = 0; frame < frames; ++frame) {
    reference.Frame();
    ASSERT_TRUE(State::Take() == engine[static_cast<std::size_t>(frame)]) << "frame " << frame;
  }
  EXPECT_EQ(reference.CreatePosition, engineSlots[0].CreatePosition);
  EXPECT_EQ(reference.Count, engineSlots[0].Count);
  for (int slot = 0; slot < MassMoverCapacity; ++slot) {
    const Q7MassMover& a = reference.Set[static_cast<std::size_t>(slot)];
    const Q7MassMover& b = engineSlots[0].Set[static_cast<std::size_t>(slot)];
    ASSERT_EQ(a.Material, b.Material) << "slot " << slot;
    if (a.Material >= 0) {
      ASSERT_TRUE(a.X == b.X && a.Y == b.Y) << "slot " << slot;
    }
  }
  end = engine.back();
}

TEST_F(LandscapeTest, FastMoversMatchThePlainReference) {
  AddDefinition("FLAM");
  const struct {
    std::uint32_t Seed;
    int Movers;
  } cases[] = {{1, 300}, {2, 2000}, {3, 6000}, {4, MassMoverCapacity}, {5, 1000}, {6, MassMoverCapacity}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Seed);
    RandomWorld(c.Seed, c.Movers);
    State start, end;
    ExpectSameAsReference(40, start, end);
    EXPECT_GT(end.Random.Count, start.Random.Count);  // the frames did something
  }
}

TEST_F(LandscapeTest, WaterfallsOfDeepLakesMatchThePlainReference) {
  const struct {
    std::uint32_t Seed;
    int Depth;
    bool OpenBottom;
  } cases[] = {{11, 40, false}, {12, 150, true}, {13, 300, true}, {14, 90, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Seed);
    DeepLake(c.Seed, c.Depth, c.OpenBottom);
    State start, end;
    ExpectSameAsReference(120, start, end);
    // The water poured: the cavern under the lake's floor holds some (or it left the map).
    EXPECT_GT(WaterFrom(end, c.Depth + 25), 1000) << WaterFrom(start, 0) - WaterFrom(end, 0);
  }
}

}  // namespace
}  // namespace landtest
