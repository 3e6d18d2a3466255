// map_creator_test.cpp -- generated maps: the flat default, liquid levels, texture names, blobs
// only in earth, the player extension, and a pinned digest per seed so that any change to the
// arithmetic or the order of random draws shows.
#include "engine/landscape/map_creator.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/core/digest_writer.h"
#include "common/core/random.h"
#include "common/scenario/scenario_core.h"
#include "engine/landscape/texture_map.h"

namespace {

// Shared by every test here. MakeMap reseeds it before each map, so each map depends only on its
// seed, and PinnedDigestPerSeed can read the number of draws the creator made from it.
Q7Random Generator;

// The texture map is passed by reference because the creator registers texture names in it while
// building the map; the tests then look those names up to learn which index each pixel should
// hold.
Q7Map MakeMap(const Q7ScenarioCore& scenario, Q7TextureMap& textures, int players, std::uint32_t seed) {
  Generator.InitRandom(seed);
  return Q7MapCreator(Generator).Create(scenario, textures, players);
}

TEST(MapCreator, DefaultsGiveAFlatSurfaceAtRow25WithEarthBelow) {
  Q7ScenarioCore scenario;
  Q7TextureMap textures;
  const Q7Map map = MakeMap(scenario, textures, 1, 0);
  ASSERT_EQ(map.Width, 100);
  ASSERT_EQ(map.Height, 50);
  // The expected ground value is the texture's index plus MapTunnelBit, so a wrong index or a
  // missing bit both fail the loop below.
  const int earth = textures.GetIndex("Earth-Smooth") + MapTunnelBit;
  for (int x = 0; x < map.Width; ++x)
    for (int y = 0; y < map.Height; ++y) ASSERT_EQ(map.At(x, y), y < 25 ? 0 : earth) << x << "," << y;
}

TEST(MapCreator, LiquidLevelsAndTextureNames) {
  Q7ScenarioCore scenario;
  // With the level at 100 the test expects water in every row above the surface at 25, so the
  // liquid fills all of the sky.
  scenario.Landscape.LiquidLevel.Std = 100;
  std::strcpy(scenario.Landscape.Liquid, "Water");
  scenario.Landscape.Layers.Set("Gold", 50);
  scenario.Landscape.Layers.Set("Rock-Cracks", 50);
  Q7TextureMap textures;
  const Q7Map full = MakeMap(scenario, textures, 1, 3);
  const int water = textures.GetIndex("Water-Smooth");
  ASSERT_GT(water, 0);
  // A plain material name such as Gold is registered with "-Rough" appended. A name that already
  // carries a texture part, such as Rock-Cracks, is registered as it stands.
  EXPECT_GT(textures.GetIndex("Gold-Rough"), 0);
  EXPECT_GT(textures.GetIndex("Rock-Cracks"), 0);
  EXPECT_EQ(textures.GetIndex("Rock-Cracks-Rough"), 0);
  const int earth = textures.GetIndex("Earth-Smooth") + MapTunnelBit;
  for (int x = 0; x < full.Width; ++x)
    for (int y = 0; y < full.Height; ++y) {
      // Liquid took every sky pixel; blobs replaced only earth, never liquid.
      if (y < 25) ASSERT_EQ(full.At(x, y), water) << x << "," << y;
      else ASSERT_NE(full.At(x, y), water) << x << "," << y;
      // Liquid replaced every zero (sky) pixel, so no zero pixel remains anywhere.
      ASSERT_NE(full.At(x, y), 0);
    }
  bool anyBlob = false;
  // Any pixel that has the tunnel bit but differs from plain earth must come from a layer blob.
  for (const std::uint8_t pixel : full.Pixels) anyBlob = anyBlob || (pixel >= MapTunnelBit && pixel != earth);
  EXPECT_TRUE(anyBlob);

  scenario.Landscape.LiquidLevel.Std = 0;
  scenario.Landscape.Layers.Clear();
  // A fresh map keeps the texture indices registered for the first map out of this run.
  Q7TextureMap fresh;
  const Q7Map dry = MakeMap(scenario, fresh, 1, 3);
  for (int x = 0; x < dry.Width; ++x) EXPECT_EQ(dry.At(x, 0), 0);
}

TEST(MapCreator, FivePlayersCountAsFour) {
  Q7ScenarioCore scenario;
  scenario.Landscape.MapPlayerExtend = 1;
  scenario.Landscape.MapWidth = MakeRanged(60, 0, 40, 250);
  Q7TextureMap textures;
  // With MapPlayerExtend the width is multiplied by the player count: 60 × 4 = 240. Five players
  // give the same width as four.
  EXPECT_EQ(MakeMap(scenario, textures, 5, 0).Width, 240);
  EXPECT_EQ(MakeMap(scenario, textures, 4, 0).Width, 240);
  scenario.Landscape.MapWidth.Std = 100;
  EXPECT_EQ(MakeMap(scenario, textures, 5, 0).Width, 250);  // limited by the range's maximum
}

// Maps are part of what network machines must agree on: these digests may change only on purpose.
TEST(MapCreator, PinnedDigestPerSeed) {
  Q7ScenarioCore scenario;
  scenario.Landscape.Amplitude = MakeRanged(40, 10, 0, 100);
  scenario.Landscape.Phase = MakeRanged(30, 20, 0, 100);
  scenario.Landscape.Period = MakeRanged(20, 5, 0, 100);
  scenario.Landscape.Random = MakeRanged(30, 10, 0, 100);
  scenario.Landscape.LiquidLevel = MakeRanged(35, 0, 0, 100);
  scenario.Landscape.MapWidth = MakeRanged(140, 0, 64, 250);
  scenario.Landscape.MapHeight = MakeRanged(70, 0, 40, 250);
  scenario.Landscape.Layers.Set("Rock", 20);
  scenario.Landscape.Layers.Set("Gold", 6);
  scenario.Landscape.Layers.Set("Coal", 8);
  // Each digest also covers the width, the height and the generator's count of draws, so a change
  // in how many numbers are drawn shows even when the pixels stay the same.
  const std::pair<std::uint32_t, const char*> expected[] = {
      {0, "e3ae04afe72458a2"}, {1, "f277fad245d02f6f"}, {12345, "f09a3f62df8aa1c0"}};
  for (const auto& [seed, digestText] : expected) {
    Q7TextureMap textures;
    const Q7Map map = MakeMap(scenario, textures, 2, seed);
    DigestWriter digest;
    digest.Add(map.Width);
    digest.Add(map.Height);
    digest.AddAll(map.Pixels);
    digest.Add(Generator.RandomCount());
    EXPECT_EQ(DigestText(digest.Value()), digestText) << "seed " << seed;
  }
}

}  // namespace
