// object_operations_test.cpp -- completion and its calls, containers (cycles refused, deep nesting,
// what survives leaving one), death, change of definition and splitting into components.
#include <cstdio>
#include <limits>

#include "engine/objects/object_constants.h"
#include "engine/objects/object_operations.h"
#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

// BottomOf is the shape's bottom edge in landscape rows, which growth must keep. CountOf counts
// the round's objects of an ID.
class ObjectOperations : public ObjectRound {
 protected:
  static int BottomOf(const Q7Object& object) { return object.Y + object.Shape.Offset[1] + object.Shape.Height; }
  int CountOf(const char* id) const { return Round->Objects.Count(IdFromText(id)); }
  // In the first action of its definition, facing right.
  static void Act(Q7Object& object, const char* name, int comDir) {
    object.Action.Name = name;
    object.Action.Index = 0;
    object.Action.Dir = 1;
    object.Action.ComDir = comDir;
  }
};

// The script logs GetCon in Completion and then logs Initialize, so Lines records how often and in
// what order the two calls come.
const char* const CompletionScript =
    "Completion:\n  Log(\"Completion %d\", GetCon());\n  return(1);\n"
    "Initialize:\n  Log(\"Initialize\");\n  return(1);\n";

// The site stands 20 high, its position 5 above its bottom edge: growing moves the position up.
TEST_F(ObjectOperations, GrowingKeepsTheBottomEdgeAndCompletionIsToldOnceInOrder) {
  Q7Def& site = Define("SITE", CompletionScript);
  site.Core.Construction = 1;
  site.Core.Width = site.Core.Height = 20;
  site.Core.Offset[0] = -10;
  site.Core.Offset[1] = -15;
  // The site's bottom edge is at y 80, it has no owner, and it starts at 10 percent, which is Con
  // 10000 of 100000. Its height and offset scale with Con. At 50 percent the height is 10 and the
  // offset is −7 (−7.5 truncated), so Y = 80 − 10 + 7 = 77.
  const std::int32_t handle = Eval("CreateConstruction(SITE, 50, 80, -1, 10)");
  Q7Object* const object = ObjectOf(handle);
  ASSERT_NE(object, nullptr);
  const struct {
    int Percent;  // the change that leads to this step
    int Con, Height, Y;
  } steps[] = {{0, 10000, 2, 79}, {40, 50000, 10, 77}, {50, 100000, 20, 75}, {10, 100000, 20, 75}};
  // Script DoCon adds percent: 40 from 10 gives 50, and 50 more gives 100. The last 10 stays
  // capped at 100000 with no second completion call.
  for (const auto& step : steps) {
    if (step.Percent) {
      EXPECT_EQ(Eval("DoCon(Par(0), Par(1))", {step.Percent, handle}), 1);
    }
    EXPECT_EQ(object->Con, step.Con);
    EXPECT_EQ(object->Shape.Height, step.Height);
    EXPECT_EQ(object->Y, step.Y) << step.Con;
    EXPECT_EQ(BottomOf(*object), 80) << step.Con;
    EXPECT_EQ(object->FixY, step.Y * 65536);
  }
  // Completion ran only once, on reaching full completion, where GetCon reads 100, and Initialize
  // followed it.
  EXPECT_EQ(Lines, (std::vector<std::string>{"Completion 100", "Initialize"}));

  // A complete object is told so as it is made; one whose completion call removes it is no object.
  Lines.clear();
  EXPECT_NE(Eval("CreateObject(SITE, 20, 50, -1)"), 0);
  EXPECT_EQ(Lines, (std::vector<std::string>{"Completion 100", "Initialize"}));
  Lines.clear();
  Define("GONE", "Completion:\n  RemoveObject();\n  return(1);\nInitialize:\n  Log(\"Initialize\");\n  return(1);\n");
  // GONE removes itself in Completion, so CreateObject returns 0, and its Initialize never runs.
  EXPECT_EQ(Eval("CreateObject(GONE, 20, 50, -1)"), 0);
  EXPECT_EQ(CountOf("GONE"), 0);
  EXPECT_TRUE(Lines.empty());

  // A turned object stays where it is; one at no completion is removed.
  Q7Def& wheel = Define("WHEL");
  wheel.Core.Rotate = 1;
  wheel.Core.Offset[1] = -15;
  wheel.Core.Height = 20;
  // The turned wheel at half completion keeps its Y when it grows. The upright site, by contrast,
  // moved up to keep its bottom edge.
  Q7Object& turned = Make("WHEL", 20, 50, 50000);
  turned.R = 30;
  const int y = turned.Y;
  // The C++ DoCon takes Con units, so 30000 is 30 percent, where the script's DoCon(30) would be.
  DoCon(Parts(), turned, 30000);
  EXPECT_EQ(turned.Y, y);
  // Falling to 0 removes the site, and its handle then reads a Con of 0.
  EXPECT_EQ(Eval("DoCon(-100, Par(0))", {handle}), 1);
  EXPECT_EQ(object->Status, 0);
  EXPECT_EQ(Eval("GetCon(Par(0))", {handle}), 0);
}

