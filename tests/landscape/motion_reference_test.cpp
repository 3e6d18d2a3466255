// motion_reference_test.cpp -- the engine's mover set and extraction against the plain reference
// on random landscapes: after every frame the pixels, every slot, the counters and the random
// generator must be the same.
#include <gtest/gtest.h>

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

TEST_F(LandscapeTest, FastMoversMatchThePlainReference) {
  AddDefinition("FLAM");
  const struct {
    std::uint32_t Seed;
    int Movers;
  } cases[] = {{1, 300}, {2, 2000}, {3, 6000}, {4, MassMoverCapacity}, {5, 1000}, {6, MassMoverCapacity}};
  constexpr int Frames = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Seed);
    RandomWorld(c.Seed, c.Movers);
    const State start = State::Take();

    ReferenceMovers reference;
    reference.CopyFrom(Game.MassMovers);

    std::vector<State> engine;
    std::vector<ReferenceMovers> engineSlots(1);
    for (int frame = 0; frame < Frames; ++frame) {
      Game.MassMovers.Execute();
      engine.push_back(State::Take());
      if (frame == Frames - 1) engineSlots[0].CopyFrom(Game.MassMovers);
    }
    start.Restore();
    for (int frame = 0; frame < Frames; ++frame) {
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
    EXPECT_GT(engine.back().Random.Count, start.Random.Count);  // the frames did something
  }
}

}  // namespace
}  // namespace landtest
