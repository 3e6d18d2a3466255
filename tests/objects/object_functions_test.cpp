// object_functions_test.cpp -- the object functions of the script library as scripts call them:
// speeds in tenths, rotation limits, searches by area and by distance, counting by owner, reading
// and changing objects, contents, and removed objects taken for none.
#include <string>
#include <vector>

#include "engine/objects/object_constants.h"
#include "engine/objects/object_operations.h"
#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

class ObjectFunctions : public ObjectRound {};

// Speeds are given and read in tenths of a pixel per frame but stored in 16.16 fixed point, so 25
// tenths becomes 25 × 65536 / 10 = 163840, 1 tenth becomes 6553.6 rounded to 6554, and 3 tenths
// becomes 19660.8 rounded to 19661.
TEST_F(ObjectFunctions, SpeedsAreTenthsOfAPixelRoundedToTheNearest) {
  Define("BALL");
  Q7Object& ball = Place("BALL", 20, 50);
  const std::int32_t handle = Handle(ball);
  // The extreme cases saturate instead of wrapping: 2147483647 tenths stays 2147483647, and
  // −2147483647 tenths becomes the int32 minimum.
  const struct {
    std::int32_t Tenths, Fixed;
  } cases[] = {{25, 163840}, {-25, -163840}, {1, 6554}, {-1, -6554}, {3, 19661}, {0, 0},
               {2147483647, 2147483647}, {-2147483647, -2147483647 - 1}};
  // The pointers to members let one loop run every case against XDir, YDir and RDir, with the
  // script function names built from the axis letter.
  const struct {
    const char* Axis;
    std::int32_t Q7Object::*Speed;
  } axes[] = {{"X", &Q7Object::XDir}, {"Y", &Q7Object::YDir}, {"R", &Q7Object::RDir}};
  for (const auto& axis : axes) {
    for (const auto& test : cases) {
      // Mobile is cleared first, so the check after the call shows that each Set…Dir call itself
      // marks the object mobile.
      ball.Mobile = 0;
      // Par(0) is the speed in tenths and Par(1) the object's handle, and each call returns 1.
      EXPECT_EQ(Eval(std::string("Set") + axis.Axis + "Dir(Par(0), Par(1))", {test.Tenths, handle}), 1);
      EXPECT_EQ(ball.*axis.Speed, test.Fixed) << axis.Axis << " " << test.Tenths;
      EXPECT_EQ(ball.Mobile, 1);
      // Beyond ±32768 pixels a speed no longer holds the tenths asked for.
      if (test.Tenths > -100000000 && test.Tenths < 100000000) {
        EXPECT_EQ(Eval(std::string("Get") + axis.Axis + "Dir(Par(0))", {handle}), test.Tenths) << axis.Axis;
      }
    }
  }
  // A quarter pixel is 2.5 tenths: halves go away from 0 on both sides.
  const struct {
    // Reading converts back with rounding: 16384 × 10 / 65536 = 2.5 rounds to 3, 16383 gives
    // 2.4998 and rounds to 2, and 0x7FFFFFFF gives 327679.99998 and rounds to 327680.
    std::int32_t Fixed, Tenths;
  } readings[] = {{16384, 3}, {-16384, -3}, {16383, 2}, {-16383, -2}, {0x7FFFFFFF, 327680}};
  // XDir is written directly, so only the rounding of GetXDir is tested here.
  for (const auto& reading : readings) {
    ball.XDir = reading.Fixed;
    EXPECT_EQ(Eval("GetXDir(Par(0))", {handle}), reading.Tenths) << reading.Fixed;
  }
}

