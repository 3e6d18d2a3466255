// motion_test.cpp -- material on the move: mass movers sliding, flowing, corroding and reacting,
// the conversion scan, loose pixels falling, drifting and settling, and the files both are saved
// in (read back, refused when malformed, written the same twice).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/core/little_endian.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "tests/landscape/landscape_fixture.h"
#include "tests/support/temp_folder.h"

namespace landtest {
namespace {

class MotionTest : public LandscapeTest {
 protected:
  void SetUp() override {
    LandscapeTest::SetUp();
    Game.Landscape.TopOpen = 1;
  }
  // Every fast −1 … 1 draw gives `value` (the shade offset, and whether a new mover runs at once).
  static void FixFastRandom(int value) {
    for (std::int32_t& entry : Game.Generator.Table3) entry = value;
  }
  Q7Landscape& Land() { return Game.Landscape; }
};

TEST_F(MotionTest, SandStepsSidewaysThenDown) {
  FixFastRandom(1);
  FillBelow(50, Pix(Rock));
  Land().SetPix(50, 49, Pix(Rock));
  Land().SetPix(50, 48, Pix(Sand));
  ASSERT_TRUE(Game.MassMovers.Create(50, 48));
  Game.MassMovers.Execute();
  // Pass one moved it beside the rock, pass two down into the gap.
  EXPECT_EQ(Land().GetMat(50, 48), -1);
  EXPECT_EQ(Land().GetMat(49, 48), -1);
  EXPECT_EQ(Land().GetPix(49, 49), Pix(Sand, 2));
  EXPECT_EQ(Game.MassMovers.Count, 3);
  // Resting on the floor now: its movers free themselves.
  Game.MassMovers.Execute();
  Game.MassMovers.Execute();
  EXPECT_EQ(Game.MassMovers.Active(), 0);
  EXPECT_EQ(Land().GetMat(49, 49), Sand);
}

TEST_F(MotionTest, WaterDrainsThroughAHole) {
  FillBelow(60, Pix(Rock));
  Land().DrawMaterialRect(Water, 20, 40, 40, 20);  // a pool on the rock, walls of rock at its sides
  Land().DrawMaterialRect(Rock, 19, 30, 1, 30);
  Land().DrawMaterialRect(Rock, 60, 30, 1, 30);
  for (int y = 60; y < 80; ++y) Land().ClearPix(40, y);  // a drain into a chamber below
  for (int y = 80; y < 95; ++y)
    for (int x = 20; x < 80; ++x) Land().ClearPix(x, y);
  Land().CheckInstability(40, 59);
  for (int frame = 0; frame < 2000; ++frame) Game.MassMovers.Execute();
  int above = 0, below = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (Land().GetMat(x, y) == Water) (y < 60 ? above : below) += 1;
  EXPECT_EQ(above + below, 800);  // nothing lost
  // Movers stop where they find no way down at the moment they look, so a little of the pool's
  // last row may stay behind while the drain is full; everything above it went.
  EXPECT_LT(above, 40);
  for (int y = 40; y < 59; ++y)
    for (int x = 20; x < 60; ++x) ASSERT_NE(Land().GetMat(x, y), Water) << x << "," << y;
  // The chamber's floor is covered.
  for (int x = 20; x < 80; ++x) EXPECT_EQ(Land().GetMat(x, 94), Water) << x;
}

TEST_F(MotionTest, MoversOfDugPixelsAndAFullSet) {
  FillBelow(50, Pix(Sand));
  ASSERT_TRUE(Game.MassMovers.Create(10, 60));
  Land().ClearPix(10, 60);
  Game.MassMovers.Execute();
  EXPECT_EQ(Game.MassMovers.Active(), 0);
  EXPECT_FALSE(Game.MassMovers.Create(10, 40));  // sky
  EXPECT_FALSE(Game.MassMovers.Create(-1, 60));
  for (int i = 0; i < MassMoverCapacity; ++i) ASSERT_TRUE(Game.MassMovers.Create(i % 100, 61 + i / 300));
  Land().DigFree(50, 90, 3, false);  // its neighbours ask for movers: none free, nothing breaks
  EXPECT_EQ(Game.MassMovers.Active(), MassMoverCapacity);
  EXPECT_FALSE(Game.MassMovers.Create(50, 60));
}

// How often the log holds a text.
int LogCount(const std::string& text) {
  int count = 0;
  for (std::size_t at = LogBufferText().find(text); at != std::string::npos; at = LogBufferText().find(text, at + 1))
    ++count;
  return count;
}

// A full mover set or loose pixel system says so once a round, however often it refuses; the next
// round says it again.
TEST_F(MotionTest, FullSetsSayTheirLimitOncePerRound) {
  const std::string movers = "Material motion: all 10000 movers in use; further motion waits";
  const std::string loose = "Loose pixels: all 10000 in use; further loose material is lost";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    FillBelow(50, Pix(Sand));
    Game.MassMovers.Clear();
    Game.PXS.Clear();
    ClearLog();
    for (int i = 0; i < MassMoverCapacity; ++i) ASSERT_TRUE(Game.MassMovers.Create(i % 100, 61 + i / 300));
    for (int i = 0; i < PXSChunkSize * PXSChunkCount; ++i) ASSERT_TRUE(Game.PXS.Create(Sand, 10, 10, 0, 0));
    EXPECT_EQ(LogCount(movers) + LogCount(loose), 0);  // full, but nothing refused yet
    Land().DigFree(50, 20, 3, false);
    Land().ShakeFree(50, 70, 3);  // movers and loose pixels asked for, none to have
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(Game.MassMovers.Create(5, 60));
      EXPECT_FALSE(Game.PXS.Create(Sand, 10, 10, 0, 0));
    }
    EXPECT_EQ(LogCount(movers), 1);
    EXPECT_EQ(LogCount(loose), 1);
  }
}