// Component counts follow the completion share rounded down: at 50 percent, 4 rocks give 2 and 3
// wood give 1 (1.5). At 75 percent they give 3 and 2 (2.25), at 25 percent 1 and 0 (0.75), and at
// full 4 and 3.
TEST_F(ObjectOperations, ComponentsFollowTheCompletionShare) {
  Q7Def& wall = Define("WALL");
  wall.Core.Components.SetIdCount(IdFromText("ROCK"), 4, true);
  wall.Core.Components.SetIdCount(IdFromText("WOOD"), 3, true);
  Q7Object& object = Make("WALL", 20, 50, 50000);
  const struct {
    int Change, Rocks, Wood;
  } steps[] = {{0, 2, 1}, {25000, 3, 2}, {-50000, 1, 0}, {75000, 4, 3}};
  for (const auto& step : steps) {
    DoCon(Parts(), object, step.Change);
    EXPECT_EQ(object.Component.GetIdCount(IdFromText("ROCK")), step.Rocks) << object.Con;
    EXPECT_EQ(object.Component.GetIdCount(IdFromText("WOOD")), step.Wood) << object.Con;
  }
  // Growing never takes what is held beyond the share, shrinking never adds.
  object.Component.SetIdCount(IdFromText("WOOD"), 1);
  // At 90 percent the share of wood is 2 (2.7 rounded down), yet the held 1 stays.
  DoCon(Parts(), object, -10000);
  EXPECT_EQ(object.Component.GetIdCount(IdFromText("WOOD")), 1);
}

// Halving the cart drops its contents, which stay in the round, and clears its action while
// keeping Dir and ComDir. Its mass goes from 50 to 25. TRAM has IncompleteActivity and keeps its
// contents.
TEST_F(ObjectOperations, BecomingIncompleteDropsContentsAndAction) {
  Define("CART").Core.Mass = 50;
  Define("ITEM");
  Define("TRAM").Core.IncompleteActivity = 1;
  Q7Object& cart = Make("CART");
  Q7Object& item = Make("ITEM");
  ASSERT_TRUE(Enter(Parts(), item, cart));
  Act(cart, "Drive", 3);
  DoCon(Parts(), cart, -50000);
  EXPECT_TRUE(cart.Contents.empty());
  EXPECT_EQ(item.Contained, 0);
  EXPECT_EQ(item.Status, 1);
  EXPECT_TRUE(cart.Action.Name.empty());
  EXPECT_EQ(cart.Action.Index, -1);
  EXPECT_EQ(cart.Action.Dir, 1);
  EXPECT_EQ(cart.Action.ComDir, 3);
  EXPECT_EQ(cart.Mass, 25);

  Q7Object& tram = Make("TRAM");
  ASSERT_TRUE(Enter(Parts(), Make("ITEM"), tram));
  DoCon(Parts(), tram, -50000);
  EXPECT_EQ(tram.Contents.size(), 1u);
}

// a holds b and b holds c. Entering a into itself, b or c would close a cycle, so each is refused.
TEST_F(ObjectOperations, AContainerIsNeverInsideWhatEntersIt) {
  Define("BOXX");
  Q7Object& a = Make("BOXX");
  Q7Object& b = Make("BOXX");
  Q7Object& c = Make("BOXX");
  ASSERT_TRUE(Enter(Parts(), b, a));
  ASSERT_TRUE(Enter(Parts(), c, b));
  EXPECT_FALSE(Enter(Parts(), a, a));
  EXPECT_FALSE(Enter(Parts(), a, b));
  EXPECT_FALSE(Enter(Parts(), a, c));
  EXPECT_EQ(a.Contained, 0);
  // Moving to another container leaves the first one.
  ASSERT_TRUE(Enter(Parts(), c, a));
  EXPECT_TRUE(b.Contents.empty());
  EXPECT_EQ(a.Contents.size(), 2u);
  EXPECT_EQ(c.Contained, a.Number);
  Round->Objects.Remove(b);
  // A removed object is refused as the one entering and as the container.
  EXPECT_FALSE(Enter(Parts(), b, a));
  EXPECT_FALSE(Enter(Parts(), a, b));
}