TEST_F(ObjectFunctions, RotationIsLimitedToWholeTurnDegrees) {
  // Rotate is set on the definition before Place, so the object is made from a definition that may
  // turn.
  Define("WHEL").Core.Rotate = 1;
  Q7Object& wheel = Place("WHEL", 20, 50);
  const struct {
    int Asked, Set;
  } cases[] = {{-10, 0}, {400, 359}, {359, 359}, {0, 0}, {90, 90}};
  for (const auto& test : cases) {
    // SetR returns 1 even when it clamps: −10 becomes 0 and 400 becomes 359. FixR holds the same
    // angle in 16.16.
    EXPECT_EQ(Eval("SetR(Par(0), Par(1))", {test.Asked, Handle(wheel)}), 1);
    EXPECT_EQ(wheel.R, test.Set) << test.Asked;
    EXPECT_EQ(wheel.FixR, test.Set * 65536);
    EXPECT_EQ(Eval("GetR(Par(0))", {Handle(wheel)}), test.Set);
  }
  EXPECT_EQ(wheel.Shape.Width, 2 * 7 + 4);  // turned at 90 degrees: the square around the 10 × 10 shape
}

// Four balls and a box; the list holds the newest of an ID first.
class Searches : public ObjectFunctions {
 protected:
  // The balls are placed as Far, Low, Right and Near, so Near is the newest ball and comes first
  // among them, and the box, made last, comes first overall. Far has owner 2, Low and Right have
  // owner 1, Near has owner 0, and the box has none.
  void SetUp() override {
    ObjectFunctions::SetUp();
    // Nearest uses a width and height of −1, which is the nearest-to-a-point mode, around (0, 0)
    // with no ID. The second test calls it in an object.
    Define("BALL", "Nearest:\n  return(FindObject(0, 0, 0, -1, -1));\n");
    Define("BOXX");
    Far = &Place("BALL", 100, 90, 2);
    Low = &Place("BALL", 20, 40, 1);
    Right = &Place("BALL", 30, 10, 1);
    Near = &Place("BALL", 10, 10, 0);
    Box = &Place("BOXX", 60, 60);
    // With Far inside the box, the container cases have one contained ball and three free ones.
    EXPECT_TRUE(Enter(Parts(), *Far, *Box));
    Low->Action.Name = "Roll";
    // Target2 holds Near's object number, and the action-target cases pass handles that FindObject
    // compares against it.
    Low->Action.Target2 = Near->Number;
    Low->OCF = OCF_Carryable;
  }
  // Parameter slots are: 0 the ID, 1–2 the point, 3–4 the width and height, 5 the condition flags,
  // 6 the action text, 7 an action target, 8 the container, and 9 the object to search on from.
  std::int32_t Find(std::vector<std::int32_t> arguments) {
    return Eval("FindObject(Par(0), Par(1), Par(2), Par(3), Par(4), Par(5), Par(6), Par(7), Par(8), Par(9))",
                std::move(arguments));
  }
  // ObjectCount uses the same slots, except that slot 9 is the owner rather than an object to go
  // on from.
  std::int32_t Count(std::vector<std::int32_t> arguments) {
    return Eval("ObjectCount(Par(0), Par(1), Par(2), Par(3), Par(4), Par(5), Par(6), Par(7), Par(8), Par(9))",
                std::move(arguments));
  }
  Q7Object *Far = nullptr, *Low = nullptr, *Right = nullptr, *Near = nullptr, *Box = nullptr;
};