TEST_F(MotionTest, AcidEatsOnlyWhatCorrodesAndLavaQuenchesWater) {
  // Acid in a pit of earth (Corrode 0): it stays and eats nothing.
  FillBelow(50, Pix(Earth));
  Land().SetPix(20, 55, Pix(Acid));
  for (int frame = 0; frame < 50; ++frame) {
    Game.MassMovers.Create(20, 55);
    Game.MassMovers.Execute();
  }
  EXPECT_EQ(Land().GetMat(20, 55), Acid);
  EXPECT_EQ(Land().CountSolid(0, 0, 100, 100), 50 * 100 - 1);
  // Over sand (Corrode 100) it eats its way down: one grain and the acid pixel per bite.
  Land().SetPix(20, 56, Pix(Sand));
  Game.MassMovers.Create(20, 55);
  Game.MassMovers.Execute();
  EXPECT_EQ(Land().GetMat(20, 56), -1);
  EXPECT_EQ(Land().GetMat(20, 55), -1);

  // Lava beside water it cannot flow into (the water sits on rock): one pixel of each goes.
  Land().SetPix(60, 55, Pix(Lava));
  Land().SetPix(61, 55, Pix(Water));
  Game.MassMovers.Create(60, 55);
  Game.MassMovers.Execute();
  EXPECT_EQ(Land().GetMat(60, 55), -1);
  EXPECT_EQ(Land().GetMat(61, 55), -1);
}

TEST_F(MotionTest, ScanCountsMaterialsAndConvertsByTemperature) {
  Land().ScanSpeed = 1;
  FillBelow(90, Pix(Earth));
  Land().DrawMaterialRect(Water, 0, 80, 100, 10);  // ten rows of water in every column
  Game.Weather.Temperature = -20;
  Land().Execute();
  int ice = 0;
  for (int y = 0; y < 100; ++y) ice += Land().GetMat(0, y) == Ice;
  EXPECT_EQ(ice, 2);  // TempConvStrength 2 per column and pass
  EXPECT_EQ(Land().ScanX, 1);
  EXPECT_FALSE(Land().ScanComplete);
  for (int column = 1; column < 100; ++column) Land().Execute();
  EXPECT_TRUE(Land().ScanComplete);
  EXPECT_EQ(Land().ScanX, 0);
  EXPECT_EQ(Land().PixelCount(Earth), 1000);
  EXPECT_EQ(Land().PixelCount(Water) + Land().PixelCount(Ice), 1000);
  EXPECT_EQ(Land().PixelCount(Ice), 0);  // counted before converting
}

