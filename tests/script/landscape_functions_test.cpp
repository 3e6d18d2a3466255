// landscape_functions_test.cpp -- the landscape, material and weather functions of the script
// library as scripts call them, in the round of object_fixture.h (sky, earth from row 80, a pond
// at the right): readings relative to `this`, liquid taken out and put back, gravity limits,
// objects and pixels thrown, shaken and planted, the disasters started with their parameters, and
// arguments of any size answered in bounded time.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/landscape/loose_pixels.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_operations.h"
#include "engine/script/script_landscape_functions.h"
#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

constexpr int Coal = Water + 1;  // inflammable, added by the fixture
constexpr int ProbeX = 150, ProbeY = 60;

// The fixture's round with diggable earth, a coal seam at x = 20 … 29 under the surface, and a
// probe object at (150, 60) whose script reads and changes the landscape relative to itself.
class LandscapeFunctions : public ObjectRound {
 protected:
  void SetUp() override {
    ObjectRound::SetUp();
    Q7MaterialEntry coal;
    coal.Core.Compile("[Material]\nName=Coal\nDensity=50\nInflammable=1\n");
    Round->Materials.Materials.push_back(coal);
    Round->Materials.Materials[Earth].Core.DigFree = 1;
    Round->Materials.ResolveNames();
    for (int y = EarthTop; y < EarthTop + 5; ++y)
      for (int x = 20; x < 30; ++x) Round->Landscape.SetPix(x, y, Pix(Coal));
    std::string script;
    for (const char* function : {"GetMaterial", "GBackSolid", "GBackSemiSolid", "GBackLiquid", "ExtractLiquid"})
      script += std::string(function) + ":\n  return(" + function + "(Par(0), Par(1)));\n";
    script += "PlaceVegetation:\n  return(PlaceVegetation(Par(0), Par(1), Par(2), Par(3), Par(4), Par(5)));\n";
    script += "CastObjects:\n  return(CastObjects(Par(0), Par(1), Par(2), Par(3), Par(4)));\n";
    Define("PROB", script);
    Probe = &Place("PROB", ProbeX, ProbeY, 3);
  }
  int Pixels(int material) const {
    int count = 0;
    for (int y = 0; y < LandHeight; ++y)
      for (int x = 0; x < LandWidth; ++x) count += Round->Landscape.GetMat(x, y) == material;
    return count;
  }
  std::vector<Q7Object*> ObjectsOf(const char* id) const {
    std::vector<Q7Object*> found;
    for (const auto& object : Round->Objects.All())
      if (object->Status == 1 && object->Id == IdFromText(id)) found.push_back(object.get());
    return found;
  }

  Q7Object* Probe = nullptr;
};

TEST_F(LandscapeFunctions, ReadingsAtAPointAbsoluteFromTheScenarioRelativeFromAnObject) {
  const struct {
    const char* Where;
    int X, Y;
    std::int32_t Material, Solid, SemiSolid, Liquid;
  } cases[] = {
      {"sky", 10, 10, -1, 0, 0, 0},
      {"earth", 10, 90, Earth, 1, 1, 0},
      {"coal", 25, 82, Coal, 1, 1, 0},
      {"water", 160, 70, Water, 0, 1, 1},
      {"left of the map: closed border", -1, 50, Vehicle, 1, 1, 0},
      {"above the map: closed top", 10, -5, Vehicle, 1, 1, 0},
      {"far off the map", -1000000, 1000000, Vehicle, 1, 1, 0},
  };
  const char* const functions[] = {"GetMaterial", "GBackSolid", "GBackSemiSolid", "GBackLiquid"};
  for (const auto& test : cases) {
    const std::int32_t expected[] = {test.Material, test.Solid, test.SemiSolid, test.Liquid};
    for (int i = 0; i < 4; ++i) {
      const std::string function = functions[i];
      EXPECT_EQ(Eval(function + "(Par(0), Par(1))", {test.X, test.Y}), expected[i]) << function << " " << test.Where;
      EXPECT_EQ(CallIn(*Probe, function, {test.X - ProbeX, test.Y - ProbeY}), expected[i])
          << function << " relative, " << test.Where;
    }
  }
  // The scenario script's points are not moved by any object.
  EXPECT_EQ(Eval("GetMaterial(10, 15)"), -1);
  EXPECT_EQ(CallIn(*Probe, "GetMaterial", {10, 15}), Water);
}

