// procedure_test.cpp -- frames of the procedures: walking both ways alike, digging in every direction,
// swimming at the surface, actions that need energy, and bridges of granite and earth.
#include <limits>
#include <utility>

#include "engine/landscape/landscape.h"
#include "engine/objects/bridge.h"
#include "engine/objects/object_operations.h"
#include "tests/objects/action_fixture.h"

namespace objecttest {
namespace {

class Procedures : public ActionRound {
 protected:
  // Standing on the earth.
  static constexpr int GroundY = EarthTop - 6;
};

// Walking right and walking left mirror each other, also for a creature that cannot walk (whose
// speed limit is 0 on both sides).
TEST_F(Procedures, WalkingAcceleratesByHalfAPixelToTheWalkSpeedAlikeBothWays) {
  Q7Def& walker = DefineCreature("WALK");
  const struct {
    int Walk;
    std::int32_t Before, After;  // walking right; walking left is the mirror
  } cases[] = {
      {50000, 0, 32768}, {50000, One, 91750}, {50000, 3 * One, 91750}, {50000, -3 * One, -163840},
      {0, 0, 0},         {0, 3 * One, 0},     {0, -3 * One, -163840},
  };
  for (const auto& test : cases) {
    for (const int side : {1, -1}) {
      walker.Core.Physical.Walk = test.Walk;
      Q7Object& object = PlaceActing("WALK", 40, GroundY, "Walk", DIR_Right, side > 0 ? COMD_Right : COMD_Left);
      object.XDir = side * test.Before;
      ActFrames(object, 1);
      EXPECT_EQ(object.XDir, side * test.After) << test.Walk << " " << side * test.Before;
      EXPECT_EQ(object.YDir, 0);
      if (test.After != 0) {
        EXPECT_EQ(object.Action.Dir, object.XDir > 0 ? DIR_Right : DIR_Left);
      }
      Round->Objects.Remove(object);
    }
  }
}

TEST_F(Procedures, DiggingMovesByItsDirectionAndHalvesUpwardsTowardsZero) {
  DefineCreature("DIGR").Core.Physical.Dig = 50001;
  const std::int32_t v = 40961;  // odd: halving it must not round away from zero
  const struct {
    int ComDir;
    std::int32_t XDir, YDir;
    int Dir;
  } cases[] = {
      {COMD_UpRight, v, -20480, DIR_Right}, {COMD_Right, v, 0, DIR_Right},    {COMD_DownRight, v, v, DIR_Right},
      {COMD_Down, 0, v, DIR_Right},         {COMD_DownLeft, -v, v, DIR_Left}, {COMD_Left, -v, 0, DIR_Left},
      {COMD_UpLeft, -v, -20480, DIR_Left},  {COMD_Up, -5, 7, DIR_Left},  // up leaves the speeds
  };
  for (const auto& test : cases) {
    Q7Object& object = PlaceActing("DIGR", 40, GroundY, "Dig", DIR_Left, test.ComDir);
    object.XDir = -5;
    object.YDir = 7;
    ActFrames(object, 1);
    EXPECT_EQ(ActionOf(object), "Dig") << test.ComDir;
    EXPECT_EQ(object.XDir, test.XDir) << test.ComDir;
    EXPECT_EQ(object.YDir, test.YDir) << test.ComDir;
    EXPECT_EQ(object.Action.Dir, test.Dir) << test.ComDir;
    EXPECT_EQ(object.Action.Attach, 0);
    EXPECT_EQ(object.Action.PhaseDelay, 25);  // v × 40 in whole pixels
    Round->Objects.Remove(object);
  }
  // Without a command, or with no ground to dig into, the digger stands.
  for (const auto& [y, comDir] : {std::pair{GroundY, COMD_None}, {30, COMD_Down}}) {
    Q7Object& object = PlaceActing("DIGR", 40, y, "Dig", DIR_Left, comDir);
    ActFrames(object, 1);
    EXPECT_EQ(ActionOf(object), "Walk") << y;
    EXPECT_EQ(object.Action.ComDir, COMD_None);
  }
}

TEST_F(Procedures, ASwimmerRisesToTheSurfaceButNotOutOfIt) {
  DefineCreature("SWIM");
  Q7Object& object = PlaceActing("SWIM", 175, 70, "Swim", DIR_Right, COMD_Up);
  object.InLiquid = 1;
  int highest = object.Y;
  for (int frame = 0; frame < 100; ++frame) {
    RunFrames(1);
    highest = std::min(highest, object.Y);
  }
  EXPECT_EQ(ActionOf(object), "Swim");
  EXPECT_LE(object.Y, PondTop + 2);  // it did rise
  EXPECT_GE(highest, PondTop);       // never with its float point above the water
  EXPECT_EQ(object.InLiquid, 1);
}

TEST_F(Procedures, ASwimmerTouchingLandAtTheSurfaceClimbsOutOrScalesIt) {
  Q7Def& swimmer = DefineCreature("SWIM");
  Fill(PondLeft - 10, PondTop, 10, EarthTop - PondTop, Earth);  // a bank as high as the water
  for (const auto& [canScale, expected] : {std::pair{0, "KneelUp"}, {1, "Scale"}}) {
    swimmer.Core.Physical.CanScale = canScale;
    Q7Object& object = PlaceActing("SWIM", 165, PondTop + 1, "Swim", DIR_Left, COMD_Left);
    object.InLiquid = 1;
    for (int frame = 0; frame < 100 && ActionOf(object) == "Swim"; ++frame) RunFrames(1);
    EXPECT_EQ(ActionOf(object), expected) << canScale;
    if (!canScale) {
      EXPECT_LT(object.Y, PondTop) << "out of the water";
    }
    Round->Objects.Remove(object);
  }
}

TEST_F(Procedures, ShortOfEnergyAnActionStandsStillAndSaysSo) {
  Q7Def& pump = Define("PUMP");
  ASSERT_TRUE(
      pump.ActionMap.CompileText(ActionText("Pump", "FLOAT", "Length=4\nDelay=1\nNextAction=Pump\nEnergyUsage=100\n")));
  const struct {
    int Rule;
    struct {
      int Phase, Energy, NeedEnergy, Time;
    } After[4];  // after each of four frames
  } cases[] = {
      {1, {{1, 150, 0, 1}, {2, 50, 0, 2}, {2, 50, 1, 2}, {2, 50, 1, 2}}},
      {0, {{1, 250, 0, 1}, {2, 250, 0, 2}, {3, 250, 0, 3}, {0, 250, 0, 4}}},
  };
  for (const auto& test : cases) {
    Round->Scenario.Game.StructNeedEnergy = test.Rule;
    Q7Object& object = Place("PUMP", 40, 40);
    ASSERT_TRUE(SetActionByName(Parts(), object, "Pump"));
    object.Energy = 250;
    object.Mobile = 1;
    for (const auto& after : test.After) {
      ActFrames(object, 1);
      EXPECT_EQ(object.Action.Phase, after.Phase) << test.Rule << " " << after.Time;
      EXPECT_EQ(object.Energy, after.Energy) << test.Rule;
      EXPECT_EQ(object.NeedEnergy, after.NeedEnergy) << test.Rule;
      EXPECT_EQ(object.Action.Time, after.Time) << test.Rule;
    }
    if (test.Rule) {
      // Standing still it falls like an object without action; with energy again it goes on.
      EXPECT_EQ(object.YDir, 2 * Round->Landscape.Gravity);
      object.Energy += 1000;
      ActFrames(object, 1);
      EXPECT_EQ(object.Action.Phase, 3);
      EXPECT_EQ(object.NeedEnergy, 0);
      EXPECT_EQ(object.Energy, 950);
    }
  }
  // A usage below 0 from a hostile map gives energy, up to what the value holds.
  Round->Scenario.Game.StructNeedEnergy = 1;
  pump.ActionMap.Actions[0].EnergyUsage = -2000000000;
  Q7Object& object = Place("PUMP", 40, 40);
  ASSERT_TRUE(SetActionByName(Parts(), object, "Pump"));
  object.Energy = 250;
  ActFrames(object, 2);
  EXPECT_EQ(object.Energy, std::numeric_limits<int>::max());
  EXPECT_EQ(object.Action.Phase, 2);
}

TEST_F(Procedures, ABridgeUsesUpItsMaterialDrawsItAheadAndEndsAfter100Frames) {
  DefineCreature("BILD");
  Define("METL");
  Define("LOAM");
  Define("ROCK");
  Fill(60, EarthTop, 80, LandHeight - EarthTop, -1);  // a pit to bridge
  const int x = 55, y = GroundY, row = y + 10;
  for (const auto& [id, material] : {std::pair{"METL", Granite}, {"LOAM", Earth}}) {
    Q7Object& builder = PlaceActing("BILD", x, y, "Walk");
    // Other things carried first do not make a bridge.
    EXPECT_FALSE(ObjectBridge(Parts(), builder, COMD_Right)) << "nothing carried";
    Q7Object& rock = Make("ROCK");
    ASSERT_TRUE(Enter(Parts(), rock, builder));
    EXPECT_FALSE(ObjectBridge(Parts(), builder, COMD_Right));
    EXPECT_EQ(ActionOf(builder), "Walk");
    Round->Objects.Remove(rock);

    Q7Object& content = Make(id);
    ASSERT_TRUE(Enter(Parts(), content, builder));
    ASSERT_TRUE(ObjectBridge(Parts(), builder, COMD_Right)) << id;
    EXPECT_EQ(ActionOf(builder), "Bridge");
    EXPECT_EQ(builder.Action.Data, material);
    EXPECT_EQ(content.Status, 0) << id << " used up";
    EXPECT_TRUE(builder.Contents.empty());
    RunFrames(99);
    EXPECT_EQ(ActionOf(builder), "Bridge");
    EXPECT_EQ(builder.Action.Dir, DIR_Right);
    RunFrames(1);
    EXPECT_EQ(ActionOf(builder), "Walk");
    EXPECT_EQ(builder.Action.ComDir, COMD_None);
    EXPECT_EQ(builder.X, x);
    // Three rows of the material from the builder's feet onwards, over the pit.
    for (int column = 60; column < 75; ++column) {
      for (int r = row; r < row + 3; ++r) EXPECT_EQ(MaterialAt(column, r), material) << id << " " << column << "," << r;
      EXPECT_EQ(MaterialAt(column, row - 1), -1) << column;
      EXPECT_EQ(MaterialAt(column, row + 3), -1) << column;
    }
    for (int column = 80; column < 140; ++column) EXPECT_EQ(MaterialAt(column, row), -1) << column;
    Fill(60, EarthTop, 80, LandHeight - EarthTop, -1);
    Round->Objects.Remove(builder);
  }
}

}  // namespace
}  // namespace objecttest