TEST_F(MotionTest, LoosePixelsFallAboveTheTopAndDieOutside) {
  ASSERT_TRUE(Game.PXS.Create(Sand, 30.5, -5, 0, 0));
  ASSERT_TRUE(Game.PXS.Create(Sand, 60.5, -11, 0, 0));
  Game.PXS.Execute();
  EXPECT_EQ(Game.PXS.Count, 2);
  EXPECT_EQ(Game.PXS.Active(), 1);
  FillBelow(90, Pix(Earth));
  for (int frame = 0; frame < 200; ++frame) Game.PXS.Execute();
  EXPECT_EQ(Game.PXS.Active(), 0);
  EXPECT_EQ(Land().GetMat(30, 89), Sand);
  // The 10001st pixel fails without harm (the log says so, see below); a wrong material too.
  for (int i = 0; i < PXSChunkSize * PXSChunkCount; ++i) ASSERT_TRUE(Game.PXS.Create(Sand, 10, 10, 0, 0));
  EXPECT_FALSE(Game.PXS.Create(Sand, 10, 10, 0, 0));
  EXPECT_FALSE(Game.PXS.Create(42, 10, 10, 0, 0));
}

TEST_F(MotionTest, WaterAndLavaQuenchEachOther) {
  for (const auto& [pixel, flying] : {std::pair{Lava, Water}, std::pair{Water, Lava}}) {
    SCOPED_TRACE(flying);
    Land().SetPix(40, 40, Pix(pixel));
    ASSERT_TRUE(Game.PXS.Create(flying, 40.2, 40.7, 0, 1));
    Game.PXS.Execute();
    EXPECT_EQ(Land().GetMat(40, 40), -1);
    EXPECT_EQ(Game.PXS.Active(), 0);
  }
}

TEST_F(MotionTest, WindDriftsLoosePixelsAndLiftsSnow) {
  Game.Weather.SetWind(100);
  // Ice may not fly at all: only the wind moves it, level.
  ASSERT_TRUE(Game.PXS.Create(Ice, 10, 20, 0, 0));
  for (int frame = 0; frame < 10; ++frame) Game.PXS.Execute();
  const Q7PXS& ice = (*Game.PXS.Chunks[0])[0];
  EXPECT_DOUBLE_EQ(ice.Y, 20);
  EXPECT_NEAR(ice.X, 10 + 10 * 100 * 20 * 0.0005, 1e-9);
  // Snow (drift 60) now and then rises against gravity.
  ASSERT_TRUE(Game.PXS.Create(Snow, 50, 80, 0, 0));
  const Q7PXS& snow = (*Game.PXS.Chunks[0])[1];
  bool rose = false;
  for (int frame = 0; frame < 20 && snow.Material == Snow; ++frame) {
    const double before = snow.Y;
    Game.PXS.Execute();
    rose = rose || snow.Y < before;
  }
  EXPECT_TRUE(rose);
}