TEST_F(LandscapeFunctions, MaterialsByName) {
  const struct {
    std::string Name;
    std::int32_t Index;
  } cases[] = {{"Water", Water},
               {"earth", Earth},
               {"Coal", Coal},
               {"Lava", -1},
               {"", -1},
               {"Water ", -1},
               {"Water" + std::string(600, ' '), -1}};
  for (const auto& test : cases) EXPECT_EQ(Eval("Material(Par(0))", {Text(test.Name)}), test.Index) << test.Name;
  EXPECT_EQ(Eval("Material(7)"), -1);  // a number that stands for no text
}

TEST_F(LandscapeFunctions, LiquidTakenFromTheTopOfThePondAndPutBack) {
  const int water = Pixels(Water);
  // Taken where the probe points, from the top of the pond's column.
  EXPECT_EQ(CallIn(*Probe, "ExtractLiquid", {10, 15}), Water);
  EXPECT_EQ(Pixels(Water), water - 1);
  EXPECT_EQ(Round->Landscape.GetMat(160, PondTop), -1);
  // Nothing liquid, or nothing on the map: nothing taken.
  for (const auto& [x, y] : {std::pair{10, 10}, {10, 90}, {-1, 70}, {LandWidth, 70}, {INT_MAX, INT_MIN}})
    EXPECT_EQ(Eval("ExtractLiquid(Par(0), Par(1))", {x, y}), -1) << x << "," << y;
  EXPECT_EQ(Pixels(Water), water - 1);
  // Put back above the gap, it sinks into it.
  EXPECT_EQ(Eval("InsertMaterial(Par(0), 160, Par(1))", {Water, PondTop - 1}), 1);
  EXPECT_EQ(Pixels(Water), water);
  EXPECT_EQ(Round->Landscape.GetMat(160, PondTop), Water);
  for (const std::int32_t material : {-1, Coal + 1, INT_MAX})
    EXPECT_EQ(Eval("InsertMaterial(Par(0), 20, 20)", {material}), 0) << material;
  // Taken by amount: from the top of the pond until the point itself has gone.
  EXPECT_EQ(Eval("ExtractMaterialAmount(160, 75, Par(0), 3)", {Water}), 3);
  EXPECT_EQ(Pixels(Water), water - 3);
  const std::int32_t rest = Eval("ExtractMaterialAmount(160, 75, Par(0), Par(1))", {Water, INT_MAX});
  EXPECT_GT(rest, 0);
  EXPECT_EQ(Pixels(Water), water - 3 - rest);
  EXPECT_NE(Round->Landscape.GetMat(160, 75), Water);
  EXPECT_EQ(Eval("ExtractMaterialAmount(160, 78, Par(0), 5)", {Earth}), 0);
  EXPECT_EQ(Eval("ExtractMaterialAmount(160, 78, Par(0), -5)", {Water}), 0);
}

TEST_F(LandscapeFunctions, FlamesConsumeOnlyInflammableMaterial) {
  const int coal = Pixels(Coal), earth = Pixels(Earth);
  EXPECT_EQ(Eval("FlameConsumeMaterial(25, 83)"), 1);
  EXPECT_EQ(Pixels(Coal), coal - 1);
  EXPECT_EQ(Eval("FlameConsumeMaterial(10, 90)"), 0);
  EXPECT_EQ(Eval("FlameConsumeMaterial(10, 10)"), 0);
  EXPECT_EQ(Eval("FlameConsumeMaterial(-5, 83)"), 0);
  EXPECT_EQ(Pixels(Earth), earth);
}

