// object_movement_test.cpp -- objects falling, landing, sliding, tipping over, held at the border
// and carried by a moving solid mask, in a small landscape of the test's own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/object_constants.h"
#include "engine/objects/object_movement.h"
#include "tests/landscape/landscape_fixture.h"

namespace landtest {
namespace {

// A 6 × 6 box whose four vertices sit at the middle of its sides.
Q7Def& AddBox(const char* id, int category = Q7D_Object) {
  auto definition = std::make_unique<Q7Def>();
  Q7DefCore& core = definition->Core;
  core.id = IdFromText(id);
  core.Category = category;
  core.Width = core.Height = 6;
  core.Offset[0] = core.Offset[1] = -3;
  core.Mass = 10;
  core.Vertices = 4;
  const int xs[] = {0, 0, -3, 3}, ys[] = {3, -3, 0, 0}, cnat[] = {CNAT_Bottom, CNAT_Top, CNAT_Left, CNAT_Right};
  for (int i = 0; i < 4; ++i) {
    core.VertexX[i] = xs[i];
    core.VertexY[i] = ys[i];
    core.VertexCNAT[i] = cnat[i];
    core.VertexFriction[i] = 50;
  }
  Q7Def& added = *definition;
  Game.Definitions.Add(std::move(definition), Overload::Allow);
  return added;
}

class ObjectMovement : public LandscapeTest {
 protected:
  void SetUp() override {
    LandscapeTest::SetUp();
    MakeLandscape(200, 100);
  }
  // Frames of the object list with the round's counters going on.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Game.Tick10 = (Game.Tick10 + 1) % 10;
      Game.Tick35 = (Game.Tick35 + 1) % 35;
      Game.Objects.Execute(Game.Tick35, 1);
    }
  }
  static void FillRect(int x, int y, int width, int height, std::uint8_t pixel) {
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) Game.Landscape.SetPix(column, row, pixel);
  }
};

TEST_F(ObjectMovement, AFallingObjectLandsOnFlatGroundAndRests) {
  AddBox("ROCK");
  FillBelow(80, Pix(Earth));
  Q7Object* rock = Game.Objects.Create(IdFromText("ROCK"), NoOwner, 50, 20, 0);
  ASSERT_NE(rock, nullptr);
  rock->Mobile = 1;
  RunFrames(200);
  EXPECT_EQ(rock->X, 50);
  EXPECT_EQ(rock->Y, 76);  // its bottom vertex right above the ground
  // Resting: gravity pulls it into the ground now and then, and it stays where it is.
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    ASSERT_EQ(rock->Y, 76);
  }
}

TEST_F(ObjectMovement, AnObjectOnASlopeSlidesDownToItsFoot) {
  AddBox("ROCK");
  FillBelow(90, Pix(Earth));
  // A 45° slope falling to the right, from (20, 30) down to the floor at x = 80.
  for (int x = 0; x < 80; ++x) FillRect(x, 30 + (x < 20 ? 0 : x - 20), 1, 100, Pix(Earth));
  Q7Object* rock = Game.Objects.Create(IdFromText("ROCK"), NoOwner, 30, 10, 0);
  rock->Mobile = 1;
  RunFrames(600);
  EXPECT_GE(rock->X, 80);  // at the foot, on the floor
  EXPECT_EQ(rock->Y, 86);
}

TEST_F(ObjectMovement, ARestingObjectFallsOnceItsGroundIsDugAway) {
  AddBox("ROCK");
  FillBelow(80, Pix(Earth));
  Q7Object* rock = Game.Objects.Create(IdFromText("ROCK"), NoOwner, 50, 76, 0);
  RunFrames(30);
  ASSERT_EQ(rock->Y, 76);
  FillRect(40, 80, 20, 10, 104);  // a pit under it
  RunFrames(40);
  EXPECT_EQ(rock->Y, 86);
}

TEST_F(ObjectMovement, ARotatingObjectLandingOnOneCornerTipsOver) {
  Q7Def& crate = AddBox("CRAT");
  crate.Core.Rotate = 1;
  // Vertices at the corners only: landing on an edge, one corner touches first.
  const int xs[] = {-3, 3, -3, 3}, ys[] = {3, 3, -3, -3};
  for (int i = 0; i < 4; ++i) {
    crate.Core.VertexX[i] = xs[i];
    crate.Core.VertexY[i] = ys[i];
    crate.Core.VertexCNAT[i] = CNAT_Bottom;
  }
  FillBelow(90, Pix(Earth));
  FillRect(0, 60, 52, 40, Pix(Earth));  // a ledge whose edge the crate's right corner hits
  Q7Object* object = Game.Objects.Create(IdFromText("CRAT"), NoOwner, 50, 20, 0);
  object->Mobile = 1;
  RunFrames(120);
  EXPECT_NE(object->R, 0);
}

