// landscape_test.cpp -- the landscape's pixels and material operations: zoomed sizes and the
// exact sequence of random draws while zooming, the borders, clearing, digging, blasting,
// extracting, inserting, building basements, and the size and radius limits.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/core/digest_writer.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "tests/landscape/landscape_fixture.h"
#include "tests/support/bitmap_bytes.h"
#include "tests/support/temp_folder.h"

namespace landtest {
namespace {

class LandscapeInit : public LandscapeTest {
 protected:
  // A scenario folder whose "Landscape.bmp" is a static map: `value(x, y)` per map pixel.
  bool InitFromMap(int width, int height, int zoom, std::uint8_t (*value)(int, int)) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = value(x, y);
    WriteBytes("Landscape.bmp", HandBitmap8(width, height, pixels, [](int i) { return static_cast<std::uint32_t>(i); }));
    Game.Scenario.Landscape.MapZoom = MakeRanged(zoom, 0, 1, 1 << 20);
    Q7Group group;
    if (!group.Open(Temp.Path().string())) return false;
    return Game.Landscape.Init(Game.Scenario, group, 1);
  }
  void WriteBytes(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen((Temp.Path() / name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  void SetUp() override {
    LandscapeTest::SetUp();
    // Map values: 1 Earth (rough polygons), 2 Sand (with corners), 3 Water (boxes), 4 Rock (rougher).
    Game.Textures.ReadEntries("1=Earth\n2=Sand\n3=Water\n4=Rock\n");
  }
  TempFolder Temp;
};

std::uint8_t LowerHalfWater(int, int y) { return y >= 5 ? 3 : 0; }

TEST_F(LandscapeInit, ZoomedSizeIsAtLeast100AndAMultipleOf8Wide) {
  struct Case {
    int Zoom, Width, Height;
  };
  for (const Case c : {Case{8, 160, 100}, Case{5, 96, 100}, Case{12, 240, 120}}) {
    SCOPED_TRACE(c.Zoom);
    Game.Landscape.Clear();
    ASSERT_TRUE(InitFromMap(20, 10, c.Zoom, LowerHalfWater));
    EXPECT_EQ(Game.Landscape.Width, c.Width);
    EXPECT_EQ(Game.Landscape.Height, c.Height);
    // Boxes of water from the map's middle row down; sky above.
    const int waterTop = 5 * c.Height / 10;
    EXPECT_EQ(Game.Landscape.GetMat(c.Width / 2, waterTop), Water);
    EXPECT_EQ(Game.Landscape.GetMat(c.Width / 2, waterTop - 1), -1);
    EXPECT_GE(Game.Landscape.GetPix(c.Width / 2, 0), 104);
    EXPECT_LE(Game.Landscape.GetPix(c.Width / 2, 0), 123);
  }
}

TEST_F(LandscapeInit, RoughPolygonsDrawTheirNumbersInAFixedOrder) {
  // Twelve draws for every polygon (a flat top draws ranges of 0, which count as draws too); one
  // for the zoom and one for the choice of sky. Corners of Sand draw two more each.
  struct Case {
    std::uint8_t Value;
    int DrawsPerPixel;
  };
  for (const Case c : {Case{1, 12}, Case{4, 12}, Case{3, 0}}) {
    SCOPED_TRACE(int(c.Value));
    Game.Landscape.Clear();
    static std::uint8_t value;
    value = c.Value;
    const std::int32_t before = Game.Generator.RandomCount();
    ASSERT_TRUE(InitFromMap(20, 10, 8, [](int, int y) { return y >= 5 ? value : std::uint8_t{0}; }));
    EXPECT_EQ(Game.Generator.RandomCount() - before, 2 + 100 * c.DrawsPerPixel);
  }
  // A step of sand: the map pixel left of the top row's end gets a corner.
  Game.Landscape.Clear();
  const std::int32_t before = Game.Generator.RandomCount();
  ASSERT_TRUE(InitFromMap(20, 10, 8, [](int x, int y) { return y >= 5 || (y == 4 && x < 10) ? std::uint8_t{2} : std::uint8_t{0}; }));
  const int sandPixels = 100 + 10, corners = 1;
  EXPECT_EQ(Game.Generator.RandomCount() - before, 2 + 12 * sandPixels + 2 * corners);
}

// The landscape a mixed map zooms to; it may change only on purpose.
TEST_F(LandscapeInit, PinnedDigestOfAZoomedMap) {
  Game.Generator.InitRandom(1234);
  ASSERT_TRUE(InitFromMap(20, 10, 8, [](int x, int y) {
    if (y < 3) return std::uint8_t{0};
    if (y < 5) return static_cast<std::uint8_t>(x < 10 ? 2 : 3);
    if (y < 8) return static_cast<std::uint8_t>(x % 7 == 0 ? 4 | 0x80 : 1 | 0x80);
    return std::uint8_t{4};
  }));
  DigestWriter digest;
  digest.AddAll(Game.Landscape.Surface.Pixels);
  EXPECT_EQ(DigestText(digest.Value()), "b01bdd89d877cba6");
}

TEST_F(LandscapeInit, MissingEntryUnknownMaterialOrTextureFail) {
  Game.Textures.Clear();
  Game.Textures.ReadEntries("1=Marble\n");
  EXPECT_FALSE(InitFromMap(20, 10, 8, [](int, int) { return std::uint8_t{1}; }));
  Game.Landscape.Clear();
  EXPECT_FALSE(InitFromMap(20, 10, 8, [](int, int) { return std::uint8_t{2}; }));
  Game.Landscape.Clear();
  Game.Textures.ReadEntries("3=Earth-Marble\n");
  EXPECT_FALSE(InitFromMap(20, 10, 8, [](int, int) { return std::uint8_t{3}; }));
}

TEST_F(LandscapeInit, SizesBeyondAnyScenarioAreRefused) {
  // A zoom that would overflow the size.
  EXPECT_FALSE(InitFromMap(20, 10, 1 << 20, LowerHalfWater));
  // An exact landscape wider than the limit.
  Game.Landscape.Clear();
  Game.Scenario.Landscape.ExactLandscape = 1;
  WriteBytes("Landscape.bmp", HandBitmap8(LandscapeSideLimit + 8, 1, std::vector<std::uint8_t>(LandscapeSideLimit + 8, 104),
                                          [](int i) { return static_cast<std::uint32_t>(i); }));
  Q7Group group;
  ASSERT_TRUE(group.Open(Temp.Path().string()));
  EXPECT_FALSE(Game.Landscape.Init(Game.Scenario, group, 1));
  // One that claims the largest size a bitmap may have: refused by its headers, with no pixel read
  // (the file has none).
  Game.Landscape.Clear();
  std::string claim = HandBitmap8(1, 1, {104}, [](int i) { return static_cast<std::uint32_t>(i); });
  claim.resize(14 + 40 + 1024);
  for (const int at : {18, 22}) claim.replace(static_cast<std::size_t>(at), 4, std::string("\x00\x40\x00\x00", 4));
  WriteBytes("Landscape.bmp", claim);
  ClearLog();
  EXPECT_FALSE(Game.Landscape.Init(Game.Scenario, group, 1));
  EXPECT_NE(LogBufferText().find("Landscape.bmp: ReadBitmap: too large"), std::string::npos) << LogBufferText();
  // A sky of that size beside a map that is fine.
  Game.Landscape.Clear();
  Game.Scenario.Landscape.ExactLandscape = 0;
  WriteBytes("Sky.bmp", HandBitmap8(LandscapeSideLimit + 8, 1, std::vector<std::uint8_t>(LandscapeSideLimit + 8, 3),
                                    [](int i) { return static_cast<std::uint32_t>(i); }));
  EXPECT_FALSE(InitFromMap(20, 10, 8, LowerHalfWater));
  std::filesystem::remove(Temp.Path() / "Sky.bmp");
  Game.Landscape.Clear();
  EXPECT_TRUE(InitFromMap(20, 10, 8, LowerHalfWater));
}

TEST_F(LandscapeTest, BorderPixelsFollowTheOpenSides) {
  Q7Landscape& land = Game.Landscape;
  const std::uint8_t vehicle = Pix(Vehicle);
  struct Case {
    int X, Y;
    std::uint8_t Closed, Open;
  };
  land.LeftOpen = land.RightOpen = 10;
  land.TopOpen = 1;
  for (const Case c : {Case{-1, 0, vehicle, 0}, Case{-1, 10, vehicle, vehicle}, Case{100, 9, vehicle, 0},
                       Case{50, -1, vehicle, 0}, Case{50, 100, vehicle, vehicle}}) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(land.GetPix(c.X, c.Y), c.Open);
  }
  land.LeftOpen = land.RightOpen = land.TopOpen = 0;
  EXPECT_EQ(land.GetPix(-1, 0), vehicle);
  EXPECT_EQ(land.GetPix(50, -1), vehicle);
  // Without a Vehicle material the border is pixel 1.
  Game.Materials.Known.Vehicle = -1;
  EXPECT_EQ(land.GetPix(-1, 50), 1);
}

TEST_F(LandscapeTest, ClearingLeavesSkyOrTunnel) {
  Q7Landscape& land = Game.Landscape;
  land.Sky.Surface.Width = 3;
  land.Sky.Surface.Height = 2;
  land.Sky.Surface.Pixels = {104, 105, 106, 107, 108, 130};
  land.SetPix(4, 3, Pix(Earth));
  land.ClearPix(4, 3);
  EXPECT_EQ(land.GetPix(4, 3), 108);  // (4 mod 3, 3 mod 2)
  land.SetPix(5, 3, Pix(Earth));
  land.ClearPix(5, 3);
  EXPECT_EQ(land.GetPix(5, 3), 123);  // 130 clamped to the sky's colours
  EXPECT_EQ(land.Sky.PixelAt(-1, -1), land.Sky.PixelAt(2, 1));
  for (const std::uint8_t pixel : {Pix(Earth, 0, true), Pix(Tunnel, 2, true)}) {
    land.SetPix(6, 3, pixel);
    land.ClearPix(6, 3);
    EXPECT_EQ(land.GetMat(6, 3), Tunnel);
    EXPECT_TRUE(HasTunnelBit(land.GetPix(6, 3)));
  }
  // Outside the map nothing happens and nothing is read.
  land.ClearPix(-1, 5);
  land.ClearPix(100, 100);
  EXPECT_EQ(land.GetPix(-1, 5), Pix(Vehicle));
}

TEST_F(LandscapeTest, DigFreeOfRadiusZeroAndOne) {
  Q7Landscape& land = Game.Landscape;
  FillBelow(0, Pix(Earth));
  land.DigFree(50, 50, 0, false);
  EXPECT_EQ(land.CountSolid(0, 0, 100, 100), 10000);
  land.DigFree(50, 50, 1, false);
  EXPECT_EQ(land.CountSolid(0, 0, 100, 100), 9997);
  for (const auto& [x, y] : {std::pair{50, 49}, std::pair{49, 50}, std::pair{50, 50}}) EXPECT_EQ(land.GetMat(x, y), -1);
  EXPECT_EQ(land.DigCount[Earth], 3);
}

TEST_F(LandscapeTest, DiggingMakesObjectsOnFifthFramesOnceTheRatioIsReached) {
  AddDefinition("ROCK");
  AddDefinition("GOLD");
  Q7Landscape& land = Game.Landscape;
  FillBelow(0, Pix(Gravel));
  land.DigFreeRect(0, 0, 50, 2);  // 100 pixels, but a rectangle never makes objects
  EXPECT_EQ(Game.Objects.Count(), 0);
  Game.Tick5 = 1;
  land.DigFree(20, 20, 1, false);  // not on a fifth frame
  EXPECT_EQ(Game.Objects.Count(), 0);
  Game.Tick5 = 0;
  land.DigFree(20, 20, 1, false);
  ASSERT_EQ(Game.Objects.Count(), 1);
  EXPECT_EQ(Game.Objects.All().front()->Id, IdFromText("ROCK"));
  EXPECT_EQ(BottomOf(*Game.Objects.All().front()), 21);
  EXPECT_EQ(land.DigCount[Gravel], 0);
  land.DigFree(60, 60, 5, false);  // 80 more: below the ratio
  EXPECT_EQ(Game.Objects.Count(), 1);
  // Gold only comes out for diggers who ask for it.
  FillBelow(90, Pix(Gold));
  land.DigFree(10, 95, 2, false);
  EXPECT_EQ(Game.Objects.Count(IdFromText("GOLD")), 0);
  land.DigFree(30, 95, 2, true);
  EXPECT_EQ(Game.Objects.Count(IdFromText("GOLD")), 1);
}

TEST_F(LandscapeTest, BlastingShiftsShadesThenTurnsMaterial) {
  Q7Landscape& land = Game.Landscape;
  struct Case {
    int Shade, Shift;
    std::uint8_t After;
  };
  for (const Case c : {Case{0, 1, Pix(Rock, 1)}, Case{1, 1, Pix(Rock, 2)}, Case{0, 3, 0}, Case{2, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.Shade) + "+" + std::to_string(c.Shift));
    land.SetPix(10, 10, Pix(Rock, c.Shade, true));
    land.BlastFree(10, 10, 0, c.Shift);
    if (c.After) {
      EXPECT_EQ(land.GetPix(10, 10), c.After | 0x40);
    } else {
      EXPECT_EQ(land.GetMat(10, 10), Gravel);
      EXPECT_TRUE(HasTunnelBit(land.GetPix(10, 10)));
    }
  }
  // Blast-free material goes and throws loose pixels: 1 per 10 blasted.
  FillBelow(50, Pix(Gravel));
  land.BlastFree(50, 50, 10, 1);
  EXPECT_EQ(land.GetMat(50, 55), -1);
  EXPECT_EQ(Game.PXS.Active(), land.BlastCount[Gravel] / 10);
  EXPECT_GT(land.BlastCount[Gravel], 100);
}

TEST_F(LandscapeTest, ShakingTurnsDiggableMaterialIntoLoosePixels) {
  Q7Landscape& land = Game.Landscape;
  FillBelow(50, Pix(Sand));
  land.DrawMaterialRect(Rock, 40, 50, 5, 5);
  land.ShakeFree(50, 52, 3);
  EXPECT_EQ(land.GetMat(50, 51), -1);
  EXPECT_GT(Game.PXS.Active(), 0);
  EXPECT_EQ(land.GetMat(42, 52), Rock);
  // Sand next to the hole was set moving.
  EXPECT_GT(Game.MassMovers.Active(), 0);
}

TEST_F(LandscapeTest, ExtractTakesTheTopOfTheBodyAndStopsAtTheMapsEdge) {
  Q7Landscape& land = Game.Landscape;
  FillBelow(60, Pix(Water));
  land.DrawMaterialRect(Earth, 0, 60, 30, 40);  // water from column 30 on
  EXPECT_EQ(land.ExtractMaterial(80, 95), Water);
  EXPECT_EQ(land.CountSolid(0, 0, 100, 100), 30 * 40);
  int holes = 0;
  for (int x = 30; x < 100; ++x) holes += land.GetMat(x, 60) != Water;
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(land.ExtractMaterial(10, 10), -1);
  // A column of Vehicle up to the closed top edge: the border reads as Vehicle too.
  for (int y = 0; y < 100; ++y) land.SetPix(5, y, Pix(Vehicle));
  EXPECT_EQ(land.ExtractMaterial(5, 40), Vehicle);
  EXPECT_EQ(land.GetMat(5, 0), -1);
}

TEST_F(LandscapeTest, ExtractWithAnyMaterialSlideEndsBesideTheMap) {
  // A slide as large as a material file may give: the search for a step up ends one column past the
  // map's side (beyond it every column reads alike) instead of walking billions of columns.
  Q7Landscape& land = Game.Landscape;
  Game.Materials.Materials[Vehicle].Core.MaxSlide = std::numeric_limits<std::int32_t>::max();
  land.LeftOpen = 50;  // off the map on the left: open above row 50, Vehicle from row 50 down
  for (int y = 50; y < 60; ++y)
    for (int x = 0; x < 5; ++x) land.SetPix(x, y, Pix(Vehicle));
  // Row 50 of the body has nothing above it, nor has the border: no step up; the top is taken.
  EXPECT_EQ(land.ExtractMaterial(2, 59), Vehicle);
  EXPECT_EQ(land.GetMat(2, 50), -1);
  EXPECT_EQ(land.GetMat(1, 50), Vehicle);
  EXPECT_EQ(land.GetMat(3, 50), Vehicle);
}

TEST_F(LandscapeTest, InsertingSettlesOrFallsAsALoosePixel) {
  Q7Landscape& land = Game.Landscape;
  FillBelow(90, Pix(Earth));
  // Over an open hole: a loose pixel that falls on its own.
  EXPECT_TRUE(land.InsertMaterial(Sand, 50, 20));
  EXPECT_EQ(Game.PXS.Active(), 1);
  EXPECT_EQ(land.CountSolid(0, 0, 100, 90), 0);
  // On the ground: it comes to rest there.
  EXPECT_TRUE(land.InsertMaterial(Sand, 50, 89));
  EXPECT_EQ(land.GetMat(50, 89), Sand);
  // On top of its own kind it climbs, then slides off the single grain.
  EXPECT_TRUE(land.InsertMaterial(Sand, 50, 89));
  EXPECT_EQ(Game.PXS.Active(), 1);
  EXPECT_TRUE(land.GetMat(49, 89) == Sand || land.GetMat(51, 89) == Sand || land.GetMat(50, 88) == Sand);
  // Into something denser, or off the map, or no material: refused.
  EXPECT_FALSE(land.InsertMaterial(Water, 50, 95));
  EXPECT_FALSE(land.InsertMaterial(Sand, -1, 10));
  EXPECT_FALSE(land.InsertMaterial(42, 10, 10));
}

TEST_F(LandscapeTest, BasementsReplaceOnlyWhatTheyMay) {
  Q7Landscape& land = Game.Landscape;
  land.SetPix(1, 0, Pix(Rock, 1, true));   // denser: stays
  land.SetPix(2, 0, Pix(Water));           // lighter: replaced
  land.SetPix(3, 0, Pix(Earth, 2, true));  // as dense and as diggable: replaced, tunnel bit kept
  land.DrawMaterialRect(Sand, 0, 0, 4, 1);
  EXPECT_EQ(land.GetPix(0, 0), Pix(Sand, 0));
  EXPECT_EQ(land.GetPix(1, 0), Pix(Rock, 1, true));
  EXPECT_EQ(land.GetPix(2, 0), Pix(Sand, 0));
  EXPECT_EQ(land.GetPix(3, 0), Pix(Sand, 0, true));
  // Gaps below a building: under 20 rows are filled with the ground's pixel.
  FillBelow(80, Pix(Earth));
  land.DrawMaterialRect(Earth, 10, 70, 1, 10);
  land.FillGapsBelow(0, 60, 20);
  EXPECT_EQ(land.GetMat(5, 65), Earth);
  EXPECT_EQ(land.GetMat(10, 60), Earth);
  land.FillGapsBelow(30, 50, 5);  // a gap of 29 rows stays
  EXPECT_EQ(land.GetMat(30, 60), -1);
}

TEST_F(LandscapeTest, HugeRadiiAndRectanglesFromScriptsStayOnTheMap) {
  Q7Landscape& land = Game.Landscape;
  FillBelow(0, Pix(Earth));
  land.DigFree(50, 50, INT_MAX, false);
  EXPECT_EQ(land.CountSolid(0, 0, 100, 100), 0);
  FillBelow(0, Pix(Sand));
  land.ShakeFree(50, 50, INT_MAX);
  land.BlastFree(50, 50, INT_MAX, 3);
  land.DigFreeRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  land.DrawMaterialRect(Earth, INT_MAX - 5, 0, INT_MAX, 10);
  EXPECT_EQ(land.CountSolid(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
}

// Off the map a closed side reads as border (Vehicle here): counting, digging and drawing keep the
// results of visiting those pixels one by one, without visiting the far ones.
TEST_F(LandscapeTest, BeyondTheMapClosedBordersCountAndDiggingBesideItStartsMovers) {
  Q7Landscape& land = Game.Landscape;
  struct Case {
    int X, Y, Width, Height, TopOpen, Solid;
  };
  for (const Case c : {Case{-5, 0, 5, 10, 0, 50}, Case{0, -3, 10, 3, 0, 30}, Case{0, -3, 10, 3, 1, 0},
                       Case{-5, -5, 110, 110, 0, 2050}, Case{-5, -5, 5, 5, 0, 0}, Case{INT_MIN / 2, 0, INT_MAX, 10, 0, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y) + " " + std::to_string(c.TopOpen));
    land.TopOpen = c.TopOpen;
    EXPECT_EQ(land.CountSolid(c.X, c.Y, c.Width, c.Height), c.Solid);
  }
  land.TopOpen = 0;

  // Digging the column left of the map checks its right neighbour: the sand there starts to slide.
  land.SetPix(0, 50, Pix(Sand));
  land.DigFreeRect(-1, 50, 1, 1);
  EXPECT_EQ(Game.MassMovers.Active(), 1);
  // Each border pixel dug counts as its material, near or far.
  Game.Landscape.DigCount.fill(0);
  land.DigFreeRect(-10, 0, 10, 10);
  land.DigFreeRect(INT_MIN, 20, 10, 3);
  EXPECT_EQ(land.DigCount[Vehicle], 130);

  // Gaps below a place far above or below the map fill nothing, at once.
  FillBelow(90, Pix(Earth));
  land.FillGapsBelow(0, INT_MIN, 100);
  land.FillGapsBelow(0, INT_MAX, 100);
  land.FillGapsBelow(0, -15, 100);  // the ground is 105 rows further down
  EXPECT_EQ(land.CountSolid(0, 0, 100, 100), 1000 + 1);
}

// A volcano branch reading the three-way table for every pixel of its band, also off the map, as
// the plain algorithm does.
TEST_F(LandscapeTest, VolcanoBranchMovesTheTableForPixelsOffTheMap) {
  Q7Landscape& land = Game.Landscape;
  const auto plain = [&land](int material, int x1, int y1, int x2, int y2, int width) {
    for (int y = y2; y < y1; ++y) {
      const long long c = x1 + (static_cast<long long>(y) * (x2 - x1) - static_cast<long long>(y1) * (x2 - x1)) / (y2 - y1);
      for (long long x = c - width / 2; x < c + width / 2; ++x)
        land.SetPix(static_cast<int>(x), y, land.MaterialPixel(material, land.GetPix(static_cast<int>(x), y)));
    }
  };
  struct Case {
    int X1, Y1, X2, Y2, Width;
  };
  for (const Case c : {Case{-30, 130, 120, -40, 9}, Case{-50, 60, -50, 20, 4}, Case{50, 60, 52, 10, 300},
                       Case{10, 99, 90, 1, 7}}) {
    SCOPED_TRACE(std::to_string(c.X1) + "," + std::to_string(c.Y1));
    const Q7Random generator = Game.Generator;
    const std::vector<std::uint8_t> pixels = land.Surface.Pixels;
    plain(Rock, c.X1, c.Y1, c.X2, c.Y2, c.Width);
    const std::vector<std::uint8_t> expected = land.Surface.Pixels;
    const int index = Game.Generator.Table3Index;
    Game.Generator = generator;
    land.Surface.Pixels = pixels;
    land.DrawMaterialBranch(Rock, c.X1, c.Y1, c.X2, c.Y2, c.Width);
    EXPECT_EQ(land.Surface.Pixels, expected);
    EXPECT_EQ(Game.Generator.Table3Index, index);
  }
}

TEST_F(LandscapeTest, GravityFromPercentAndIncineration) {
  Q7Landscape& land = Game.Landscape;
  land.SetGravity(100);
  EXPECT_EQ(land.Gravity, DefaultGravity);
  land.SetGravity(1000);
  EXPECT_EQ(land.Gravity, 39322);  // 300 %
  AddDefinition("FLAM");
  land.SetPix(5, 5, Pix(Coal));
  land.SetPix(6, 5, Pix(Earth));
  EXPECT_TRUE(land.Incinerate(5, 5));
  EXPECT_FALSE(land.Incinerate(6, 5));
  EXPECT_EQ(land.GetMat(5, 5), Coal);
  EXPECT_EQ(Game.Objects.Count(IdFromText("FLAM")), 1);
}

}  // namespace
}  // namespace landtest