TEST_F(LandscapeFunctions, ObjectsInsertAtTheirPlaceAndHaveNoBarrelToEmpty) {
  Define("BUCK");
  Place("BUCK", 100, 79);
  const int water = Pixels(Water);
  EXPECT_EQ(Eval("ObjectInsertMaterial(Par(0), FindObject(BUCK))", {Water}), 1);
  EXPECT_EQ(Pixels(Water), water + 1);
  EXPECT_EQ(Round->Landscape.GetMat(100, 79), Water);
  // The scenario script has no object of its own.
  EXPECT_EQ(Eval("ObjectInsertMaterial(Par(0))", {Water}), 0);
  EXPECT_EQ(Eval("ObjectInsertMaterial(-1, FindObject(BUCK))"), 0);
  EXPECT_EQ(Eval("ObjectExtractLiquid(FindObject(BUCK))"), -1);
  EXPECT_EQ(Eval("ObjectExtractLiquid()"), -1);
}

TEST_F(LandscapeFunctions, GravityIsLimitedToFiveToThreeHundredPercent) {
  const struct {
    std::int32_t Percent, Gravity;
  } cases[] = {{100, 13107}, {50, 6554},   {5, 655},         {4, 655},      {-7, 655},
               {300, 39322}, {301, 39322}, {INT_MAX, 39322}, {INT_MIN, 655}};
  for (const auto& test : cases) {
    EXPECT_EQ(Eval("SetGravity(Par(0))", {test.Percent}), 1);
    EXPECT_EQ(Round->Landscape.Gravity, test.Gravity) << test.Percent;
  }
}

TEST_F(LandscapeFunctions, VolcanoBranchIsABandFromTheLowerEndUp) {
  EXPECT_EQ(Eval("DrawVolcanoBranch(Par(0), 100, 50, 110, 40, 4)", {Water}), 1);
  for (int y = 40; y < 50; ++y) {
    const int centre = 100 + (y - 50) * 10 / -10;
    for (int x = centre - 2; x < centre + 2; ++x) EXPECT_EQ(Round->Landscape.GetMat(x, y), Water) << x << "," << y;
    EXPECT_EQ(Round->Landscape.GetMat(centre - 3, y), -1);
    EXPECT_EQ(Round->Landscape.GetMat(centre + 2, y), -1);
  }
  EXPECT_EQ(Round->Landscape.GetMat(100, 50), -1);
  EXPECT_EQ(Round->Landscape.GetMat(110, 39), -1);
}

TEST_F(LandscapeFunctions, DiggingAndShakingLoosenTheEarthOfADisc) {
  EXPECT_EQ(Eval("DigFree(50, 85, 3)"), 1);
  EXPECT_EQ(Round->Landscape.GetMat(50, 85), -1);
  EXPECT_EQ(Round->Landscape.GetMat(50, 89), Earth);
  EXPECT_EQ(Eval("DigFreeRect(60, 82, 4, 2)"), 1);
  EXPECT_EQ(Round->Landscape.GetMat(63, 83), -1);
  EXPECT_EQ(Round->Landscape.GetMat(64, 83), Earth);
  EXPECT_EQ(Eval("ShakeFree(100, 85, 3)"), 1);
  EXPECT_EQ(Round->Landscape.GetMat(100, 85), -1);
  EXPECT_GT(Round->PXS.Active(), 10);  // the shaken earth flies loose
}