// Nesting has no depth limit: every walk through it is a loop, not a recursion.
TEST_F(ObjectOperations, TwentyThousandNestedObjectsAreWeighedAndRemovedWithoutRecursion) {
  constexpr int Depth = 20000;
  Define("BOXX").Core.Mass = 0;
  Q7Object& innermost = Make("BOXX");
  Q7Object* outermost = &innermost;
  // Each new box takes the previous outermost one in, so the box made last is the outermost.
  for (int i = 1; i < Depth; ++i) {
    Q7Object& next = Make("BOXX");
    ASSERT_TRUE(Enter(Parts(), *outermost, next));
    outermost = &next;
  }
  // The cycle check has to walk all 20000 levels to refuse this.
  EXPECT_FALSE(Enter(Parts(), *outermost, innermost));
  DoCon(Parts(), innermost, -1000);  // 0 by its share, but each weighs at least 1
  // The mass recount reaches up through the whole chain, so the outermost box carries every level.
  EXPECT_EQ(outermost->Mass, Depth);
  // Removing the outermost removes everything nested in it, down to the innermost.
  Round->Objects.Remove(*outermost);
  EXPECT_EQ(innermost.Status, 0);
  EXPECT_EQ(Round->Objects.Count(), 0);
  // After a few frames, the removed objects are gone from the list.
  for (int frame = 0; frame < 3; ++frame) Round->Objects.Execute(1, 0);
  EXPECT_TRUE(Round->Objects.All().empty());
}

TEST_F(ObjectOperations, IncompleteThingsDoNotSurviveLeavingAContainer) {
  Define("BOXX");
  Define("ITEM");
  Define("CRTR").Core.Category = Q7D_Living;
  const struct {
    const char* Id;
    int Con;
    bool Survives;
  } cases[] = {{"ITEM", 70000, false}, {"ITEM", 75000, true}, {"CRTR", 70000, true}};
  for (const auto& test : cases) {
    Q7Object& box = Make("BOXX");
    Q7Object& object = Make(test.Id, 20, 50, test.Con);
    ASSERT_TRUE(Enter(Parts(), object, box));
    ASSERT_TRUE(Exit(Parts(), object, 30, 40, 0, 0x10000, -0x10000, 0));
    EXPECT_EQ(object.Status == 1, test.Survives) << test.Id << " " << test.Con;
    EXPECT_TRUE(box.Contents.empty());
    if (test.Survives) {
      EXPECT_EQ(object.X, 30);
      // The C++ Exit sets the position itself, here y 40, with no shape offset applied.
      EXPECT_EQ(object.FixY, 40 * 65536);
      EXPECT_EQ(object.YDir, -0x10000);
      EXPECT_EQ(object.Mobile, 1);
    }
  }
  // Exit on an object that is not contained returns false.
  EXPECT_FALSE(Exit(Parts(), Make("ITEM"), 0, 0, 0));  // not contained

  // Moving from one container into another, or changing definition inside one, is no leaving.
  Q7Object& first = Make("BOXX");
  Q7Object& second = Make("BOXX");
  Q7Object& part = Make("ITEM", 20, 50, 50000);
  ASSERT_TRUE(Enter(Parts(), part, first));
  ASSERT_TRUE(Enter(Parts(), part, second));
  ASSERT_TRUE(ChangeDef(Parts(), part, IdFromText("CRTR")));
  EXPECT_EQ(part.Status, 1);
  EXPECT_EQ(part.Contained, second.Number);
}

