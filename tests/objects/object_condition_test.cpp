// object_condition_test.cpp -- the condition flags that each definition and object state give, and
// masses summed outwards through containers.
#include <functional>
#include <limits>

#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_operations.h"
#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

class ObjectCondition : public ObjectRound {};

// Definition edits the new definition's core before the object exists, and State edits the placed
// object. Set says whether Flag must be present after UpdateOCF.
struct FlagCase {
  const char* What;
  std::function<void(Q7DefCore&)> Definition;
  std::function<void(Q7Object&)> State;
  std::uint32_t Flag;
  bool Set;
};

// Every case is a complete object of its own definition, resting in the open air at (20, 50).
TEST_F(ObjectCondition, EachFlagFollowsItsConditions) {
  Define("BOXX");
  // A GrabPutGet of 2 is what lets the "available in a sack" case keep OCF_Available for the
  // sack's contents.
  Define("SACK").Core.GrabPutGet = 2;
  Q7Def& door = Define("DOOR");
  // Both Entrance[2] and Entrance[3] are set because the "entrance without height" case shows an
  // entrance with only Entrance[2] gives no OCF_Entrance.
  door.Core.Entrance[2] = door.Core.Entrance[3] = 4;
  Define("ITEM");
  // into(id) builds a State that makes a fresh object of `id` and enters the case's object into
  // it. The ASSERT only leaves the inner lambda, so the outer loop still checks the flag.
  const auto into = [this](const char* id) {
    return [this, id](Q7Object& object) { ASSERT_TRUE(Enter(Parts(), object, Make(id))); };
  };
  const auto living = [](Q7DefCore& core) { core.Category = Q7D_Living; };
  // at(x, y) sets the pixel position directly, overriding the (20, 50) used at placement.
  const auto at = [](int x, int y) {
    return [x, y](Q7Object& object) {
      object.X = x;
      object.Y = y;
    };
  };
  // A generic lambda, so the same `none` serves as either a Definition or a State.
  const auto none = [](auto&) {};
  // Worked thresholds, as the cases fit a sum of |XDir| and |YDir|: 0x10000 + 0x8000 = 1.5 px sets
  // HitSpeed1, while 0x17FFF does not; 0x40000 + 0x40000 sets HitSpeed4, while 0x7FFFF does not.
  // Con 100000 is complete and 99999 is not. Rotate needs Con above 100. LineConnect bit 0x20
  // marks a consumer and 0x10 a supplier.
  const FlagCase cases[] = {
      {"always", none, none, OCF_Normal, true},
      {"site", [](Q7DefCore& c) { c.Construction = 1; }, [](Q7Object& o) { o.Con = 50000; }, OCF_Construct, true},
      {"turned site", [](Q7DefCore& c) { c.Construction = c.Rotate = 1; }, [](Q7Object& o) { o.Con = 50000; o.R = 10; },
       OCF_Construct, false},
      {"burning site", [](Q7DefCore& c) { c.Construction = 1; }, [](Q7Object& o) { o.Con = 50000; o.OnFire = 1; },
       OCF_Construct, false},
      {"finished site", [](Q7DefCore& c) { c.Construction = 1; }, none, OCF_Construct, false},
      {"grabbable", [](Q7DefCore& c) { c.Grab = 1; }, none, OCF_Grab, true},
      {"grabbable background", [](Q7DefCore& c) { c.Grab = 1; c.Category = Q7D_StaticBack; }, none, OCF_Grab, false},
      {"collectible", [](Q7DefCore& c) { c.Collectible = 1; }, none, OCF_Carryable, true},
      {"burning", none, [](Q7Object& o) { o.OnFire = 1; }, OCF_OnFire, true},
      {"1.5 px", none, [](Q7Object& o) { o.XDir = 0x10000; o.YDir = -0x8000; }, OCF_HitSpeed1, true},
      {"below 1.5 px", none, [](Q7Object& o) { o.XDir = -0x17FFF; }, OCF_HitSpeed1, false},
      {"2 px", none, [](Q7Object& o) { o.XDir = -0x10000; o.YDir = 0x10000; }, OCF_HitSpeed2, true},
      {"below 2 px", none, [](Q7Object& o) { o.YDir = 0x1FFFF; }, OCF_HitSpeed2, false},
      {"6 px", none, [](Q7Object& o) { o.YDir = -0x60000; }, OCF_HitSpeed3, true},
      {"8 px", none, [](Q7Object& o) { o.XDir = 0x40000; o.YDir = -0x40000; }, OCF_HitSpeed4, true},
      {"below 8 px", none, [](Q7Object& o) { o.XDir = 0x7FFFF; }, OCF_HitSpeed4, false},
      {"complete", none, none, OCF_Fullcon, true},
      {"almost complete", none, [](Q7Object& o) { o.Con = 99999; }, OCF_Fullcon, false},
      {"inflammable", [](Q7DefCore& c) { c.ContactIncinerate = 1; }, none, OCF_Inflammable, true},
      {"inflammable, burning", [](Q7DefCore& c) { c.ContactIncinerate = 1; }, [](Q7Object& o) { o.OnFire = 1; },
       OCF_Inflammable, false},
      {"inflammable creature", [](Q7DefCore& c) { c.ContactIncinerate = 1; c.Category = Q7D_Living; }, none,
       OCF_Inflammable, true},
      {"inflammable corpse", [](Q7DefCore& c) { c.ContactIncinerate = 1; c.Category = Q7D_Living; },
       [](Q7Object& o) { o.Alive = 0; }, OCF_Inflammable, false},
      {"tree", [](Q7DefCore& c) { c.Chop = 1; c.Category = Q7D_StaticBack; }, none, OCF_Chop, true},
      {"choppable thing", [](Q7DefCore& c) { c.Chop = 1; }, none, OCF_Chop, false},
      {"turning", [](Q7DefCore& c) { c.Rotate = 1; }, [](Q7Object& o) { o.Con = 101; }, OCF_Rotate, true},
      {"turning, too small", [](Q7DefCore& c) { c.Rotate = 1; }, [](Q7Object& o) { o.Con = 100; }, OCF_Rotate, false},
      {"exclusive", [](Q7DefCore& c) { c.Exclusive = 1; }, none, OCF_Exclusive, true},
      {"entrance", [](Q7DefCore& c) { c.Entrance[2] = c.Entrance[3] = 4; }, none, OCF_Entrance, true},
      {"entrance, turned", [](Q7DefCore& c) { c.Entrance[2] = c.Entrance[3] = 4; c.Rotate = 1; },
       [](Q7Object& o) { o.R = 5; }, OCF_Entrance, false},
      {"entrance, incomplete", [](Q7DefCore& c) { c.Entrance[2] = c.Entrance[3] = 4; },
       [](Q7Object& o) { o.Con = 99999; }, OCF_Entrance, false},
      {"entrance without height", [](Q7DefCore& c) { c.Entrance[2] = 4; }, none, OCF_Entrance, false},
      {"collects", [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; }, none, OCF_Collection, true},
      {"collects, just dropped", [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; },
       [](Q7Object& o) { o.NoCollectDelay = 1; }, OCF_Collection, false},
      {"collects, full", [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; c.CollectionLimit = 1; },
       [this](Q7Object& o) { Enter(Parts(), Make("ITEM"), o); }, OCF_Collection, false},
      {"collects, room left", [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; c.CollectionLimit = 2; },
       [this](Q7Object& o) { Enter(Parts(), Make("ITEM"), o); }, OCF_Collection, true},
      {"collects, incomplete", [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; },
       [](Q7Object& o) { o.Con = 50000; }, OCF_Collection, false},
      {"collects, incomplete but active",
       [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; c.IncompleteActivity = 1; },
       [](Q7Object& o) { o.Con = 50000; }, OCF_Collection, true},
      {"collects, disabled", [](Q7DefCore& c) { c.Collection[2] = c.Collection[3] = 10; },
       [](Q7Object& o) { o.Action.Index = 0; }, OCF_Collection, false},
      {"living", living, none, OCF_Living, true},
      {"ready to fight", living, none, OCF_FightReady, true},
      {"disabled fighter", living, [](Q7Object& o) { o.Action.Index = 0; }, OCF_FightReady, false},
      {"line end", [](Q7DefCore& c) { c.LineConnect = 1; }, none, OCF_LineConstruct, true},
      {"line end, incomplete", [](Q7DefCore& c) { c.LineConnect = 1; }, [](Q7Object& o) { o.Con = 99999; },
       OCF_LineConstruct, false},
      {"prey", [](Q7DefCore& c) { c.Prey = 1; c.Category = Q7D_Living; }, none, OCF_Prey, true},
      {"dead prey", [](Q7DefCore& c) { c.Prey = 1; c.Category = Q7D_Living; }, [](Q7Object& o) { o.Alive = 0; },
       OCF_Prey, false},
      {"lightning rod", [](Q7DefCore& c) { c.AttractLightning = 1; }, none, OCF_AttractLightning, true},
      {"free", none, none, OCF_NotContained, true},
      {"in a box", none, into("BOXX"), OCF_NotContained, false},
      {"crew member", [](Q7DefCore& c) { c.CrewMember = 1; c.Category = Q7D_Living; }, none, OCF_CrewMember, true},
      {"dead crew member", [](Q7DefCore& c) { c.CrewMember = 1; c.Category = Q7D_Living; },
       [](Q7Object& o) { o.Alive = 0; }, OCF_CrewMember, false},
      {"edible", [](Q7DefCore& c) { c.Edible = 1; }, none, OCF_Edible, true},
      {"swimming", none, [](Q7Object& o) { o.InLiquid = 1; }, OCF_InLiquid, true},
      {"swimming in a box", none, [&](Q7Object& o) { o.InLiquid = 1; into("BOXX")(o); }, OCF_InLiquid, false},
      {"in earth", none, at(20, 85), OCF_InSolid, true},
      {"in the air", none, none, OCF_InSolid, false},
      {"in earth, in a box", none, [&](Q7Object& o) { at(20, 85)(o); into("BOXX")(o); }, OCF_InSolid, false},
      {"on the surface", none, at(20, EarthTop), OCF_InFree, true},
      {"one row into earth", none, at(20, EarthTop + 1), OCF_InFree, false},
      {"under water", none, at(PondLeft + 10, PondTop + 10), OCF_InFree, false},
      {"under water, at the edge", none, at(PondLeft - 1, PondTop + 10), OCF_InFree, true},
      {"available", none, none, OCF_Available, true},
      {"available in a box", none, into("BOXX"), OCF_Available, false},
      {"available in a sack", none, into("SACK"), OCF_Available, true},
      {"available behind a door", none, into("DOOR"), OCF_Available, true},
      {"buried", none, at(20, EarthTop + 1), OCF_Available, false},
      {"consumer", [](Q7DefCore& c) { c.LineConnect = 0x20; }, none, OCF_PowerConsumer, true},
      {"supplier as consumer", [](Q7DefCore& c) { c.LineConnect = 0x10; }, none, OCF_PowerConsumer, false},
      {"supplier", [](Q7DefCore& c) { c.LineConnect = 0x10; }, none, OCF_PowerSupply, true},
      {"supplier, incomplete", [](Q7DefCore& c) { c.LineConnect = 0x10; }, [](Q7Object& o) { o.Con = 99999; },
       OCF_PowerSupply, false},
  };
  // Numbering from 1000 gives each case a four-character ID and a definition of its own, so no
  // edit leaks into another case.
  int number = 1000;
  for (const FlagCase& test : cases) {
    const std::string id = std::to_string(number++);
    Q7Def& definition = Define(id.c_str());
    // Its first action, where a case sets one, disables the object.
    Q7Action disabled;
    disabled.ObjectDisabled = 1;
    definition.ActionMap.Actions.push_back(disabled);
    // The core is edited before Place, so the object is created from the edited definition.
    test.Definition(definition.Core);
    Q7Object& object = Place(id.c_str(), 20, 50);
    // State runs after placement, so its positions, containers and fields override those Place
    // gave.
    test.State(object);
    // The flags are recomputed only here, after every change a case makes.
    UpdateOCF(Parts(), object);
    // Only the case's own flag is checked; the object's other flags are not constrained.
    EXPECT_EQ((object.OCF & test.Flag) != 0, test.Set) << test.What;
  }
}