TEST_F(LandscapeFunctions, ShakingKicksFreeMovableObjectsWithinTheRadius) {
  Define("HUTT").Core.Category = Q7D_Structure;
  Define("BUSH").Core.Category = Q7D_StaticBack;
  Define("BALL");
  Q7Object& near = Place("BALL", 50, 70);
  Q7Object& far = Place("BALL", 50, 20);
  Q7Object& hut = Place("HUTT", 52, 62);
  Q7Object& bush = Place("BUSH", 48, 62);
  Q7Object& held = Place("BALL", 52, 62);
  ASSERT_TRUE(Enter(Parts(), held, hut));
  EXPECT_EQ(Eval("ShakeObjects(50, 60, 10)"), 1);
  EXPECT_LE(near.YDir, -FixedOne / 2);
  EXPECT_GE(near.YDir, -FixedOne);
  EXPECT_LE(std::abs(near.XDir), FixedOne / 2);
  EXPECT_EQ(near.Mobile, 1);
  for (const Q7Object* still : {&far, &hut, &bush, &held}) {
    EXPECT_EQ(still->XDir, 0) << IdToText(still->Id);
    EXPECT_EQ(still->YDir, 0) << IdToText(still->Id);
  }
}

TEST_F(LandscapeFunctions, ThrownObjectsFlyUpAndApartByLevelAndBelongToTheThrower) {
  Define("ROCK").Core.Rotate = 1;
  // From the scenario at level 0: where asked, unmoved, no owner.
  EXPECT_EQ(Eval("CastObjects(ROCK, 3, 0, 40, 50)"), 1);
  for (const Q7Object* rock : ObjectsOf("ROCK")) {
    EXPECT_EQ(rock->X, 40);
    EXPECT_EQ(rock->XDir, 0);
    EXPECT_EQ(rock->YDir, 0);
    EXPECT_EQ(rock->Owner, NoOwner);
  }
  // From the probe, relative to it and owned by its owner; speeds within the level's spread.
  for (Q7Object* rock : ObjectsOf("ROCK")) Round->Objects.Remove(*rock);
  EXPECT_EQ(CallIn(*Probe, "CastObjects", {static_cast<std::int32_t>(IdFromText("ROCK")), 20, 100, -10, -20}), 1);
  const std::vector<Q7Object*> rocks = ObjectsOf("ROCK");
  ASSERT_EQ(rocks.size(), 20u);
  bool spread = false;
  for (const Q7Object* rock : rocks) {
    EXPECT_EQ(rock->X, ProbeX - 10);
    EXPECT_EQ(rock->Owner, 3);
    EXPECT_LE(std::abs(rock->XDir), 5 * FixedOne);
    EXPECT_LE(rock->YDir, 0);
    EXPECT_GE(rock->YDir, -10 * FixedOne);
    spread = spread || rock->XDir != rocks.front()->XDir || rock->YDir != rocks.front()->YDir;
  }
  EXPECT_TRUE(spread);
}

TEST_F(LandscapeFunctions, PlantsGoUnderTheLiquidOfTheRectangle) {
  Define("WEED").Core.Placement = 1;
  EXPECT_EQ(CallIn(*Probe, "PlaceVegetation", {static_cast<std::int32_t>(IdFromText("WEED")), 0, -60, 50, 100, -1}), 1);
  const std::vector<Q7Object*> weeds = ObjectsOf("WEED");
  ASSERT_EQ(weeds.size(), 1u);
  EXPECT_GE(weeds[0]->X, PondLeft);
  EXPECT_GT(weeds[0]->Y, PondTop);
  // The pond is found from anywhere in the rectangle: the search looks along the whole landscape.
  EXPECT_EQ(Eval("PlaceVegetation(WEED, 0, 0, 100, 50, -1)"), 1);
  EXPECT_GE(ObjectsOf("WEED").back()->X, PondLeft);
  // Nowhere to grow (a plant taller than the pond is deep), or no such plant.
  Q7Def& tall = Define("TALL");
  tall.Core.Placement = 1;
  tall.Core.Height = LandHeight - PondTop;
  EXPECT_EQ(Eval("PlaceVegetation(TALL, 0, 0, 100, 50, -1)"), 0);
  EXPECT_EQ(Eval("PlaceVegetation(NONE, 0, 0, 200, 100, -1)"), 0);
}

