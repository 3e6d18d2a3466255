// weather_test.cpp -- seasons, wind, rain, the disaster checks and their draws, and the initial
// placement of plants, buried objects and animals.
#include "engine/landscape/weather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/landscape/initial_placement.h"
#include "engine/objects/object_list.h"
#include "engine/script/script_calls.h"
#include "tests/landscape/landscape_fixture.h"

namespace landtest {
namespace {

// The calls made on objects' scripts, as texts such as "~Activate(1,2,3)".
class RecordedCalls : public ObjectScriptCalls {
 public:
  std::map<ObjectNumber, std::vector<std::string>> Calls;
  std::int32_t CallObject(Q7Object& object, std::string_view function,
                          std::span<const std::int32_t> parameters) override {
    std::string call(function);
    call += '(';
    for (std::size_t i = 0; i < parameters.size(); ++i) call += (i ? "," : "") + std::to_string(parameters[i]);
    Calls[object.Number].push_back(call + ')');
    return 0;
  }
  std::int32_t CallScenarioFunction(std::string_view, std::span<const std::int32_t>) override { return 0; }
};

class WeatherTest : public LandscapeTest {
 protected:
  void SetUp() override {
    LandscapeTest::SetUp();
    Game.Objects.SetScriptCalls(&Recorder);
  }
  void TearDown() override {
    Game.Objects.SetScriptCalls(&Game.Script);
    LandscapeTest::TearDown();
  }
  // The calls an object got after the two every complete object gets as it is made.
  std::vector<std::string> CallsOf(const Q7Object& object) {
    std::vector<std::string> calls = Recorder.Calls[object.Number];
    const std::vector<std::string> creation = {"~Completion()", "~Initialize()"};
    EXPECT_TRUE(calls.size() >= creation.size() && std::equal(creation.begin(), creation.end(), calls.begin()))
        << IdToText(object.Id);
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(calls.size(), creation.size())));
    return calls;
  }
  RecordedCalls Recorder;

  // Runs frames with the round's counters as the game advances them.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++Game.FrameCounter;
      Game.Tick3 = Game.FrameCounter % 3;
      Game.Tick10 = Game.FrameCounter % 10;
      Game.Tick35 = Game.FrameCounter % 35;
      Game.Tick1000 = Game.FrameCounter % 1000;
      Game.Weather.Execute();
    }
  }
  Q7Weather& Weather() { return Game.Weather; }
  Q7ScenarioCore& Scenario() { return Game.Scenario; }
};

TEST_F(WeatherTest, SeasonsTurnTheTemperature) {
  Scenario().Weather.Climate = MakeRanged(40, 0, 0, 100);
  Scenario().Weather.StartSeason = MakeRanged(0, 0, 0, 100);
  Scenario().Weather.YearSpeed = MakeRanged(0, 0, 0, 100);
  Weather().Init(Scenario());
  EXPECT_EQ(Weather().Climate, 10);  // 50 − 40
  // The season's temperature from the start: a year that stands still keeps it.
  EXPECT_EQ(Weather().Temperature, 10 - 30);
  RunFrames(35 * 500);
  EXPECT_EQ(Weather().Season, 0);
  EXPECT_EQ(Weather().Temperature, 10 - 30);  // the coldest
  // Fifty seasons later: the warmest (the cosine of 50 × 0.0628 is just above −1, so its
  // integer part leaves 29).
  Weather().Season = 50;
  RunFrames(35);
  EXPECT_EQ(Weather().Temperature, 10 + 29);
  // A year speed of 100 advances a season every other 35th frame and wraps after the range.
  Weather().YearSpeed = 100;
  Weather().Season = 99;
  RunFrames(35 * 4);
  EXPECT_EQ(Weather().Season, 0);
}

TEST_F(WeatherTest, WindFollowsItsTargetAndIsStillInsideEarth) {
  Scenario().Weather.Wind = MakeRanged(0, 0, -100, 100);
  Weather().Init(Scenario());
  Weather().SetWind(500);
  EXPECT_EQ(Weather().Wind, 100);
  EXPECT_EQ(Weather().TargetWind, 100);
  Weather().SetWind(-500);
  EXPECT_EQ(Weather().Wind, -100);
  Weather().TargetWind = -90;
  RunFrames(30);
  EXPECT_EQ(Weather().Wind, -90);
  Game.Landscape.SetPix(5, 5, Pix(Earth, 1, true));
  Game.Landscape.SetPix(6, 5, Pix(Earth, 1, false));
  EXPECT_EQ(Weather().GetWind(5, 5), 0);
  EXPECT_EQ(Weather().GetWind(6, 5), -90);
  EXPECT_EQ(Weather().GetWind(7, 5), -90);  // sky: its value has bit 0x40 but no tunnel
}

