// action_functions_test.cpp -- the action functions of the script library as scripts call them:
// actions by name with their targets, phases within the action, directions it has, flinging at any
// speed, and values that name no object giving the neutral result.
#include <limits>
#include <string>

#include "tests/objects/action_fixture.h"

namespace objecttest {
namespace {

// Max and Min are passed as script arguments at the int32 extremes, where SetPhase must clamp,
// SetDir must refuse, and Fling must saturate rather than wrap.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

class ActionFunctions : public ActionRound {
 protected:
  // Beside the standard actions there are two more: "Push" has four phases for the phase test, and
  // "Fixed" has one direction, so any SetDir on it reads back 0.
  void SetUp() override {
    ActionRound::SetUp();
    DefineCreature("WALK", StandardActions() + ActionText("Push", "PUSH", "Length=4\nDelay=10\n") +
                               ActionText("Fixed", "FLOAT", "Directions=1\nLength=4\n"));
  }
};

// Each script call here is made with the object's handle in Par(0), and ActionOf checks what the
// call did to the object itself.
TEST_F(ActionFunctions, ActionsAreSetAndReadByNameWithTheirTargets) {
  Q7Object& object = Place("WALK", 40, 40);
  Q7Object& cart = Place("WALK", 60, 40);
  const std::int32_t self = Handle(object), target = Handle(cart);
  EXPECT_EQ(Eval("SEqual(GetAction(Par(0)), \"Idle\")", {self}), 1);
  EXPECT_EQ(Eval("GetActionTarget(0, Par(0))", {self}), 0);
  EXPECT_EQ(Eval("ObjectSetAction(Par(0), \"Push\", Par(1))", {self, target}), 1);
  EXPECT_EQ(ActionOf(object), "Push");
  EXPECT_EQ(Eval("SEqual(GetAction(Par(0)), \"Push\")", {self}), 1);
  EXPECT_EQ(Eval("GetActionTarget(0, Par(0))", {self}), target);
  // Only the first target was given, so index 1 reads 0 as well, and the out-of-range indices 2
  // and -1 also give 0.
  for (const int index : {1, 2, -1}) EXPECT_EQ(Eval("GetActionTarget(Par(1), Par(0))", {self, index}), 0) << index;
  // A value that names no object keeps the target; a name the map lacks sets nothing.
  EXPECT_EQ(Eval("ObjectSetAction(Par(0), \"Push\", 12345)", {self}), 1);
  // The target is kept as an object number, not as the script handle, so it is compared with the
  // cart's Number.
  EXPECT_EQ(object.Action.Target1, cart.Number);
  EXPECT_EQ(Eval("ObjectSetAction(Par(0), \"Run\", Par(1))", {self, target}), 0);
  EXPECT_EQ(ActionOf(object), "Push");
  // The target gone, the action names none.
  Round->Objects.Remove(cart);
  EXPECT_EQ(Eval("GetActionTarget(0, Par(0))", {self}), 0);
  // "Idle" is not an entry of the map but no action at all, which is why the index goes to -1.
  EXPECT_EQ(Eval("ObjectSetAction(Par(0), \"Idle\")", {self}), 1);
  EXPECT_EQ(object.Action.Index, -1);
}

TEST_F(ActionFunctions, ThePhaseStaysWithinTheActionsPhases) {
  Q7Object& object = Place("WALK", 40, 40);
  const std::int32_t self = Handle(object);
  // With no action set, SetPhase reports failure and the phase stays at its initial 0.
  EXPECT_EQ(Eval("SetPhase(2, Par(0))", {self}), 0) << "without action";
  EXPECT_EQ(object.Action.Phase, 0);
  ASSERT_TRUE(SetActionByName(Parts(), object, "Push"));  // 4 phases
  // Push has phases 0 … 3, so any request is clamped into that range: 4, 1000 and Max give 3; -1
  // and Min give 0. SetPhase still returns 1 for each.
  const struct { int Asked, Phase; } cases[] = {{2, 2}, {3, 3}, {4, 3}, {1000, 3}, {Max, 3}, {0, 0}, {-1, 0}, {Min, 0}};
  for (const auto& test : cases) {
    EXPECT_EQ(Eval("SetPhase(Par(1), Par(0))", {self, test.Asked}), 1) << test.Asked;
    EXPECT_EQ(object.Action.Phase, test.Phase) << test.Asked;
    EXPECT_EQ(Eval("GetPhase(Par(0))", {self}), test.Phase);
  }
}

TEST_F(ActionFunctions, TheDirectionIsOneTheActionHas) {
  Q7Object& object = Place("WALK", 40, 40);
  const std::int32_t self = Handle(object);
  // The cases run in order on one object, so each result builds on the one before. Walk's 2, -1
  // and Max are not directions it has, so each leaves what the previous case left: 1, 1 and then
  // the 0 that Fixed left.
  const struct {
    const char* Action;
    int Asked, Dir;
  } cases[] = {
      {"Idle", 1, 0}, {"Walk", 1, 1},  {"Walk", 2, 1},  {"Walk", -1, 1},
      {"Walk", 0, 0}, {"Fixed", 1, 0}, {"Fixed", 0, 0}, {"Walk", Max, 0},
  };
  for (const auto& test : cases) {
    ASSERT_TRUE(SetActionByName(Parts(), object, test.Action));
    EXPECT_EQ(Eval("SetDir(Par(1), Par(0))", {self, test.Asked}), 1);
    EXPECT_EQ(Eval("GetDir(Par(0))", {self}), test.Dir) << test.Action << " " << test.Asked;
  }
  // A command direction is stored as given and read back unchanged.
  EXPECT_EQ(Eval("SetComDir(Par(1), Par(0))", {self, COMD_DownLeft}), 1);
  EXPECT_EQ(Eval("GetComDir(Par(0))", {self}), COMD_DownLeft);
}

TEST_F(ActionFunctions, FlingingTumblesOrJumpsAtWholePixelSpeedsHeldIn1616) {
  // BALL's map holds only "Jump", and a fling leaves BALL in it, while WALK's standard actions
  // give "Tumble".
  ASSERT_TRUE(Define("BALL").ActionMap.CompileText(ActionText("Jump", "FLIGHT")));
  const struct {
    const char* Id;
    std::int32_t XDir, YDir;  // in pixels per frame
    const char* Action;
    // The fling speed is multiplied by One, and the result saturates at the int32 limits. For
    // example, 3 → 3 × One, while 40000 × One lies past Max, so it becomes Max, and -40000 gives
    // Min.
    std::int32_t FixedX, FixedY;
  } cases[] = {
      {"WALK", 3, -2, "Tumble", 3 * One, -2 * One}, {"WALK", 40000, -40000, "Tumble", Max, Min},
      {"WALK", Min, Max, "Tumble", Min, Max},       {"BALL", -1, 5, "Jump", -One, 5 * One},
      {"BALL", Max, Min, "Jump", Max, Min},
  };
  for (const auto& test : cases) {
    Q7Object& object = Place(test.Id, 40, 40);
    EXPECT_EQ(Eval("Fling(Par(0), Par(1), Par(2))", {Handle(object), test.XDir, test.YDir}), 1);
    EXPECT_EQ(ActionOf(object), test.Action) << test.Id;
    EXPECT_EQ(object.XDir, test.FixedX) << test.Id << " " << test.XDir;
    EXPECT_EQ(object.YDir, test.FixedY) << test.Id << " " << test.YDir;
    EXPECT_EQ(object.Mobile, 1);
  }
}

TEST_F(ActionFunctions, ValuesThatNameNoObjectGiveTheNeutralResult) {
  Q7Object& object = Place("WALK", 40, 40);
  Q7Object& gone = Place("WALK", 60, 40);
  ASSERT_TRUE(SetActionByName(Parts(), object, "Walk"));
  // The handle is taken before the removal, so later it names an object that no longer exists.
  const std::int32_t removed = Handle(gone);
  Round->Objects.Remove(gone);
  const char* const calls[] = {
      "GetAction(Par(0))",
      "GetActTime(Par(0))",
      "GetPhase(Par(0))",
      "SetPhase(1, Par(0))",
      "GetComDir(Par(0))",
      "SetComDir(3, Par(0))",
      "GetDir(Par(0))",
      "SetDir(1, Par(0))",
      "Fling(Par(0), 1, 1)",
      "ObjectSetAction(Par(0), \"Walk\")",
      "GetActionTarget(0, Par(0))",
  };
  // 0 is the calling object, which the scenario's script has none of.
  for (const std::int32_t value : {0, 5, -5, ObjectHandle(9999), removed, TextHandle(3), Max, Min}) {
    // Every call gives 0 for each value tried: no caller, plain numbers, a handle of no object,
    // the removed object, a text handle, and the extremes.
    for (const char* call : calls) EXPECT_EQ(Eval(call, {value}), 0) << call << " with " << value;
  }
  // Calls made with the removed object's handle left it untouched: it has no action and no command
  // direction.
  EXPECT_EQ(ActionOf(gone), "");
  EXPECT_EQ(gone.Action.ComDir, COMD_None);
  // These calls act on the calling object, and with none they give 0.
  EXPECT_EQ(Eval("ActIdle()"), 0);
  EXPECT_EQ(Eval("Jump()"), 0);
  EXPECT_EQ(Eval("SetAction(\"Walk\")"), 0);
}

}  // namespace
}  // namespace objecttest