TEST_F(ObjectCondition, TheMaterialAtThePositionIsNoted) {
  Define("ITEM");
  const struct {
    int X, Y, Material;
  } cases[] = {{20, 50, -1}, {20, EarthTop, Earth}, {PondLeft, PondTop, Water}, {-5, 50, Vehicle}};  // a closed side
  for (const auto& test : cases) {
    Q7Object& object = Place("ITEM", test.X, test.Y);
    UpdateOCF(Parts(), object);
    EXPECT_EQ(object.InMat, test.Material) << test.X << "," << test.Y;
  }
}

// Each container's mass is its own plus that of its contents, summed through every level of
// nesting.
TEST_F(ObjectCondition, MassIsSummedOutwardsThroughEveryContainer) {
  Define("ITEM").Core.Mass = 10;
  Define("SACK").Core.Mass = 20;
  Define("CART").Core.Mass = 100;
  Q7Object& cart = Make("CART");
  Q7Object& sack = Make("SACK");
  // The mass follows the completion share: 10 * 50000 / 100000 = 5.
  Q7Object& half = Make("ITEM", 20, 50, 50000);
  Q7Object& crumb = Make("ITEM", 20, 50, 5000);  // 0.5 by its share, but never below 1
  EXPECT_EQ(half.Mass, 5);
  EXPECT_EQ(crumb.Mass, 1);
  // The sack is entered while empty; the items entered afterwards must still reach the cart's sum.
  ASSERT_TRUE(Enter(Parts(), sack, cart));
  ASSERT_TRUE(Enter(Parts(), half, sack));
  ASSERT_TRUE(Enter(Parts(), crumb, sack));
  // The sack weighs 20 + 5 + 1 = 26, and the cart 100 + 26 = 126.
  EXPECT_EQ(sack.Mass, 26);
  EXPECT_EQ(cart.Mass, 126);
  // Growing by 50000 completes the item, so its mass becomes 10 and the cart 100 + 20 + 10 + 1 =
  // 131.
  DoCon(Parts(), half, 50000);  // a content growing inside weighs on every container around it
  EXPECT_EQ(half.Mass, 10);
  EXPECT_EQ(cart.Mass, 131);
  // Once the sack has left, the cart weighs only its own 100.
  ASSERT_TRUE(Exit(Parts(), sack, 20, 50, 0));
  EXPECT_EQ(cart.Mass, 100);

  // Oversized objects of huge definitions: the sums stay at the largest mass there is.
  Q7Def& heavy = Define("HEVY");
  heavy.Core.Mass = std::numeric_limits<std::int32_t>::max();
  // Oversize lets DoCon grow the object past full completion, from 100000 to 200000.
  heavy.Core.Oversize = 1;
  Q7Object& giant = Make("HEVY");
  DoCon(Parts(), giant, 100000);
  EXPECT_EQ(giant.Con, 200000);
  // Doubling the completion of a maximal mass stays at the int32 maximum instead of overflowing.
  EXPECT_EQ(giant.Mass, std::numeric_limits<std::int32_t>::max());
  ASSERT_TRUE(Enter(Parts(), giant, sack));
  // Two maximal masses in the sack, and the sack in the cart, still sum to the maximum.
  ASSERT_TRUE(Enter(Parts(), Make("HEVY"), sack));
  ASSERT_TRUE(Enter(Parts(), sack, cart));
  EXPECT_EQ(cart.Mass, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace objecttest
