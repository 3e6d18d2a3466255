// contact_reaction_test.cpp -- what actions do when their object hits something: walking into a wall,
// landing at different speeds, scaling over a top edge; the rules one by one in a table, and the
// search for a step up.
#include "engine/landscape/landscape.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/standard_actions.h"
#include "tests/objects/action_fixture.h"

namespace objecttest {
namespace {

// Relative to the creature's position.
struct Block {
  // The block's offset and size are in pixels. Cases write {} where nothing is to be placed.
  int X, Y, Width, Height;
};

class ContactReactions : public ActionRound {
 protected:
  // GroundY is the y at which a creature stands on the earth's top. It is six rows above EarthTop,
  // as the landing test checks.
  static constexpr int GroundY = EarthTop - 6;
  // Each case fills with Earth before it runs and with -1 afterwards, so one case's blocks do not
  // reach the next.
  void FillAround(int x, int y, const Block& block, int material) {
    Fill(x + block.X, y + block.Y, block.Width, block.Height, material);
  }
};

TEST_F(ContactReactions, WalkingIntoAWallScalesItOrStops) {
  Q7Def& walker = DefineCreature("WALK");
  // The wall covers columns 100 … 109 from row 40 down to the earth, and it stays in place for
  // both runs.
  Fill(100, 40, 10, EarthTop - 40, Earth);
  for (const int canScale : {1, 0}) {
    walker.Core.Physical.CanScale = canScale;
    Q7Object& object = PlaceActing("WALK", 80, GroundY, "Walk", DIR_Right, COMD_Right);
    // Frames run until the walk ends or its command direction changes, capped at 60 frames.
    for (int frame = 0; frame < 60 && ActionOf(object) == "Walk" && object.Action.ComDir == COMD_Right; ++frame)
      RunFrames(1);
    // Walking right, the creature stops six columns short of the wall at 100, whether or not it
    // can scale.
    EXPECT_EQ(object.X, 94) << "against the wall";
    // Only a creature that can scale turns to "Scale", heading up. One that cannot keeps "Walk"
    // but has its command direction cleared.
    EXPECT_EQ(ActionOf(object), canScale ? "Scale" : "Walk");
    EXPECT_EQ(object.Action.ComDir, canScale ? COMD_Up : COMD_None);
    EXPECT_EQ(object.Action.Dir, DIR_Right);
    // Removing the object lets the second pass start from a fresh creature at x 80.
    Round->Objects.Remove(object);
  }
}

// The speed is the frame's (|XDir| + |YDir|) as the condition flags hold it.
TEST_F(ContactReactions, LandingHardLiesFlatFastKneelsAndSlowWalksOn) {
  // The thresholds are inclusive, working on the speed |XDir| + |YDir| in pixels: 8 or more lies
  // flat, 6 up to below 8 kneels, and below 6 walks on. For example, 4 + 4 = 8 gives FlatUp.
  DefineCreature("FALL");
  const struct {
    const char* Falling;
    std::int32_t XDir, YDir;
    const char* Landed;
  } cases[] = {
      {"Jump", 0, 8 * One, "FlatUp"},   {"Jump", 0, 8 * One - 1, "KneelDown"}, {"Jump", 0, 6 * One, "KneelDown"},
      {"Jump", 0, 6 * One - 1, "Walk"}, {"Jump", 0, 3 * One, "Walk"},          {"Jump", 4 * One, 4 * One, "FlatUp"},
      {"Tumble", 0, 3 * One, "FlatUp"},  // from an action that disables the object
  };
  for (const auto& test : cases) {
    // Starting two rows above the ground, a single frame is enough to land. The landing puts it
    // exactly at GroundY with its fall speed cleared.
    Q7Object& object = PlaceActing("FALL", 40, GroundY - 2, test.Falling);
    object.XDir = test.XDir;
    object.YDir = test.YDir;
    RunFrames(1);
    EXPECT_EQ(ActionOf(object), test.Landed) << test.Falling << " " << test.XDir << " " << test.YDir;
    EXPECT_EQ(object.Y, GroundY);
    EXPECT_EQ(object.YDir, 0);
    Round->Objects.Remove(object);
  }
}

TEST_F(ContactReactions, ScalingUpToTheTopEdgeClimbsOverAndStandsOnTop) {
  DefineCreature("CLMB");
  // The block's top edge is row 50, from column 100 rightwards.
  Fill(100, 50, 40, EarthTop - 50, Earth);
  Q7Object& object = PlaceActing("CLMB", 94, 65, "Scale", DIR_Right, COMD_Up);
  for (int frame = 0; frame < 40 && ActionOf(object) == "Scale"; ++frame) RunFrames(1);
  EXPECT_EQ(ActionOf(object), "KneelUp");
  EXPECT_GT(object.X, 99) << "over the edge";
  EXPECT_LT(object.Y, 50);
  RunFrames(10);
  EXPECT_EQ(ActionOf(object), "Walk");
  // Standing on the edge at row 50 puts it at 50 − 6 = 44, the same six-row offset as GroundY.
  EXPECT_EQ(object.Y, 44) << "standing on the top";
}

// One rule at a time: the object in an action with a contact, the action it is in afterwards.
TEST_F(ContactReactions, EachProcedureReactsToEachSideInItsWay) {
  Q7Def& full = DefineCreature("FULL");
  full.Core.Physical.CanScale = full.Core.Physical.CanHangle = 1;
  Q7Def& bare = DefineCreature("BARE");  // no "Scale", no "Hangle"
  // BARE is able to scale and hangle but lacks those actions, while WEAK has the actions but lacks
  // the ability. Comparing them with FULL separates the two cases.
  std::erase_if(bare.ActionMap.Actions, [](const Q7Action& action) {
    return std::string_view(action.Name) == "Scale" || std::string_view(action.Name) == "Hangle";
  });
  // Resolve is called again once the actions are erased, so the map is rebuilt from the shortened
  // list.
  bare.ActionMap.Resolve();
  bare.Core.Physical.CanScale = bare.Core.Physical.CanHangle = 1;
  DefineCreature("WEAK");  // neither scales nor hangles
  const struct {
    const char* Id;
    const char* Action;
    int Dir, ComDir, Contact;
    std::int32_t XDir;
    const char* After;
    int AfterDir, AfterComDir, Dx, Dy;
    // By default the creature is in open air at (120, 40). The first Swim case differs only in
    // place: at (170, 70) it swims on, while at the default it climbs out 2 right and 2 up.
    int X = 120, Y = 40;
    Block Around = {};
  } cases[] = {
      {"FULL", "Jump", DIR_Right, COMD_None, CNAT_Right, 2 * One, "Scale", DIR_Right, COMD_None, 0, 0},
      {"BARE", "Jump", DIR_Right, COMD_None, CNAT_Right, 2 * One, "Jump", DIR_Right, COMD_None, -1, 1},   // nudged free
      {"FULL", "Jump", DIR_Left, COMD_None, CNAT_Right, 6 * One, "Tumble", DIR_Right, COMD_None, -1, 1},  // fast
      {"FULL", "Jump", DIR_Left, COMD_None, CNAT_Top, 0, "Hangle", DIR_Left, COMD_None, 0, 0},
      {"BARE", "Jump", DIR_Left, COMD_None, CNAT_Top, 0, "Jump", DIR_Left, COMD_None, 0, 1},
      {"FULL", "Walk", DIR_Left, COMD_Left, CNAT_Left, -One, "Scale", DIR_Left, COMD_Up, 0, 0},
      {"WEAK", "Walk", DIR_Left, COMD_Left, CNAT_Left, -One, "Walk", DIR_Left, COMD_None, 0, 0},
      {"WEAK", "Walk", DIR_Left, COMD_Right, CNAT_Left, -One, "Jump", DIR_Left, COMD_Right, 0, 0},  // turned away
      {"FULL", "Dig", DIR_Left, COMD_DownLeft, CNAT_Bottom, 0, "Dig", DIR_Left, COMD_Left, 0, 0},
      {"FULL", "Walk", DIR_Left, COMD_None, CNAT_Top, 0, "Walk", DIR_Left, COMD_None, 0, 0},
      {"FULL", "Scale", DIR_Right, COMD_Up, CNAT_Top, 0, "Hangle", DIR_Left, COMD_Left, 0, 0},
      {"WEAK", "Scale", DIR_Right, COMD_Up, CNAT_Top, 0, "Scale", DIR_Right, COMD_None, 0, 0},
      {"FULL", "Scale", DIR_Right, COMD_Down, CNAT_Bottom, 0, "Walk", DIR_Right, COMD_None, 0, 0},
      {"FULL", "Scale", DIR_Right, COMD_Up, CNAT_Bottom, 0, "KneelUp", DIR_Right, COMD_Right, 7, -7},
      // Under a roof there is no step up: it stands.
      {"FULL",
       "Scale",
       DIR_Right,
       COMD_Up,
       CNAT_Bottom,
       0,
       "Walk",
       DIR_Right,
       COMD_None,
       0,
       0,
       40,
       40,
       {-20, -30, 40, 25}},
      {"FULL", "Hangle", DIR_Right, COMD_Right, CNAT_Left, 0, "Scale", DIR_Left, COMD_Down, 0, 0},
      {"WEAK", "Hangle", DIR_Right, COMD_Right, CNAT_Left, 0, "Hangle", DIR_Right, COMD_None, 0, 0},
      {"FULL", "Dig", DIR_Right, COMD_DownRight, CNAT_Bottom, 0, "Dig", DIR_Right, COMD_Right, 0, 0},
      {"FULL", "Dig", DIR_Right, COMD_Down, CNAT_Bottom, 0, "Walk", DIR_Right, COMD_None, 0, 0},
      {"FULL", "Dig", DIR_Right, COMD_Right, CNAT_Right, 0, "Walk", DIR_Right, COMD_None, 0, 0},
      {"FULL", "Swim", DIR_Right, COMD_None, CNAT_Bottom, 0, "Swim", DIR_Right, COMD_None, 0, 0, 170, 70},
      {"FULL", "Swim", DIR_Right, COMD_None, CNAT_Bottom, 0, "KneelUp", DIR_Right, COMD_Right, 2, -2},
  };
  for (const auto& test : cases) {
    Q7Object& object = PlaceActing(test.Id, test.X, test.Y, test.Action, test.Dir, test.ComDir);
    FillAround(test.X, test.Y, test.Around, Earth);
    object.XDir = test.XDir;
    // The condition flags are updated after XDir is set, because the reaction reads the speed from
    // them. The contact is then set by hand and a single reaction is run, with no frame.
    UpdateOCF(Parts(), object);
    object.Shape.ContactCNAT = test.Contact;
    ContactReaction(Parts(), object);
    const std::string which = std::string(test.Id) + " " + test.Action + " contact " + std::to_string(test.Contact) +
                              " comdir " + std::to_string(test.ComDir);
    EXPECT_EQ(ActionOf(object), test.After) << which;
    EXPECT_EQ(object.Action.Dir, test.AfterDir) << which;
    EXPECT_EQ(object.Action.ComDir, test.AfterComDir) << which;
    EXPECT_EQ(object.X, test.X + test.Dx) << which;
    EXPECT_EQ(object.Y, test.Y + test.Dy) << which;
    // The block is cleared and the object removed so that every case starts on the same empty
    // landscape.
    FillAround(test.X, test.Y, test.Around, -1);
    Round->Objects.Remove(object);
  }
}

// Losing the surface it clung to: a scaler going up steps over the edge, one holding still pushes
// off the wall; anything else jumps off with its own speed.
TEST_F(ContactReactions, LosingTheSurfaceClimbsOverPushesOffOrJumpsOff) {
  DefineCreature("CLMB");
  const Block low{-20, -30, 40, 25};
  const struct {
    const char* Action;
    int Dir, ComDir;
    Block Around;
    const char* After;
    std::int32_t XDir;
    int Dx, Dy;
  } cases[] = {
      {"Walk", DIR_Right, COMD_Right, {}, "Jump", One, 0, 0},
      {"Scale", DIR_Right, COMD_Up, {}, "KneelUp", 0, 7, -7},
      {"Scale", DIR_Right, COMD_None, {}, "Jump", -One, 0, 0},
      {"Scale", DIR_Left, COMD_None, {}, "Jump", One, 0, 0},
      {"Scale", DIR_Right, COMD_Down, {}, "Jump", One, 0, 0},
      {"Scale", DIR_Right, COMD_Up, low, "Jump", One, 0, 0},  // no step over: it lets go
  };
  for (const auto& test : cases) {
    Q7Object& object = PlaceActing("CLMB", 100, 50, test.Action, test.Dir, test.ComDir);
    FillAround(100, 50, test.Around, Earth);
    // Each case starts with one pixel right and one up. The results show the upward speed always
    // cleared, while XDir is kept, reversed or zeroed.
    object.XDir = One;
    object.YDir = -One;
    // A scaler holding still pushes off away from the wall, against its Dir: facing right it gets
    // -One, facing left One.
    AttachmentLost(Parts(), object);
    EXPECT_EQ(ActionOf(object), test.After) << test.Action << " " << test.ComDir;
    EXPECT_EQ(object.XDir, test.XDir) << test.Action << " " << test.ComDir << " " << test.Dir;
    EXPECT_EQ(object.YDir, 0);
    EXPECT_EQ(object.X, 100 + test.Dx);
    EXPECT_EQ(object.Y, 50 + test.Dy);
    FillAround(100, 50, test.Around, -1);
    Round->Objects.Remove(object);
  }
  // Without an action it falls.
  Q7Object& object = Place("CLMB", 100, 50);
  AttachmentLost(Parts(), object);
  // With no action, losing the surface gives the object the default gravity as its fall speed and
  // sets it moving.
  EXPECT_EQ(object.YDir, DefaultGravity);
  EXPECT_EQ(object.Mobile, 1);
}

// A scaler looks for the highest step up first (7 … 1), anything else for the lowest (2 … 7); a
// step is free when no vertex but the bottom one touches.
TEST_F(ContactReactions, ClimbingOverTakesTheFirstFreeStepInItsOrder) {
  DefineCreature("CLMB");
  // The roof covers rows 20 … 40 and the low block rows 20 … 44, both 20 columns either side.
  // Ahead starts 7 columns forward and 3 rows up.
  const Block none{0, 0, 0, 0}, roof{-20, -30, 40, 21}, low{-20, -30, 40, 25}, ahead{7, -3, 20, 20};
  const struct {
    const char* Action;
    int Dir;
    Block Around;
    int Step;  // 0: none free
  } cases[] = {
      {"Scale", DIR_Right, none, 7},  {"Scale", DIR_Left, none, 7},  {"Walk", DIR_Right, none, 2},
      {"Walk", DIR_Left, none, 2},    {"Scale", DIR_Right, roof, 4}, {"Walk", DIR_Right, roof, 2},
      {"Scale", DIR_Right, ahead, 7}, {"Walk", DIR_Right, ahead, 4}, {"Scale", DIR_Right, low, 0},
      {"Walk", DIR_Right, low, 0},
  };
  // Under the roof the scaler's steps 7, 6 and 5 fail and 4 is the first free one, while the
  // walker's first try, 2, is already free. With the block ahead, the walker's steps 2 and 3 are
  // blocked.
  for (const auto& test : cases) {
    Q7Object& object = PlaceActing("CLMB", 100, 50, test.Action, test.Dir, COMD_Up);
    FillAround(100, 50, test.Around, Earth);
    const int forward = test.Dir == DIR_Right ? 1 : -1;
    // The result is true exactly when a step was free. When none is, the object keeps its place
    // and its action.
    EXPECT_EQ(ObjectClimbOver(Parts(), object), test.Step != 0) << test.Action << " " << test.Step;
    EXPECT_EQ(ActionOf(object), test.Step ? "KneelUp" : test.Action);
    EXPECT_EQ(object.X, 100 + forward * test.Step) << test.Action << " " << test.Dir;
    EXPECT_EQ(object.Y, 50 - test.Step) << test.Action << " " << test.Dir;
    if (test.Step) {
      EXPECT_EQ(object.Action.ComDir, test.Dir == DIR_Right ? COMD_Right : COMD_Left);
      // After a climb the sub-pixel y is set to the whole pixel it moved to.
      EXPECT_EQ(object.FixY, object.Y * One);
    }
    FillAround(100, 50, test.Around, -1);
    Round->Objects.Remove(object);
  }
}

}  // namespace
}  // namespace objecttest