// Worked cases: the point (33, 14) lies in Right's shape, which spans 25–34 by 5–14 around (30,
// 10). The rectangle (15, 5, 16, 6) holds Right at x = 30 because 30 < 15 + 16, while a width of
// 15 ends at 30 and excludes it. From (26, 36), Low at (20, 40) is nearest, with a squared
// distance of 52.
TEST_F(Searches, FindObjectByKindAndArea) {
  const std::int32_t ball = static_cast<std::int32_t>(IdFromText("BALL")), roll = Text("Roll"), hop = Text("Hop");
  const struct {
    const char* What;
    std::vector<std::int32_t> Arguments;
    const Q7Object* Found;
  } cases[] = {
      {"first in the list", {}, Box},
      {"first ball", {ball}, Near},
      {"shape holds the point", {0, 33, 14, 0, 0}, Right},
      {"no shape holds the point", {0, 45, 14, 0, 0}, nullptr},
      {"nearest to a point", {ball, 26, 36, -1, -1}, Low},
      {"position in the rectangle", {ball, 15, 5, 16, 6}, Right},
      {"rectangle ends before its width", {ball, 15, 5, 15, 6}, nullptr},
      {"rectangle without height", {ball, 0, 0, 50, 0}, nullptr},
      {"condition flags", {0, 0, 0, 0, 0, OCF_Carryable}, Low},
      {"action", {0, 0, 0, 0, 0, 0, roll}, Low},
      {"action and one of its targets", {0, 0, 0, 0, 0, 0, roll, Handle(*Near)}, Low},
      {"action, another target", {0, 0, 0, 0, 0, 0, roll, Handle(*Right)}, nullptr},
      {"action, a target that is no object", {0, 0, 0, 0, 0, 0, roll, 5}, nullptr},
      {"an action nobody has", {0, 0, 0, 0, 0, 0, hop}, nullptr},
      {"in the box", {0, 0, 0, 0, 0, 0, 0, 0, Handle(*Box)}, Far},
      {"not contained", {ball, 100, 90, -1, -1, 0, 0, 0, 124}, Low},
      {"in any container is no container", {0, 0, 0, 0, 0, 0, 0, 0, 123}, nullptr},
      {"after the first ball", {ball, 0, 0, 0, 0, 0, 0, 0, 0, Handle(*Near)}, Right},
      {"after the last", {ball, 0, 0, 0, 0, 0, 0, 0, 0, Handle(*Far)}, nullptr},
      {"after something that is no object", {ball, 0, 0, 0, 0, 0, 0, 0, 0, 77}, nullptr},
  };
  // Each argument list is padded with zeros to ten, and a search that finds nothing returns 0.
  for (const auto& test : cases) {
    std::vector<std::int32_t> arguments = test.Arguments;
    arguments.resize(10);
    EXPECT_EQ(Find(arguments), test.Found ? Handle(*test.Found) : 0) << test.What;
  }
}

// Going on by distance from (0, 0) orders the balls by squared distance: Near 200, Right 1000, Low
// 2000, Far 18100. The ASSERT_LE ends the loop if a search ever returned the same ball again.
TEST_F(Searches, NextGoesOnByDistanceEvenAfterARemovedObject) {
  const std::int32_t ball = static_cast<std::int32_t>(IdFromText("BALL"));
  std::vector<std::int32_t> order;
  for (std::int32_t next = Find({ball, 0, 0, -1, -1, 0, 0, 0, 0, 0}); next != 0;
       next = Find({ball, 0, 0, -1, -1, 0, 0, 0, 0, next})) {
    order.push_back(next);
    ASSERT_LE(order.size(), 4u);
  }
  EXPECT_EQ(order, (std::vector<std::int32_t>{Handle(*Near), Handle(*Right), Handle(*Low), Handle(*Far)}));
  // A removed object is found no more, but a search goes on from it.
  Round->Objects.Remove(*Right);
  // After Right is removed, searching on from Near skips it and gives Low. Searching on from the
  // removed Right still starts at its distance of 1000, and in list mode (width 0) it still starts
  // at its place in the list.
  EXPECT_EQ(Find({ball, 0, 0, -1, -1, 0, 0, 0, 0, Handle(*Near)}), Handle(*Low));
  EXPECT_EQ(Find({ball, 0, 0, -1, -1, 0, 0, 0, 0, Handle(*Right)}), Handle(*Low));
  EXPECT_EQ(Find({ball, 0, 0, 0, 0, 0, 0, 0, 0, Handle(*Right)}), Handle(*Low));
  // Called for an object, the point is relative to it and the object itself is never found.
  Q7Object& self = Place("BALL", 25, 36);
  EXPECT_EQ(CallIn(self, "Nearest"), Handle(*Low));
  EXPECT_EQ(CallIn(*Low, "Nearest"), Handle(self));
}