class MotionFiles : public MotionTest {
 protected:
  std::string Entry(const char* name) const { return (Temp.Path() / name).string(); }
  std::vector<char> Read(const char* name) const {
    std::ifstream in(Entry(name), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const char* name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(Entry(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
  }
  bool Save() {
    Q7Group group;
    return group.Open(Temp.Path().string()) && Game.MassMovers.Save(group) && Game.PXS.Save(group) && group.Close();
  }
  bool LoadMovers() {
    Q7Group group;
    return group.Open(Temp.Path().string()) && Game.MassMovers.Load(group);
  }
  bool LoadPixels() {
    Q7Group group;
    return group.Open(Temp.Path().string()) && Game.PXS.Load(group);
  }
  TempFolder Temp;
};

TEST_F(MotionFiles, RoundTripTheSameBytesTwiceAndNothingLeftWhenEmpty) {
  FillBelow(50, Pix(Sand));
  for (int x = 0; x < 5; ++x) ASSERT_TRUE(Game.MassMovers.Create(10 + x, 60));
  Game.MassMovers.Free(1);  // a gap: saved compacted
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Game.PXS.Create(Water, 5.25 + i, 7.5, -0.5, 1e-3));
  ASSERT_TRUE(Save());
  const auto movers = Read("MassMover.q7b"), pixels = Read("PXS.q7b");
  EXPECT_EQ(movers.size(), 4u * 12);
  EXPECT_EQ(pixels.size(), 20000u);
  ASSERT_TRUE(Save());
  EXPECT_EQ(Read("MassMover.q7b"), movers);
  EXPECT_EQ(Read("PXS.q7b"), pixels);
  EXPECT_EQ(pixels[4] | pixels[5] | pixels[6] | pixels[7], 0);  // reserved bytes

  Game.MassMovers.Clear();
  Game.PXS.Clear();
  ASSERT_TRUE(LoadMovers());
  ASSERT_TRUE(LoadPixels());
  EXPECT_EQ(Game.MassMovers.Active(), 4);
  EXPECT_EQ(Game.MassMovers.Slot(1).X, 12);
  EXPECT_EQ(Game.PXS.Active(), 3);
  EXPECT_DOUBLE_EQ((*Game.PXS.Chunks[0])[2].X, 7.25);
  EXPECT_DOUBLE_EQ((*Game.PXS.Chunks[0])[2].YDir, 1e-3);

  Game.MassMovers.Clear();
  Game.PXS.Clear();
  ASSERT_TRUE(Save());
  EXPECT_FALSE(std::filesystem::exists(Entry("MassMover.q7b")));
  EXPECT_FALSE(std::filesystem::exists(Entry("PXS.q7b")));
}

TEST_F(MotionFiles, MalformedFilesAreRefusedAndBadRecordsDropped) {
  // Movers: sizes that are not whole records or too many; records off the map or of no material.
  for (const std::size_t size : {std::size_t{13}, std::size_t{12 * 10001}}) {
    Write("MassMover.q7b", std::vector<std::uint8_t>(size, 0));
    EXPECT_FALSE(LoadMovers()) << size;
  }
  std::vector<std::uint8_t> records(12 * 4, 0);
  const int fields[4][3] = {{Sand, 1, 2}, {Sand, 100, 2}, {42, 3, 3}, {-7, 3, 3}};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 3; ++f) WriteLE32(&records[static_cast<std::size_t>(12 * r + 4 * f)], static_cast<std::uint32_t>(fields[r][f]));
  Write("MassMover.q7b", records);
  ASSERT_TRUE(LoadMovers());
  EXPECT_EQ(Game.MassMovers.Active(), 1);

  // Loose pixels: whole chunks only, at most twenty; positions and speeds must be numbers.
  for (const std::size_t size : {std::size_t{40}, std::size_t{20000 * 21}}) {
    Write("PXS.q7b", std::vector<std::uint8_t>(size, 0));
    EXPECT_FALSE(LoadPixels()) << size;
  }
  std::vector<std::uint8_t> chunk(20000, 0xFF);  // every record free (material −1)
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 3.0};
  for (int r = 0; r < 3; ++r) {
    std::uint8_t* record = &chunk[static_cast<std::size_t>(40 * r)];
    WriteLE32(record, Water);
    for (int f = 0; f < 4; ++f) {
      const double value = f == r % 4 ? values[r] : 1.0;
      std::memcpy(record + 8 + 8 * f, &value, 8);
    }
  }
  Write("PXS.q7b", chunk);
  ASSERT_TRUE(LoadPixels());
  EXPECT_EQ(Game.PXS.Active(), 1);
}

}  // namespace
}  // namespace landtest
