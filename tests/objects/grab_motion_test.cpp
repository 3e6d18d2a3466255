// grab_motion_test.cpp -- pushing and lifting: speeds approach the wanted ones by force over mass
// (saturated, whatever scripts pass), objects that cannot be moved, righting a tilted object, and
// the "~Stuck" call of an object pressed into the ground.
#include "engine/objects/grab_motion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/landscape/landscape.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_constants.h"
#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

constexpr std::int32_t Force = 256;  // with mass 10: an acceleration of 2560
constexpr std::int32_t Step = Force * 100 / 10;

class GrabMotion : public ObjectRound {
 protected:
  void SetUp() override {
    ObjectRound::SetUp();
    // One vertex at the position, so that an object placed in the earth is in contact.
    Cart = &Define("CART",
                   "Stuck:\n  Log(\"Stuck\");\n  return(1);\n"
                   "ContactBottom:\n  RemoveObject();\n  return(1);\n");
    Cart->Core.Grab = 1;
    Cart->Core.Vertices = 1;
    Round->Tick35 = 0;
  }
  // A resting cart in the air, or in the earth.
  Q7Object& MakeCart(bool inEarth = false) {
    Q7Object& cart = Place("CART", 30, inEarth ? 90 : 40);
    cart.Mass = 10;
    return cart;
  }
  Q7Def* Cart = nullptr;
};

TEST_F(GrabMotion, PushingMovesTheSpeedTowardsTheWantedOneByForceOverMass) {
  const struct {
    int Mass;
    std::int32_t XDir, Speed, Force, After;
    int Dir;  // follows the speed the object had
  } cases[] = {
      {10, 0, FixedOne, Force, Step, 0},
      {10, 65000, FixedOne, Force, FixedOne, 1},  // no further than the wanted speed
      {10, 1000, -FixedOne, Force, 1000 - Step, 1},
      {10, -1000, FixedOne, Force, -1000 + Step, 0},
      {0, 0, FixedOne, Force, Force * 100, 0},  // no mass counts as 1
      {-5, 0, FixedOne, Force, Force * 100, 0},
      {10, 1000, FixedOne, -Force, 1000, 1},  // a force below 0 moves nothing
      {1, 0, INT_MAX, INT_MAX, INT_MAX, 0},   // saturated, not overflowed
      {1, INT_MIN, INT_MAX, INT_MAX, -1, 0},
      {1, INT_MAX, INT_MIN, INT_MAX, 0, 1},
  };
  for (const auto& c : cases) {
    Q7Object& cart = MakeCart();
    cart.Mass = c.Mass;
    cart.Mobile = 1;
    cart.XDir = c.XDir;
    EXPECT_TRUE(PushObject(Parts(), cart, c.Speed, c.Force, false));
    EXPECT_EQ(cart.XDir, c.After) << c.XDir << " → " << c.Speed;
    EXPECT_EQ(cart.Action.Dir, c.Dir) << c.XDir << " → " << c.Speed;
    EXPECT_EQ(cart.Mobile, 1);
  }

  // A resting object starts from standing still at its pixel; without a push it stays at rest.
  Q7Object& cart = MakeCart();
  cart.XDir = 5000;
  cart.FixX = 30 * FixedOne + 0x7000;
  EXPECT_TRUE(PushObject(Parts(), cart, 0, Force, false));
  EXPECT_EQ(cart.XDir, 0);
  EXPECT_EQ(cart.FixX, 30 * FixedOne);
  EXPECT_EQ(cart.Mobile, 0);
  EXPECT_TRUE(PushObject(Parts(), cart, FixedOne, Force, false));
  EXPECT_EQ(cart.XDir, Step);
  EXPECT_EQ(cart.Mobile, 1);
}

TEST_F(GrabMotion, OnlyAFreeGrabbableObjectIsPushedAndGrabTwoHoldsItInPlace) {
  Q7Object& box = MakeCart();
  const struct {
    const char* What;
    std::function<void(Q7Object&)> Change;
    bool Pushed;
    std::int32_t XDir;
  } cases[] = {
      {"free", [](Q7Object& cart) { EXPECT_NE(cart.OCF & OCF_Grab, 0u); }, true, Step},
      {"held in place", [this](Q7Object&) { Cart->Core.Grab = 2; }, true, 0},
      {"contained", [&box](Q7Object& cart) { cart.Contained = box.Number; }, false, 0},
      {"not grabbable", [](Q7Object& cart) { cart.OCF &= ~OCF_Grab; }, false, 0},
      {"removed", [](Q7Object& cart) { cart.Status = 0; }, false, 0},
  };
  for (const auto& c : cases) {
    Cart->Core.Grab = 1;
    Q7Object& cart = MakeCart();
    c.Change(cart);
    EXPECT_EQ(PushObject(Parts(), cart, FixedOne, Force, true), c.Pushed) << c.What;
    EXPECT_EQ(cart.XDir, c.XDir) << c.What;
    EXPECT_EQ(cart.Mobile, c.XDir ? 1 : 0) << c.What;
  }
}