TEST_F(LandscapeFunctions, ConstructionSitesAreFoundAndMadeOnPreparedGround) {
  Q7Def& hut = Define("HUT1");
  hut.Core.Construction = 1;
  hut.Core.Width = hut.Core.Height = 20;
  hut.Core.Offset[0] = -10;
  hut.Core.Offset[1] = -20;
  hut.Core.Category = Q7D_Structure;
  // The place is searched from the caller's variables and written back into them.
  const auto site = [&](int x, int y, const char* id = "HUT1", int xVar = 2) {
    Lines.clear();
    Round->Script.Load(
        "Site:\n  SetVar(2, Par(0));\n  SetVar(3, Par(1));\n  Log(\"%d %d %d\", FindConstructionSite(Par(2), Par(3), "
        "3), "
        "Var(2), Var(3));\n  return(1);\n");
    const std::vector<std::int32_t> parameters = {x, y, static_cast<std::int32_t>(IdFromText(id)), xVar};
    Round->Script.CallScenario("Site", parameters);
    return Lines.empty() ? std::string() : Lines.back();
  };
  // Level earth from row 80: the site centred on the start column, on the ground's surface.
  EXPECT_EQ(site(60, 79), "1 60 80");
  // Another hut where the first would go: the site moves on until it is clear of it.
  Make("HUT1", 60, 80);
  const std::string moved = site(60, 79);
  int found = 0, x = 0, y = 0;
  ASSERT_EQ(std::sscanf(moved.c_str(), "%d %d %d", &found, &x, &y), 3) << moved;
  EXPECT_EQ(found, 1);
  EXPECT_GE(std::abs(x - 60), 20) << moved;
  // No such definition, or a variable index out of range: nothing found, nothing written.
  EXPECT_EQ(site(60, 79, "NONE"), "0 60 79");
  EXPECT_EQ(site(60, 79, "HUT1", 10), "0 60 79");

  // With adjust the site is dug free first; without, the earth stays.
  for (const int column : {100, 130}) Round->Landscape.SetPix(column, 70, Pix(Earth));
  EXPECT_NE(Eval("CreateConstruction(HUT1, 100, 80, -1, 1, 1)"), 0);
  EXPECT_NE(Eval("CreateConstruction(HUT1, 130, 80, -1, 1, 0)"), 0);
  EXPECT_EQ(Round->Landscape.GetMat(100, 70), -1);
  EXPECT_EQ(Round->Landscape.GetMat(130, 70), Earth);
  EXPECT_EQ(Eval("CreateConstruction(NONE, 100, 80, -1, 1, 1)"), 0);
}

// Paths between points, relative to the probe when it asks.
TEST_F(LandscapeFunctions, PathsAreFreeUntilTheyMeetSolidMaterial) {
  EXPECT_EQ(Eval("PathFree(0, 50, 199, 50)"), 1);
  EXPECT_EQ(Eval("PathFree(0, 50, 100, 90)"), 0);
  EXPECT_EQ(Eval("PathFree(10, 79, 10, 79)"), 1);
  EXPECT_EQ(Eval("PathFree(10, 80, 10, 80)"), 0);
  Define("PATH", "Path:\n  return(PathFree(0, 0, Par(0), Par(1)));\n");
  Q7Object& walker = Place("PATH", 40, 50);
  EXPECT_EQ(CallIn(walker, "Path", {0, 29}), 1);  // down to row 79
  EXPECT_EQ(CallIn(walker, "Path", {0, 30}), 0);  // into the earth at row 80
  EXPECT_EQ(Eval("PathFree(2147483647, -2147483647, -2147483647, 2147483647)"), 0);
}

