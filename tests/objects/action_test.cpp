// action_test.cpp -- setting actions (refusals, targets, the action time, the sub-pixel position) and
// the order of the start, phase and end calls as the definition's script logs them.
#include <string>
#include <vector>

#include "tests/objects/action_fixture.h"

namespace objecttest {
namespace {

using Log = std::vector<std::string>;

class Actions : public ActionRound {
 protected:
  // Calls that log their own name and the phase they see.
  static std::string Logging(std::initializer_list<const char*> names) {
    std::string script;
    for (const char* name : names)
      script += std::string(name) + ":\n  Log(\"" + name + " %d\", GetPhase());\n  return(1);\n";
    return script;
  }
  int IndexOf(const Q7Object& object, const char* name) const { return object.Def->ActionMap.Find(name); }
};

TEST_F(Actions, RefusedActionsChangeNothing) {
  Q7Def& cart = Define("CART");
  ASSERT_TRUE(
      cart.ActionMap.CompileText(ActionText("Drive", "FLOAT") + ActionText("Locked", "FLOAT", "NoOtherAction=1\n")));
  Q7Object& object = Place("CART", 40, 40);
  ASSERT_TRUE(SetAction(Parts(), object, 0));
  object.Action.Phase = 3;
  object.Action.Time = 9;
  object.FixX = 40 * One + 123;
  const auto unchanged = [&](const char* what) {
    EXPECT_EQ(object.Action.Index, 0) << what;
    EXPECT_EQ(object.Action.Name, "Drive") << what;
    EXPECT_EQ(object.Action.Phase, 3) << what;
    EXPECT_EQ(object.Action.Time, 9) << what;
    EXPECT_EQ(object.FixX, 40 * One + 123) << what;
  };
  for (const int index : {-2, 2, 1000, -1000}) {
    EXPECT_FALSE(SetAction(Parts(), object, index)) << index;
    unchanged("index out of the map");
  }
  EXPECT_FALSE(SetActionByName(Parts(), object, "Fly"));
  unchanged("a name the map lacks");

  // Incomplete: only a definition active so may act.
  object.Con = FullCompletion - 1;
  EXPECT_FALSE(SetAction(Parts(), object, -1));
  unchanged("incomplete");
  cart.Core.IncompleteActivity = 1;
  EXPECT_TRUE(SetAction(Parts(), object, 1));
  EXPECT_EQ(object.Action.Name, "Locked");

  // An action that allows no other keeps the object; only itself may start again.
  object.Action.Phase = 2;
  object.Action.Time = 5;
  for (const int index : {-1, 0}) EXPECT_FALSE(SetAction(Parts(), object, index)) << index;
  EXPECT_FALSE(SetActionByName(Parts(), object, "Idle"));
  EXPECT_EQ(object.Action.Name, "Locked");
  EXPECT_EQ(object.Action.Phase, 2);
  EXPECT_TRUE(SetActionByName(Parts(), object, "Locked"));
  EXPECT_EQ(object.Action.Phase, 0);
  EXPECT_EQ(object.Action.Time, 5);
}

TEST_F(Actions, SettingKeepsTargetsNotGivenAndRestartsTimeOnlyForAnotherAction) {
  Q7Def& cart = Define("CART");
  ASSERT_TRUE(cart.ActionMap.CompileText(ActionText("Drive", "FLOAT") + ActionText("Tow", "FLOAT") +
                                         ActionText("Twin", "FLOAT", "Length=2\n") +
                                         ActionText("Twin", "FLOAT", "Length=3\n")));
  Q7Object& object = Place("CART", 40, 40);
  ASSERT_TRUE(SetAction(Parts(), object, 0, 7, 8));
  const struct {
    const char* Name;
    ObjectNumber Target1, Target2;
    int Time;  // the action time before the change
    ObjectNumber Kept1, Kept2;
    int TimeAfter;
  } steps[] = {
      {"Drive", 0, 0, 12, 7, 8, 12},  // the same action again: targets and time stay
      {"Drive", 9, 0, 12, 9, 8, 12},  // one target given replaces that one only
      {"Tow", 0, 0, 12, 9, 8, 0},     // another action: the time starts again
      {"Tow", 0, 5, 3, 9, 5, 3},      // the second target alone
      {"Idle", 0, 0, 4, 9, 5, 0},     // no action is another action too
      {"ActIdle", 0, 0, 4, 9, 5, 4},  // and the same one again
  };
  for (const auto& step : steps) {
    object.Action.Time = step.Time;
    object.Action.Phase = 2;
    object.Action.PhaseDelay = 6;
    // Half a pixel and more off the position: the action starts from the whole pixel.
    object.FixX = object.X * One + 40000;
    object.FixY = object.Y * One - 40000;
    ASSERT_TRUE(SetActionByName(Parts(), object, step.Name, step.Target1, step.Target2)) << step.Name;
    EXPECT_EQ(object.Action.Target1, step.Kept1) << step.Name;
    EXPECT_EQ(object.Action.Target2, step.Kept2) << step.Name;
    EXPECT_EQ(object.Action.Time, step.TimeAfter) << step.Name;
    EXPECT_EQ(object.Action.Phase, 0) << step.Name;
    EXPECT_EQ(object.Action.PhaseDelay, 0) << step.Name;
    EXPECT_EQ(object.FixX, 40 * One) << step.Name;
    EXPECT_EQ(object.FixY, 40 * One) << step.Name;
  }
  EXPECT_EQ(object.Action.Index, -1);
  EXPECT_EQ(object.Action.Name, "");
  // Of two actions of one name, the first is the one set.
  ASSERT_TRUE(SetActionByName(Parts(), object, "Twin"));
  EXPECT_EQ(object.Action.Index, 2);
}

TEST_F(Actions, TheNextActionStartsBeforeTheEndingOneEndsAndHoldNeverEnds) {
  Q7Def& lamp = Define("LAMP", Logging({"StartA", "PhaseA", "EndA", "StartB", "PhaseB", "EndB"}));
  ASSERT_TRUE(lamp.ActionMap.CompileText(
      ActionText("A", "FLOAT", "Length=2\nDelay=2\nNextAction=B\nStartCall=StartA\nPhaseCall=PhaseA\nEndCall=EndA\n") +
      ActionText("B", "FLOAT",
                 "Length=2\nDelay=1\nNextAction=Hold\nStartCall=StartB\nPhaseCall=PhaseB\nEndCall=EndB\n")));
  Q7Object& object = Place("LAMP", 40, 40);
  ASSERT_TRUE(SetActionByName(Parts(), object, "A"));
  ActFrames(object, 4);
  EXPECT_EQ(Lines, (Log{"StartA 0", "PhaseA 1", "PhaseA 2", "StartB 0", "EndA 0"}));
  EXPECT_EQ(object.Action.Name, "B");
  Lines.clear();
  ActFrames(object, 6);
  // Holding: the phase call comes each time the phase would pass the last one, the end call never.
  EXPECT_EQ(Lines, (Log{"PhaseB 1", "PhaseB 2", "PhaseB 2", "PhaseB 2", "PhaseB 2", "PhaseB 2"}));
  EXPECT_EQ(object.Action.Name, "B");
  EXPECT_EQ(object.Action.Phase, 1);
  EXPECT_EQ(object.Action.Time, 6);

  // An action ending into none leaves the object idle, and then its end call is made.
  Lines.clear();
  Q7Def& bulb = Define("BULB", Logging({"EndC"}));
  ASSERT_TRUE(bulb.ActionMap.CompileText(ActionText("C", "FLOAT", "Length=1\nDelay=1\nEndCall=EndC\n")));
  Q7Object& idle = Place("BULB", 60, 40);
  ASSERT_TRUE(SetActionByName(Parts(), idle, "C"));
  ActFrames(idle, 3);
  EXPECT_EQ(Lines, (Log{"EndC 0"}));
  EXPECT_EQ(idle.Action.Index, -1);
}

TEST_F(Actions, WithoutADelayThePhaseNeverMovesAndNothingIsCalled) {
  Q7Def& lamp = Define("LAMP", Logging({"PhaseS", "EndS"}));
  ASSERT_TRUE(lamp.ActionMap.CompileText(
      ActionText("Still", "FLOAT", "Length=1\nDelay=0\nNextAction=Other\nPhaseCall=PhaseS\nEndCall=EndS\n") +
      ActionText("Other", "FLOAT")));
  Q7Object& object = Place("LAMP", 40, 40);
  ASSERT_TRUE(SetActionByName(Parts(), object, "Still"));
  ActFrames(object, 100);
  EXPECT_TRUE(Lines.empty());
  EXPECT_EQ(object.Action.Name, "Still");
  EXPECT_EQ(object.Action.Phase, 0);
  EXPECT_EQ(object.Action.PhaseDelay, 0);
  EXPECT_EQ(object.Action.Time, 100);
}

TEST_F(Actions, APhaseCallThatSetsAnActionTakesThePlaceOfTheNextAction) {
  const std::string script = Logging({"StartNext", "EndGo", "StartAway"}) +
                             "Away:\n  Log(\"Away\");\n  SetAction(\"Far\");\n  return(1);\n"
                             "Again:\n  Log(\"Again\");\n  SetAction(\"Loop\");\n  return(1);\n";
  Q7Def& lamp = Define("LAMP", script);
  ASSERT_TRUE(lamp.ActionMap.CompileText(
      ActionText("Go", "FLOAT", "Length=1\nDelay=1\nNextAction=Next\nPhaseCall=Away\nEndCall=EndGo\n") +
      ActionText("Loop", "FLOAT", "Length=1\nDelay=1\nNextAction=Next\nPhaseCall=Again\nEndCall=EndGo\n") +
      ActionText("Next", "FLOAT", "StartCall=StartNext\n") + ActionText("Far", "FLOAT", "StartCall=StartAway\n")));
  const struct {
    const char* Action;
    int Frames;
    Log Calls;
    const char* After;
  } cases[] = {
      {"Go", 1, {"Away", "StartAway 0"}, "Far"},
      {"Loop", 3, {"Again", "Again", "Again"}, "Loop"},  // itself again: the phase is back at 0 each time
  };
  for (const auto& test : cases) {
    Lines.clear();
    Q7Object& object = Place("LAMP", 40, 40);
    ASSERT_TRUE(SetActionByName(Parts(), object, test.Action));
    ActFrames(object, test.Frames);
    EXPECT_EQ(Lines, test.Calls) << test.Action;
    EXPECT_EQ(object.Action.Name, test.After) << test.Action;
    EXPECT_EQ(object.Action.Phase, 0) << test.Action;
  }
}

// A start call that removes its object, on each way an action starts: by the end of the phases,
// by liquid, by landing and by a script. Nothing of the object's frame goes on after it.
TEST_F(Actions, AStartCallThatRemovesItsObjectEndsItsFrame) {
  const std::string vanish =
      "Vanish:\n  Log(\"Vanish\");\n  RemoveObject();\n  return(1);\n"
      "EndOld:\n  Log(\"EndOld\");\n  return(1);\n"
      "Turn:\n  Log(\"Turn\");\n  SetAction(\"Doom\");\n  Log(\"after\");\n  return(1);\n";
  // Landing starts the first "Walk", whose start call removes it too.
  const std::string actions = ActionText("Walk", "WALK", "StartCall=Vanish\n") + StandardActions() +
                              ActionText("Old", "FLOAT", "Length=1\nDelay=1\nNextAction=Doom\nEndCall=EndOld\n") +
                              ActionText("Wet", "FLOAT", "InLiquidAction=Doom\n") +
                              ActionText("Turning", "FLOAT", "Length=1\nDelay=1\nPhaseCall=Turn\nEndCall=EndOld\n") +
                              ActionText("Doom", "FLOAT", "StartCall=Vanish\n");
  DefineCreature("GHST", actions, vanish);
  const struct {
    const char* Action;
    int X, Y;
    Log Calls;
  } cases[] = {
      {"Old", 40, 40, {"Vanish"}},
      {"Wet", 170, 70, {"Vanish"}},
      {"Jump", 40, 72, {"Vanish"}},
      {"Turning", 40, 40, {"Turn", "Vanish", "after"}},
  };
  for (const auto& test : cases) {
    Lines.clear();
    Q7Object& object = PlaceActing("GHST", test.X, test.Y, test.Action);
    object.InLiquid = test.Y == 70;
    object.YDir = 3 * One;
    const ObjectNumber number = object.Number;
    RunFrames(3);
    EXPECT_EQ(Lines, test.Calls) << test.Action;
    EXPECT_EQ(Round->Objects.FindLive(number), nullptr) << test.Action;
  }
  // Deleted on a 255th frame, and the round goes on without them.
  RunFrames(260);
  EXPECT_EQ(Round->Objects.Count(IdFromText("GHST")), 0);
  EXPECT_TRUE(Round->Objects.All().empty());
}

}  // namespace
}  // namespace objecttest