TEST_F(GrabMotion, StraighteningTurnsATiltedObjectBackNoFasterThanTheLimit) {
  constexpr std::int32_t Limit = 0x3333;
  const struct {
    int R;
    std::int32_t RDir, After;
  } cases[] = {
      {5, 1000, 0},
      {-10, 1000, 0},
      {10, -1000, 0},  // slight tilts are left to the movement
      {-30, 0, Step},
      {-30, Limit - 100, Limit},  // tilted left: turned right
      {-30, 0x5000, 0x5000},      // already faster: kept
      {30, 0, -Step},
      {30, -0x5000, -0x5000},
      {30, 0x5000, 0x5000 - Step},
  };
  for (const auto& c : cases) {
    for (const bool straighten : {true, false}) {
      Q7Object& cart = MakeCart();
      cart.Mobile = 1;
      cart.R = c.R;
      cart.RDir = c.RDir;
      EXPECT_TRUE(PushObject(Parts(), cart, 0, Force, straighten));
      EXPECT_EQ(cart.RDir, straighten ? c.After : c.RDir) << c.R << " " << c.RDir;
    }
  }
}

TEST_F(GrabMotion, APushIntoTheGroundIsReportedOnceASecond) {
  const struct {
    const char* What;
    bool InEarth;
    int Tick35;
    std::int32_t Speed;
    bool HorizontalFix, ContactCalls;
    bool Stuck, Pushed;
  } cases[] = {
      {"stuck", true, 0, FixedOne, false, false, true, true},
      {"in the air", false, 0, FixedOne, false, false, false, true},
      {"between seconds", true, 12, FixedOne, false, false, false, true},
      {"standing still", true, 0, 0, false, false, false, true},
      {"on rails", true, 0, FixedOne, true, false, false, true},
      // The contact call removes the object: no report, and no push any more.
      {"removed by its contact call", true, 0, FixedOne, false, true, false, false},
  };
  for (const auto& c : cases) {
    Lines.clear();
    Round->Tick35 = c.Tick35;
    Cart->Core.HorizontalFix = c.HorizontalFix;
    Cart->Core.ContactCalls = c.ContactCalls;
    Cart->Core.VertexCNAT[0] = CNAT_Bottom;
    Q7Object& cart = MakeCart(c.InEarth);
    cart.Shape.VertexCNAT[0] = CNAT_Bottom;
    EXPECT_EQ(PushObject(Parts(), cart, c.Speed, Force, false), c.Pushed) << c.What;
    EXPECT_EQ(Lines, c.Stuck ? std::vector<std::string>{"Stuck"} : std::vector<std::string>{}) << c.What;
  }
}

TEST_F(GrabMotion, LiftingApproachesTheWantedSpeedAndHoveringIsNeverStuck) {
  constexpr std::int32_t Half = FixedOne / 2;  // the lifter's force
  const std::int32_t hover = -Round->Landscape.Gravity;
  const struct {
    const char* What;
    int Mass;
    std::int32_t YDir, Speed;
    bool InEarth;
    std::int32_t After;
    bool Stuck;
  } cases[] = {
      {"hovering", 10, 0, hover, false, hover, false},  // closer than a step: set
      {"hovering in the ground", 10, 0, hover, true, hover, false},
      {"up, heavy", 100, 0, -2 * FixedOne, false, -Half, false},
      {"down, heavy", 100, -Half, 2 * FixedOne, false, 0, false},
      {"up in the ground", 100, 0, -2 * FixedOne, true, -Half, true},
      {"saturated", 0, INT_MIN, INT_MAX, false, INT_MIN + Half * 100, false},
  };
  for (const auto& c : cases) {
    Lines.clear();
    Q7Object& load = MakeCart(c.InEarth);
    load.Mass = c.Mass;
    load.Mobile = 1;
    load.YDir = c.YDir;
    EXPECT_TRUE(LiftObject(Parts(), load, c.Speed, Half)) << c.What;
    EXPECT_EQ(load.YDir, c.After) << c.What;
    EXPECT_EQ(Lines, c.Stuck ? std::vector<std::string>{"Stuck"} : std::vector<std::string>{}) << c.What;
  }

  // A resting object is lifted from standing still, grabbable or not; a contained one is not.
  Cart->Core.Grab = 0;
  Q7Object& load = MakeCart();
  load.OCF &= ~OCF_Grab;
  load.XDir = 5000;
  EXPECT_TRUE(LiftObject(Parts(), load, -2 * FixedOne, Half));
  EXPECT_EQ(load.XDir, 0);
  EXPECT_EQ(load.YDir, -2 * FixedOne);
  EXPECT_EQ(load.Mobile, 1);
  Q7Object& boxed = MakeCart();
  boxed.Contained = load.Number;
  EXPECT_FALSE(LiftObject(Parts(), boxed, -2 * FixedOne, Half));
  EXPECT_EQ(boxed.YDir, 0);
}

}  // namespace
}  // namespace objecttest