TEST_F(LandscapeFunctions, DisastersStartTheirEffectsWithTheirParameters) {
  for (const char* id : {"FXL1", "FXV1", "FXQ1"})
    Define(id,
           "Activate:\n  Log(\"%i %d %d %d %d %d %d\", GetID(this()), Par(0), Par(1), Par(2), Par(3), Par(4), "
           "Par(5));\n  return(1);\n");
  EXPECT_EQ(Eval("LaunchLightning(30, 0, -20, 41, 5, 15)"), 1);
  EXPECT_EQ(Eval("LaunchVolcano(70)"), 1);
  EXPECT_EQ(Eval("LaunchEarthquake(120, 40)"), 1);
  ASSERT_EQ(Lines.size(), 3u);
  EXPECT_EQ(Lines[0], "FXL1 30 0 -20 41 5 15");
  // The volcano of a landscape 100 high: its size is 3 + random 0 … 9, at least 10; the round has no
  // lava.
  int size = 0;
  ASSERT_EQ(std::sscanf(Lines[1].c_str(), "FXV1 70 99 %d -1 0 0", &size), 1) << Lines[1];
  EXPECT_GE(size, 10);
  EXPECT_LE(size, 12);
  EXPECT_EQ(Lines[2], "FXQ1 0 0 0 0 0 0");
  ASSERT_EQ(ObjectsOf("FXQ1").size(), 1u);
  EXPECT_EQ(ObjectsOf("FXQ1")[0]->X, 120);
  EXPECT_EQ(Eval("SetWind(500)"), 1);
  EXPECT_EQ(Round->Weather.Wind, 100);
  EXPECT_EQ(Eval("SetWind(-30)"), 1);
  EXPECT_EQ(Eval("GetWind(0, 0)"), -30);
}

// Counts, spreads, radii and points as large as a script can make them: each call ends, touches
// nothing outside the map and makes no more than a round holds.
TEST_F(LandscapeFunctions, ArgumentsOfAnySizeAreCapped) {
  Define("ROCK");
  const std::int32_t most = INT_MAX, least = INT_MIN;
  EXPECT_EQ(Eval("CastPXS(\"Water\", Par(0), Par(0), 100, 10)", {most}), 1);
  EXPECT_EQ(Round->PXS.Active(), PXSChunkSize * PXSChunkCount);
  EXPECT_EQ(Eval("CastPXS(\"Nothing\", 5, 5, 100, 10)"), 0);
  EXPECT_EQ(Eval("CastObjects(ROCK, Par(0), Par(0), 100, 10)", {most}), 1);
  const std::vector<Q7Object*> rocks = ObjectsOf("ROCK");
  EXPECT_EQ(rocks.size(), 500u);
  for (const Q7Object* rock : rocks) {
    EXPECT_LE(std::abs(rock->XDir), CastLevelLimit / 20 * FixedOne);
    EXPECT_GE(rock->YDir, -CastLevelLimit / 10 * FixedOne);
  }
  EXPECT_EQ(Eval("ShakeObjects(100, 10, Par(0))", {most}), 1);
  // The disc of the largest radius covers the whole map: no earth is left, the coal stays.
  const int coal = Pixels(Coal);
  EXPECT_EQ(Eval("DigFree(100, 50, Par(0))", {most}), 1);
  EXPECT_EQ(Pixels(Earth), 0);
  EXPECT_EQ(Pixels(Coal), coal);
  for (const auto& [x, y] : {std::pair{most, most}, {least, least}, {most, least}, {0, 0}}) {
    for (const char* call : {"DigFree(Par(0), Par(1), Par(2))", "ShakeFree(Par(0), Par(1), Par(2))",
                             "ShakeObjects(Par(0), Par(1), Par(2))", "DigFreeRect(Par(0), Par(1), Par(2), Par(2))",
                             "DrawVolcanoBranch(Par(3), Par(0), Par(2), Par(1), Par(1), Par(2))",
                             "ExtractMaterialAmount(Par(0), Par(1), Par(3), Par(2))", "GetMaterial(Par(0), Par(1))",
                             "PlaceVegetation(ROCK, Par(0), Par(1), Par(2), Par(2), Par(2))",
                             "CastObjects(ROCK, Par(2), Par(2), Par(0), Par(1))"})
      Eval(call, {x, y, most, Earth});
  }
  EXPECT_LE(Round->Objects.Count(), 5 * 500 + 10);
}

}  // namespace
}  // namespace objecttest