TEST_F(ObjectMovement, BorderBoundHoldsAnObjectAtTheSide) {
  Q7Def& box = AddBox("BALL");
  box.Core.BorderBound = 1;
  FillBelow(80, Pix(Earth));
  Q7Object* ball = Game.Objects.Create(IdFromText("BALL"), NoOwner, 10, 76, 0, -3 * 65536);
  RunFrames(20);
  EXPECT_EQ(ball->X, 3);  // −Offset.x
  EXPECT_EQ(ball->Status, 1);
}

TEST_F(ObjectMovement, AnObjectLeavingTheMapSidewaysIsRemoved) {
  AddBox("BALL");
  FillBelow(80, Pix(Earth));
  Game.Landscape.LeftOpen = 100;
  Q7Object* ball = Game.Objects.Create(IdFromText("BALL"), NoOwner, 10, 76, 0, -3 * 65536);
  RunFrames(20);
  EXPECT_EQ(ball->Status, 0);
}

TEST_F(ObjectMovement, AnUprightObjectIsCarriedByAMovingSolidMask) {
  // The lift: an 8 × 2 mask of its graphics, at its shape's origin.
  Q7Def& lift = AddBox("LIFT", Q7D_Vehicle);
  lift.Core.SolidMask[2] = 20;
  lift.Core.SolidMask[3] = 2;
  lift.Core.SolidMask[4] = -7;
  lift.Core.SolidMask[5] = 6;
  lift.Graphics.resize(1);
  lift.Graphics[0].Width = 20;
  lift.Graphics[0].Height = 2;
  lift.Graphics[0].Pixels.assign(40, 1);
  Q7Def& crate = AddBox("CRAT");
  crate.Core.UprightAttach = CNAT_Bottom;
  // Both are made with their bottom edge (3 below the position) at the y given: the lift at y = 50.
  Q7Object* platform = Game.Objects.Create(IdFromText("LIFT"), NoOwner, 40, 53, 0);
  // The crate stands on the mask (its top row at y = 50 − 3 + 6 = 53), at y = 49.
  Q7Object* object = Game.Objects.Create(IdFromText("CRAT"), NoOwner, 40, 52, 0);
  ASSERT_EQ(Game.Landscape.GetMat(40, 53), Vehicle);
  for (int frame = 0; frame < 20; ++frame) {
    // Driven like a lift's action: one pixel to the right a frame, never falling.
    platform->XDir = 65536;
    platform->YDir = 0;
    platform->FixY = 50 * 65536;
    platform->Mobile = 1;
    RunFrames(1);
  }
  EXPECT_EQ(platform->X, 60);
  // Clinging only while it rests (every other frame without an action of its own), it goes along.
  EXPECT_GE(object->X, 48);
  EXPECT_LE(object->X, 60);
  EXPECT_EQ(object->Y, 49);
}

}  // namespace
}  // namespace landtest

namespace landtest {
namespace {

TEST_F(ObjectMovement, TheRoundHoldsABoundedNumberOfObjects) {
  AddBox("ROCK");
  for (int i = 0; i < ObjectLimit; ++i) ASSERT_NE(Game.Objects.Create(IdFromText("ROCK"), NoOwner, 50, 20, 0), nullptr);
  EXPECT_EQ(Game.Objects.Create(IdFromText("ROCK"), NoOwner, 50, 20, 0), nullptr);
  Game.Objects.CastObjects(IdFromText("ROCK"), 1000000, 0, 50, 20);  // ends at once: the limit holds
  EXPECT_EQ(Game.Objects.Count(), ObjectLimit);
}

}  // namespace
}  // namespace landtest

namespace landtest {
namespace {

// A definition loaded again during the round: its objects take the new one; objects whose
// definition is gone are removed, and the old definition lives on while anything may point at it.
TEST_F(ObjectMovement, ObjectsFollowAReloadedDefinition) {
  const Q7Def* const before = &AddBox("ROCK");
  AddBox("GOLD");
  Q7Object* rock = Game.Objects.Create(IdFromText("ROCK"), NoOwner, 50, 20, 0);
  Q7Object* gold = Game.Objects.Create(IdFromText("GOLD"), NoOwner, 60, 20, 0);
  Q7Def& after = AddBox("ROCK");
  after.Core.Height = 12;
  ASSERT_TRUE(Game.Definitions.Remove(IdFromText("GOLD")));
  Game.Objects.FollowDefinitions();
  EXPECT_EQ(rock->Def, &after);
  EXPECT_EQ(rock->Shape.Height, 12);
  EXPECT_EQ(gold->Status, 0);
  EXPECT_EQ(before->Core.Height, 6);  // still there (the sanitizers would see a freed one)
  EXPECT_EQ(gold->Def->Core.Height, 6);
}

}  // namespace
}  // namespace landtest