TEST_F(WeatherTest, RainNeedsAWideMap) {
  AddDefinition("FXP1");
  Scenario().Weather.Rain = MakeRanged(60, 0, 0, 100);
  std::snprintf(Scenario().Weather.Precipitation, sizeof Scenario().Weather.Precipitation, "Water");
  MakeLandscape(496, 100);
  Weather().Init(Scenario());
  EXPECT_EQ(Game.Objects.Count(), 0);
  MakeLandscape(1200, 100);
  Weather().Init(Scenario());
  ASSERT_EQ(Game.Objects.Count(), 2);
  for (const auto& rain : Game.Objects.All()) {
    EXPECT_EQ(rain->Id, IdFromText("FXP1"));
    EXPECT_EQ(BottomOf(*rain), -1);
    const std::vector<std::string> calls = CallsOf(*rain);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("~Activate(" + std::to_string(Water) + ",", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find(",60)"), std::string::npos) << calls[0];
  }
  // A saved round starts no new rain.
  Game.Objects.Clear();
  Scenario().Head.NoInitialize = 1;
  Weather().Init(Scenario());
  EXPECT_EQ(Game.Objects.Count(), 0);
}

// The draws an idle check takes: one, or two when the first hits its divisor.
int IdleDisasterDraws() {
  const Q7Random saved = Game.Generator;
  int draws = 0;
  for (const int divisor : {60, 35, 50, 60}) {
    ++draws;
    if (Game.Generator.Random(divisor) == 0) {
      ++draws;
      Game.Generator.Random(100);
    }
  }
  Game.Generator = saved;
  return draws;
}

TEST_F(WeatherTest, IdleDisasterChecksDrawOnlyWhatTheyMust) {
  Weather().Init(Scenario());
  int secondDraws = 0;
  for (int check = 0; check < 99; ++check) {
    const int expected = IdleDisasterDraws();
    secondDraws += expected - 4;
    const std::int32_t before = Game.Generator.RandomCount();
    RunFrames(10);  // one check on the tenth frame (no 1000th frame draws a wind target)
    ASSERT_EQ(Game.Generator.RandomCount() - before, expected) << "check " << check;
  }
  EXPECT_GT(secondDraws, 0);  // some first draws did hit
  EXPECT_EQ(Game.Objects.Count(), 0);
}

TEST_F(WeatherTest, DisastersCreateTheirEffects) {
  for (const char* id : {"METO", "FXL1", "FXQ1", "FXV1"}) AddDefinition(id);
  Game.Definitions.Find(IdFromText("METO"))->Core.Rotate = 1;  // a meteorite spins
  Scenario().Disasters.Meteorite = Scenario().Disasters.Volcano = Scenario().Disasters.Earthquake = MakeRanged(100, 0, 0, 100);
  Scenario().Weather.Lightning = MakeRanged(100, 0, 0, 100);
  Weather().Init(Scenario());
  RunFrames(10 * 400);
  for (const char* id : {"METO", "FXL1", "FXQ1", "FXV1"}) EXPECT_GT(Game.Objects.Count(IdFromText(id)), 0) << id;
  for (const auto& object : Game.Objects.All()) {
    const std::vector<std::string> calls = CallsOf(*object);
    if (object->Id == IdFromText("METO")) {
      EXPECT_EQ(BottomOf(*object), -10);
      EXPECT_EQ(object->RDir, 13107);
      EXPECT_LE(std::abs(object->XDir), 5 * 65536);
      EXPECT_TRUE(calls.empty());
    } else if (object->Id == IdFromText("FXV1")) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_NE(calls[0].find(",99,"), std::string::npos) << calls[0];  // Height − 1
      EXPECT_NE(calls[0].find("," + std::to_string(Lava) + ")"), std::string::npos) << calls[0];
    } else if (object->Id == IdFromText("FXL1")) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_NE(calls[0].find(",0,-20,41,5,15)"), std::string::npos) << calls[0];
    }
  }
}

TEST_F(WeatherTest, VolcanoBranchesAreSlantedBands) {
  Game.Landscape.DrawMaterialBranch(Rock, 30, 60, 50, 20, 4);  // from (50, 20) down to just above (30, 60)
  EXPECT_EQ(Game.Landscape.GetMat(50, 20), Rock);
  EXPECT_EQ(Game.Landscape.GetMat(40, 40), Rock);
  EXPECT_EQ(Game.Landscape.GetMat(30, 59), Rock);
  EXPECT_EQ(Game.Landscape.GetMat(30, 60), -1);
  EXPECT_EQ(Game.Landscape.GetMat(30, 40), -1);
  Game.Landscape.DrawMaterialBranch(Rock, 0, 0, 1 << 30, 1 << 30, 1 << 30);  // far outside: nothing, quickly
}

