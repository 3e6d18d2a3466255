// object_shape_test.cpp -- shapes as definitions give them, grown with completion and turned with
// rotation, in integers that every machine computes alike.
#include <gtest/gtest.h>

#include "common/core/integer_trig.h"
#include "engine/objects/object_shape.h"

namespace {

Q7DefCore Crate() {
  Q7DefCore core;
  core.Width = 20;
  core.Height = 10;
  core.Offset[0] = -10;
  core.Offset[1] = -5;
  core.FireTop = 4;
  core.Vertices = 3;
  const int xs[] = {0, -10, 10}, ys[] = {5, -5, -5}, cnat[] = {8, 5, 6}, friction[] = {50, 40, 30};
  for (int i = 0; i < 3; ++i) {
    core.VertexX[i] = xs[i];
    core.VertexY[i] = ys[i];
    core.VertexCNAT[i] = cnat[i];
    core.VertexFriction[i] = friction[i];
  }
  return core;
}

TEST(IntegerRotation, ExactAtQuarterTurnsAndTruncatedAsAWhole) {
  struct Case {
    int Angle, X, Y, TurnedX, TurnedY;
  } cases[] = {
      {90, 10, 0, 0, 10},    {180, 10, 3, -10, -3}, {270, 10, 0, 0, -10}, {-90, 0, 10, 10, 0},
      {30, 100, 0, 86, 50},  // 86.60…, and 50 exactly, where a double computation gives 49
      {45, 10, 10, 0, 14},   // 0 exactly; 14.14… truncated
      {720 + 90, 7, 0, 0, 7},
  };
  for (const Case& test : cases) {
    int x = test.X, y = test.Y;
    RotatePoint(test.Angle, x, y);
    EXPECT_EQ(x, test.TurnedX) << test.Angle;
    EXPECT_EQ(y, test.TurnedY) << test.Angle;
  }
}

TEST(ObjectShape, GrowsFromItsBottomUnlessTheWholeShapeStretches) {
  const Q7DefCore crate = Crate();
  const Q7Shape half = ShapeAt(crate, 50000, 0);
  EXPECT_EQ(half.Width, 20);
  EXPECT_EQ(half.Offset[0], -10);
  EXPECT_EQ(half.Height, 5);
  EXPECT_EQ(half.Offset[1], -2);  // -2.5 truncated
  EXPECT_EQ(half.FireTop, 2);
  EXPECT_EQ(half.VertexX[1], -10);
  EXPECT_EQ(half.VertexY[1], -2);

  Q7DefCore stretching = crate;
  stretching.StretchGrowth = 1;
  const Q7Shape whole = ShapeAt(stretching, 50000, 0);
  EXPECT_EQ(whole.Width, 10);
  EXPECT_EQ(whole.Offset[0], -5);
  EXPECT_EQ(whole.VertexX[2], 5);
  EXPECT_EQ(whole.VertexFriction[2], 30);
}

TEST(ObjectShape, TurnsOnlyWithRotateIntoTheSquareOfEveryRotation) {
  Q7DefCore crate = Crate();
  EXPECT_EQ(ShapeAt(crate, 100000, 90).VertexX[0], 0);  // no Rotate: unturned
  EXPECT_EQ(ShapeAt(crate, 100000, 90).Width, 20);
  crate.Rotate = 1;
  const Q7Shape turned = ShapeAt(crate, 100000, 90);
  EXPECT_EQ(turned.VertexX[0], -5);  // (0, 5) → (−5, 0)
  EXPECT_EQ(turned.VertexY[0], 0);
  EXPECT_EQ(turned.VertexCNAT[0], 8);  // directions stay those of the definition
  // d = ⌊√(10² + 5²)⌋ = 11: the square from (−13, −13), 26 wide.
  EXPECT_EQ(turned.Offset[0], -13);
  EXPECT_EQ(turned.Offset[1], -13);
  EXPECT_EQ(turned.Width, 26);
  EXPECT_EQ(turned.Height, 26);
}

TEST(ObjectShape, DefinitionValuesOutOfRangeStayInRange) {
  Q7DefCore core = Crate();
  core.Vertices = 1000;
  core.Height = 2000000000;
  core.Offset[0] = -2000000000;
  core.Rotate = 1;
  core.StretchGrowth = 1;
  EXPECT_EQ(ShapeAt(core, 100000, 0).Vertices, MaxVertices);
  EXPECT_EQ(ShapeAt(core, 100000, 10).Width, 2147483646);  // the square, kept in 32 bits
  EXPECT_EQ(ShapeAt(core, 150000, 0).Height, 2147483647);  // an oversize object grown beyond 100 %
}

}  // namespace