// Kill puts out the fire, drops held items at the creature's x of 40, and calls Death once, where
// GetAlive already reads 0. A second Kill returns false and logs nothing.
TEST_F(ObjectOperations, DyingDropsWhatIsHeldAndIsToldOnce) {
  Q7Def& creature = Define("CRTR", "Death:\n  Log(\"Death %d\", GetAlive());\n  return(1);\n");
  creature.Core.Category = Q7D_Living;
  Define("ITEM");
  Q7Object& object = Make("CRTR", 40, 60);
  Q7Object& item = Make("ITEM");
  ASSERT_TRUE(Enter(Parts(), item, object));
  object.OnFire = 1;
  EXPECT_TRUE(Kill(Parts(), object));
  EXPECT_EQ(object.OnFire, 0);
  EXPECT_EQ(item.Contained, 0);
  EXPECT_EQ(item.X, 40);
  EXPECT_FALSE(Kill(Parts(), object));
  EXPECT_EQ(Lines, std::vector<std::string>{"Death 0"});
}

TEST_F(ObjectOperations, AChangedDefinitionBringsItsShapeAndEndsTheAction) {
  Q7Def& crate = Define("CRAT");
  crate.Core.Rotate = 1;
  Q7Action fly;
  // Q7Action's Name is a fixed char array, so it is filled with a bounded copy.
  std::snprintf(fly.Name, sizeof fly.Name, "Fly");
  crate.ActionMap.Actions.push_back(fly);
  Q7Def& barrel = Define("BARL");
  barrel.Core.Height = 30;
  barrel.Core.Offset[1] = -15;
  barrel.Core.Mass = 40;
  barrel.Core.SolidMask[2] = 7;
  Define("CART");
  Q7Object& cart = Make("CART");
  Q7Object& object = Make("CRAT");
  ASSERT_TRUE(Enter(Parts(), object, cart));
  Act(object, "Fly", 120);  // a barrel keeps its fill in the command direction
  object.R = 30;
  object.RDir = 5;
  // An ID with no definition is refused, and the object keeps its ID.
  EXPECT_FALSE(ChangeDef(Parts(), object, IdFromText("ZZZZ")));
  EXPECT_EQ(object.Id, IdFromText("CRAT"));
  // The object changes definition without leaving the cart, and it is the only object there. Its
  // action is cleared with Index −1 and Dir 0, unlike shrinking, which keeps Dir, but ComDir 120
  // stays. R and RDir go to 0. Shape height, solid mask and mass come from BARL.
  ASSERT_TRUE(ChangeDef(Parts(), object, IdFromText("BARL")));
  EXPECT_EQ(object.Id, IdFromText("BARL"));
  EXPECT_EQ(object.Def, &barrel);
  EXPECT_EQ(object.Contained, cart.Number);
  EXPECT_EQ(cart.Contents, std::vector<ObjectNumber>{object.Number});
  EXPECT_TRUE(object.Action.Name.empty());
  EXPECT_EQ(object.Action.Index, -1);
  EXPECT_EQ(object.Action.Dir, 0);
  EXPECT_EQ(object.Action.ComDir, 120);
  EXPECT_EQ(object.R, 0);
  EXPECT_EQ(object.RDir, 0);
  EXPECT_EQ(object.Shape.Height, 30);
  EXPECT_EQ(object.SolidMask[2], 7);
  EXPECT_EQ(object.Mass, 40);
  EXPECT_TRUE(object.ResortFlag);
}

// A 4 × 2 mask at the shape's top left corner, 5 left of and above the position.
TEST_F(ObjectOperations, TheSolidMaskFollowsTheObject) {
  Q7Def& gate = Define("GATE");
  gate.Core.SolidMask[2] = 4;
  gate.Core.SolidMask[3] = 2;
  gate.Graphics.resize(1);
  gate.Graphics[0].Width = 4;
  gate.Graphics[0].Height = 2;
  gate.Graphics[0].Pixels.assign(8, 1);
  Define("BOXX");
  Q7Object& object = Make("GATE", 20, 55);
  // Made with its bottom edge at 55, the gate stands at Y 50, so the mask covers x 15–18 and rows
  // 45–46. maskAt(x) tests (x − 2, 46), the mask's last column and lower row.
  const auto maskAt = [this](int x) { return Round->Landscape.GetMat(x - 2, 46) == Vehicle; };
  EXPECT_TRUE(maskAt(20));
  EXPECT_EQ(Eval("ForcePosition(Par(0), 40, 50)", {Handle(object)}), 1);
  EXPECT_FALSE(maskAt(20));
  EXPECT_TRUE(maskAt(40));
  // At half completion the mask is taken out of the landscape, and at full completion it is put
  // back.
  DoCon(Parts(), object, -50000);
  EXPECT_FALSE(maskAt(40));
  DoCon(Parts(), object, 50000);
  EXPECT_TRUE(maskAt(40));
  Q7Object& box = Make("BOXX");
  // Entering a container takes the mask away. Exit at (60, 50) puts it back, and changing to BOXX,
  // which has no mask, takes it away.
  ASSERT_TRUE(Enter(Parts(), object, box));
  EXPECT_FALSE(maskAt(40));
  ASSERT_TRUE(Exit(Parts(), object, 60, 50, 0));
  EXPECT_TRUE(maskAt(60));
  ASSERT_TRUE(ChangeDef(Parts(), object, IdFromText("BOXX")));
  EXPECT_FALSE(maskAt(60));
}