class PlacementTest : public WeatherTest {
 protected:
  void SetUp() override {
    WeatherTest::SetUp();
    MakeLandscape(400, 200);
    FillBelow(100, Pix(Earth));
  }
};

TEST_F(PlacementTest, EmptyPoolsPlaceNothing) {
  Scenario().Landscape.VegetationLevel = MakeRanged(100, 0, 0, 100);
  Scenario().Landscape.InEarthLevel = MakeRanged(100, 0, 0, 100);
  Scenario().Landscape.Vegetation.SetIdCount(IdFromText("TREE"), 5, true);  // not loaded
  PlaceInitialObjects(Game.Parts, Scenario());
  EXPECT_EQ(Game.Objects.Count(), 0);
  AddDefinition("TREE");
  EXPECT_FALSE(PlaceVegetation(Game.Parts, IdFromText("TREE"), 0, 0, 0, 200, -1));
  EXPECT_FALSE(PlaceVegetation(Game.Parts, IdFromText("TREE"), 0, 0, 400, -5, -1));
  EXPECT_FALSE(PlaceVegetation(Game.Parts, IdFromText("NONE"), 0, 0, 400, 200, -1));
}

TEST_F(PlacementTest, PlantsOnSoilTreasureInEarthAnimalsWhereTheyLive) {
  AddDefinition("TREE", 0, 10, 20, 1);
  AddDefinition("GOLD");
  AddDefinition("BIRD", 2);
  AddDefinition("MONS", 0, 10, 10);
  Scenario().Landscape.Vegetation.SetIdCount(IdFromText("TREE"), 1, true);
  Scenario().Landscape.VegetationLevel = MakeRanged(100, 0, 0, 100);
  Scenario().Landscape.InEarth.SetIdCount(IdFromText("GOLD"), 1, true);
  Scenario().Landscape.InEarthLevel = MakeRanged(100, 0, 0, 100);
  Scenario().Animals.Animal.SetIdCount(IdFromText("BIRD"), 3, true);
  Scenario().Animals.Animal.SetIdCount(IdFromText("MONS"), 2, true);
  PlaceInitialObjects(Game.Parts, Scenario());
  EXPECT_EQ(Game.Objects.Count(IdFromText("TREE")), 8);  // 400 / 50 × 100 %
  EXPECT_GT(Game.Objects.Count(IdFromText("GOLD")), 0);
  EXPECT_EQ(Game.Objects.Count(IdFromText("BIRD")), 3);
  EXPECT_EQ(Game.Objects.Count(IdFromText("MONS")), 2);
  for (const auto& object : Game.Objects.All()) {
    SCOPED_TRACE(IdToText(object->Id) + " at " + std::to_string(object->X) + "," + std::to_string(object->Y));
    if (object->Id == IdFromText("TREE")) {
      // 8 below the surface the search found: the ground's top row 100, or the free row above it
      // when the search started in the ground.
      EXPECT_TRUE(BottomOf(*object) == 108 || BottomOf(*object) == 107) << BottomOf(*object);
      EXPECT_GT(object->Con, 0);
    } else if (object->Id == IdFromText("GOLD")) {
      EXPECT_EQ(Game.Landscape.GetMat(object->X, BottomOf(*object)), Earth);
    } else if (object->Id == IdFromText("BIRD")) {
      EXPECT_LT(BottomOf(*object), 100);
    } else {
      EXPECT_EQ(BottomOf(*object), 100);  // standing on the ground
    }
  }
}

// Animals take a random position first, wherever they live: a column and a row, so what is
// placed after them draws the same numbers whichever kind came before.
TEST_F(PlacementTest, AnimalsDrawTheirPositionOnGroundAndInLiquid) {
  // A lake on the left half.
  for (int y = 60; y < 100; ++y)
    for (int x = 0; x < 200; ++x) Game.Landscape.SetPix(x, y, Pix(Water));
  AddDefinition("FISH", 1, 8, 6);
  AddDefinition("MONS", 0, 1, 10);
  for (const char* id : {"FISH", "MONS"}) {
    SCOPED_TRACE(id);
    Game.Objects.Clear();
    Scenario().Animals.Animal = Q7IDList();
    Scenario().Animals.Animal.SetIdCount(IdFromText(id), 1, true);
    const std::int32_t before = Game.Generator.RandomCount();
    PlaceInitialObjects(Game.Parts, Scenario());
    // Vegetation and buried objects draw their levels; the animal its column and row.
    EXPECT_EQ(Game.Generator.RandomCount() - before, 2 + 2);
    EXPECT_EQ(Game.Objects.Count(IdFromText(id)), 1);
  }
}

}  // namespace
}  // namespace landtest