// Worked counts: the rectangle (0, 0, 31, 41) holds Near, Right and Low but not Far at (100, 90).
// Only the box has no owner. The point (60, 60) is held only by the box's shape. Leaving out the
// contained Far leaves 3 of the 4 balls.
TEST_F(Searches, ObjectCountTakesOwnerZeroForEveryOwner) {
  const std::int32_t ball = static_cast<std::int32_t>(IdFromText("BALL"));
  const struct {
    const char* What;
    std::vector<std::int32_t> Arguments;
    int Count;
  } cases[] = {
      {"every object", {}, 5},
      {"owner 0 is any owner", {ball, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4},
      {"owner 1", {ball, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 2},
      {"owner 2", {ball, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 1},
      {"no owner", {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, 1},
      {"in a rectangle", {ball, 0, 0, 31, 41}, 3},
      {"only a width: the rectangle", {ball, 0, 0, 31, 0}, 0},
      {"no nearest mode: an empty rectangle", {ball, 20, 40, -1, -1}, 0},
      {"at a point", {0, 60, 60, 0, 0}, 1},
      {"not contained", {ball, 0, 0, 0, 0, 0, 0, 0, 124}, 3},
  };
  for (const auto& test : cases) {
    std::vector<std::int32_t> arguments = test.Arguments;
    arguments.resize(10);
    EXPECT_EQ(Count(arguments), test.Count) << test.What;
  }
  // Once Near is removed it is no longer counted, so four balls become 3.
  Round->Objects.Remove(*Near);
  EXPECT_EQ(Count({ball, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 3);
}

TEST_F(ObjectFunctions, ReadingAndChangingObjects) {
  Q7Def& ball = Define("BALL");
  ball.Core.Value = 50;
  ball.Core.CrewMember = 1;
  // Vertex 0 is at (0, 5) and vertex 1 at (3, −5), which the GetVertex cases read back.
  ball.Core.Vertices = 2;
  ball.Core.VertexX[1] = 3;
  ball.Core.VertexY[0] = 5;
  ball.Core.VertexY[1] = -5;
  ball.Core.Components.SetIdCount(IdFromText("ROCK"), 2, true);
  ball.Description = "Round.";
  Define("ROCK");
  Q7Object& object = Place("BALL", 20, 50, 1);
  Q7Object& removed = Place("BALL", 30, 50, 1);
  Round->Objects.Remove(removed);
  // Par(0) is the live object, Par(1) the one removed just after it was made, and Par(2) is 5, a
  // handle that names no object.
  const std::vector<std::int32_t> parameters = {Handle(object), Handle(removed), 5};
  const struct {
    const char* Expression;
    std::int32_t Value;
  } cases[] = {
      {"GetX(Par(0))", 20},
      {"GetY(Par(0))", 50},
      {"GetX(Par(1))", 0},
      {"GetOwner(Par(0))", 1},
      {"GetOwner(Par(1))", -1},
      {"GetController(Par(2))", -1},
      {"GetOwner()", -1},
      {"GetID(Par(0))", static_cast<std::int32_t>(IdFromText("BALL"))},
      {"GetID()", 0},
      {"GetCon(Par(0))", 100},
      {"GetCategory(Par(0))", 0},
      {"BitAnd(GetOCF(Par(0)), OCF_Fullcon())", 0x40},
      {"GetValue(Par(0))", 50},
      {"Value(BALL)", 50},
      {"Value(ZZZZ)", 0},
      {"SetCategory(Q7D_Living(), Par(0))", 1},
      {"GetValue(Par(0))", 0},  // a dead creature is worth nothing
      {"BitAnd(GetOCF(Par(0)), OCF_Living())", 0x8000},
      {"SEqual(GetName(Par(0)), \"BALL\")", 1},
      {"SEqual(GetDesc(Par(0)), \"Round.\")", 1},
      {"GetName(Par(1))", 0},
      {"CrewMember(Par(0))", 1},
      {"ComponentAll(Par(0), ROCK)", 1},
      {"ComponentAll(Par(0), BALL)", 0},
      {"SetLocal(3, 77, Par(0))", 77},
      {"Local(3, Par(0))", 77},
      {"SetLocal(10, 5, Par(0))", 0},
      {"Local(-1, Par(0))", 0},
      {"SetLocal(3, 5, Par(1))", 0},
      {"GetVertexNum(Par(0))", 2},
      {"GetVertex(1, 0, Par(0))", 3},
      {"GetVertex(7, 1, Par(0))", -5},
      {"GetVertex(-3, 1, Par(0))", 5},
      {"SetVertex(30, 0, 1, Par(0))", 0},
      {"SetVertex(1, 1, 9, Par(0))", 1},
      {"GetVertex(1, 1, Par(0))", 9},
      {"AddVertex(4, 6, Par(0))", 1},
      {"GetVertex(2, 1, Par(0))", 6},
      {"SetSolidMask(1, 2, 3, 4, 5, 6, Par(0))", 1},
      {"SetOwner(5, Par(0))", 0},
      {"SetOwner(-1, Par(0))", 1},
      {"GetOwner(Par(0))", -1},
      {"GetController(Par(0))", 1},
      {"SetAlive(7, Par(0))", 1},
      {"GetAlive(Par(0))", 1},
      {"GetValue(Par(0))", 50},
      {"GetDamage(Par(0))", 0},
      {"OnFire(Par(0))", 0},
      {"Extinguish(Par(0))", 0},
      {"ForcePosition(Par(0), 70, 30)", 1},
      {"GetX(Par(0))", 70},
      {"ForcePosition(Par(1), 70, 30)", 0},
      {"RemoveObject(Par(1))", 0},
  };
  // The cases run in order on one object, so later ones rely on earlier changes. GetVertex(7, 1)
  // gives vertex 1's −5 and GetVertex(−3, 1) gives vertex 0's 5, so reading clamps the index,
  // while SetVertex with index 30 is refused. After SetCategory, SetAlive(7) brings the value back
  // to 50.
  for (const auto& test : cases) EXPECT_EQ(Eval(test.Expression, parameters), test.Value) << test.Expression;
  // The six numbers given to SetSolidMask land in SolidMask[0] to SolidMask[5], so index 5 holds
  // 6.
  EXPECT_EQ(object.SolidMask[5], 6);
  // ForcePosition to (70, 30) also set the fixed-point Y and flagged the object for resorting.
  EXPECT_EQ(object.FixY, 30 * 65536);
  EXPECT_TRUE(object.ResortFlag);
  // AssignRemoval returns 1, and Status 0 shows the object is removed at once.
  EXPECT_EQ(Eval("AssignRemoval(Par(0))", parameters), 1);
  EXPECT_EQ(object.Status, 0);
}

// From an object's script, CreateObject offsets x from the caller, here 40 + 5 = 45. It puts the
// new object's bottom edge at the caller's y, here 30, and gives it the caller's owner 2, not the
// owner argument 3. From the scenario script, the owner argument is used.
TEST_F(ObjectFunctions, CreatedNearTheCallerAndForItsOwner) {
  Define("ITEM");
  Define("BOXX",
         "Spawn:\n  return(CreateObject(ITEM, 5, 0, 3));\n"
         "Fill:\n  return(CreateContents(ITEM));\n");
  Q7Object& box = Place("BOXX", 40, 30, 2);
  Q7Object* const spawned = ObjectOf(CallIn(box, "Spawn"));
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->X, 45);
  EXPECT_EQ(spawned->Y + spawned->Shape.Offset[1] + spawned->Shape.Height, 30);
  EXPECT_EQ(spawned->Owner, 2);
  EXPECT_EQ(ObjectOf(Eval("CreateObject(ITEM, 5, 0, 3)"))->Owner, 3);
  Q7Object* const content = ObjectOf(CallIn(box, "Fill"));
  ASSERT_NE(content, nullptr);
  // CreateContents puts the new object straight into the caller and gives it the caller's owner.
  EXPECT_EQ(content->Contained, box.Number);
  EXPECT_EQ(content->Owner, 2);
  // An ID with no definition makes nothing and returns 0.
  EXPECT_EQ(Eval("CreateObject(ZZZZ, 5, 0, 3)"), 0);
  EXPECT_EQ(Eval("CreateContents(ITEM)"), 0);  // the scenario script has no `this`
}

TEST_F(ObjectFunctions, ContentsAreCountedShiftedAndScrolled) {
  Q7Def& item = Define("ITEM");
  Q7Action hang;
  hang.Procedure = DFA_ATTACH;
  item.ActionMap.Actions.push_back(hang);
  Define("ROCK");
  Define("BOXX", "Take:\n  return(GrabContents(Par(0)));\n");
  Q7Object& box = Place("BOXX", 40, 30);
  Q7Object& first = Make("ITEM");
  Q7Object& second = Make("ITEM");
  Q7Object& rock = Make("ROCK");
  for (Q7Object* object : {&first, &second, &rock}) ASSERT_TRUE(Enter(Parts(), *object, box));
  // Each object that enters goes to the front of the contents, so the list reads newest first.
  ASSERT_EQ(box.Contents, (std::vector<ObjectNumber>{rock.Number, second.Number, first.Number}));
  second.Action.Index = 0;  // carried outside, clinging to the box
  // From here on, Contents skips the clinging second item, so index 0 is the rock, index 1 is the
  // first item, and index 2 is none. ContentsCount still counts all three. FindOtherContents
  // returns the first item in list order whose ID differs. ShiftContents moves the rock to the
  // end.
  const std::vector<std::int32_t> parameters = {Handle(box), Handle(first), Handle(second), Handle(rock)};
  const struct {
    const char* Expression;
    std::int32_t Value;
  } cases[] = {
      {"Contents(0, Par(0))", Handle(rock)},
      {"Contents(1, Par(0))", Handle(first)},
      {"Contents(2, Par(0))", 0},
      {"Contents(-1, Par(0))", 0},
      {"Contained(Par(3))", Handle(box)},
      {"Contained(Par(0))", 0},
      {"ContentsCount(0, Par(0))", 3},
      {"ContentsCount(ITEM, Par(0))", 2},
      {"FindContents(ROCK, Par(0))", Handle(rock)},
      {"FindContents(BOXX, Par(0))", 0},
      {"FindOtherContents(ROCK, Par(0))", Handle(second)},
      {"FindOtherContents(ITEM, Par(0))", Handle(rock)},
      {"ShiftContents(Par(0))", 1},  // the leading rock to the end
      {"Contents(0, Par(0))", Handle(first)},
      {"ScrollContents(Par(0))", Handle(first)},
      {"ScrollContents(Par(0))", Handle(rock)},
  };
  for (const auto& test : cases) EXPECT_EQ(Eval(test.Expression, parameters), test.Value) << test.Expression;

  // Out again at a point for the shape's offset, at a random rotation, with speeds in pixels and
  // tenths; then taken back by another container.
  EXPECT_EQ(Eval("Exit(Par(1), 10, 20, -1, 2, -1, 25)", parameters), 1);
  // The script Exit takes (x, y, r, xdir, ydir, rdir). y 20 is for the shape's offset, so Y
  // becomes 20 − 5 = 15. r −1 is random. xdir 2 and ydir −1 are whole pixels (2 × 65536 and
  // −65536). rdir 25 is in tenths (163840).
  EXPECT_EQ(first.X, 10);
  EXPECT_EQ(first.Y, 15);
  EXPECT_TRUE(first.R >= 0 && first.R < 360);
  EXPECT_EQ(first.XDir, 2 * 65536);
  EXPECT_EQ(first.YDir, -65536);
  EXPECT_EQ(first.RDir, 163840);
  // The item is no longer contained, so a second Exit fails.
  EXPECT_EQ(Eval("Exit(Par(1))", parameters), 0);
  // The container comes first, so the first item goes back into the box. The reverse is then
  // refused because it would put the box inside what it holds.
  EXPECT_EQ(Eval("Enter(Par(0), Par(1))", parameters), 1);
  EXPECT_EQ(Eval("Enter(Par(1), Par(0))", parameters), 0);
  Q7Object& chest = Place("BOXX", 0, 0);
  // GrabContents moves all three objects from the box into the calling chest.
  EXPECT_EQ(CallIn(chest, "Take", {Handle(box)}), 1);
  EXPECT_TRUE(box.Contents.empty());
  EXPECT_EQ(chest.Contents.size(), 3u);
}

}  // namespace
}  // namespace objecttest