TEST_F(ObjectOperations, SplittingMakesOnePartPerComponentUnitWhereTheWholeWas) {
  Define("ROCK").Core.Rotate = 1;
  Define("WOOD").Core.Rotate = 1;
  Define("ITEM");
  Define("CART");
  Q7Def& wall = Define("WALL");
  wall.Core.Components.SetIdCount(IdFromText("ROCK"), 2, true);
  wall.Core.Components.SetIdCount(IdFromText("WOOD"), 1, true);
  Q7Object& cart = Make("CART");
  Q7Object& object = Make("WALL", 20, 50, FullCompletion, 1);
  Q7Object& item = Make("ITEM");
  ASSERT_TRUE(Enter(Parts(), item, object));
  ASSERT_TRUE(Enter(Parts(), object, cart));
  object.OnFire = 1;
  // The wall is removed, and its held item goes to the wall's container, the cart. The cart then
  // holds the item and the three parts, 4 in all. Each part is in the cart, has owner 1, is on
  // fire, has a rotation from 0 to 359, and has each speed at −1, 0 or 1 pixel.
  EXPECT_EQ(Eval("Split2Components(Par(0))", {Handle(object)}), 1);
  EXPECT_EQ(object.Status, 0);
  EXPECT_EQ(item.Contained, cart.Number);
  EXPECT_EQ(cart.Contents.size(), 4u);
  EXPECT_EQ(CountOf("ROCK"), 2);
  EXPECT_EQ(CountOf("WOOD"), 1);
  const auto isSpeed = [](std::int32_t speed) { return speed == -65536 || speed == 0 || speed == 65536; };
  for (const auto& entry : Round->Objects.All()) {
    const Q7Object& part = *entry;
    if (part.Id != IdFromText("ROCK") && part.Id != IdFromText("WOOD")) continue;
    EXPECT_EQ(part.Contained, cart.Number);
    EXPECT_EQ(part.Owner, 1);
    EXPECT_EQ(part.OnFire, 1);
    EXPECT_TRUE(part.R >= 0 && part.R < 360) << part.R;
    EXPECT_TRUE(isSpeed(part.XDir) && isSpeed(part.YDir) && isSpeed(part.RDir));
  }
  // Splitting an object that is already removed returns 0.
  EXPECT_EQ(Eval("Split2Components(Par(0))", {Handle(object)}), 0);  // removed: nothing left to split
}

TEST_F(ObjectOperations, SplittingMakesAtMostTheLimitOfParts) {
  Define("ROCK");
  Q7Def& mountain = Define("MNTN");
  mountain.Core.Components.SetIdCount(IdFromText("ROCK"), 1000000, true);
  Q7Def& ghost = Define("GHST");
  ghost.Core.Components.SetIdCount(IdFromText("ZZZZ"), std::numeric_limits<std::int32_t>::max(), true);
  // A million rock components give only SplitComponentLimit rocks.
  EXPECT_TRUE(Split2Components(Parts(), Make("MNTN")));
  EXPECT_EQ(CountOf("ROCK"), SplitComponentLimit);
  const int draws = Round->Generator.RandomCount();
  EXPECT_TRUE(Split2Components(Parts(), Make("GHST")));  // parts of no definition: none made, and soon
  // Parts of an ID without a definition are not made, and the split still returns true. Random
  // draws stop at 4 per part up to the limit, not at the int32 maximum count.
  EXPECT_EQ(Round->Generator.RandomCount() - draws, 4 * SplitComponentLimit);
}

}  // namespace
}  // namespace objecttest
