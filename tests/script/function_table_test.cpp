// function_table_test.cpp -- every function of the engine's table called by name, from the scenario
// script and from an object's script, with hostile arguments: the extreme numbers, indices one past
// their range, forged and removed object handles, texts never made, real objects and texts among
// large numbers. The round must go on after each call (and the sanitizer build must find nothing).
// The test walks the table, so a function added to it is covered as soon as it is there. A table of
// expectations holds the neutral results functions give for arguments that name nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/definition/def_core.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_operations.h"
#include "engine/script/script_functions.h"
#include "tests/objects/action_fixture.h"

namespace scripttest {
namespace {

using Values = std::vector<std::int32_t>;

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// The round answers after every call: a function of the scenario script still runs.
const char* const AliveFunction = "Alive: return(7);\r\n";

struct ArgumentSet {
  std::string What;
  Values Arguments;  // the ten arguments; none for a call without any
};

// A world of the object fixture's landscape with a walking creature (vertices, an action map, two
// components, its action targets set), a crate holding another crate (neither has vertices), and a
// removed creature whose handle stays behind (removed, not yet deleted: no frame has run).
class FunctionTable : public objecttest::ActionRound {
 protected:
  // The world again from nothing, both the creature's script and the scenario script being `script`.
  void BuildWorld(const std::string& script) {
    Round = std::make_unique<Q7Game>();
    ActionRound::SetUp();
    Q7Def& creature = DefineCreature("ACTR", objecttest::StandardActions(), script);
    creature.Core.Components.SetIdCount(IdFromText("CRTE"), 2, true);
    creature.Description = "A creature of the test";
    Define("CRTE");
    Round->Script.Load(script);
    Q7Object& actor = PlaceActing("ACTR", 40, 74, "Walk");
    Q7Object& crate = Make("CRTE", 60, 80);
    Q7Object& content = Make("CRTE", 60, 80);
    ASSERT_TRUE(Enter(Parts(), content, crate));
    actor.Action.Target1 = crate.Number;
    actor.Action.Target2 = content.Number;
    Actor = Handle(actor);
    Crate = Handle(crate);
    Content = Handle(content);
    Q7Object& removed = Make("ACTR", 100, 50);
    Removed = Handle(removed);
    Round->Objects.Remove(removed);
    Walk = Text("Walk");
    Earth = Text("Earth");
  }
  // Every object's pixel position is its exact position rounded, however it was put there.
  void ExpectPixelsOfTheExactPositions() const {
    for (const auto& object : Round->Objects.All()) {
      if (object->Status == 0) continue;
      EXPECT_EQ(object->X, RoundFixed(object->FixX)) << "object " << object->Number;
      EXPECT_EQ(object->Y, RoundFixed(object->FixY)) << "object " << object->Number;
    }
  }
  Q7Object* Creature() const { return Round->Objects.FindLive(ObjectNumberOf(Actor)); }
  void RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      Round->TimerTick = 1;
      Round->Execute();
    }
  }

  // No arguments, then the hostile sets of ten, for the world just built. The lowest number is also
  // the first text made ("Walk"), the highest also the highest object handle. Each mixed sequence is
  // given in its ten rotations, so every position gets each kind of value, with neighbours as
  // functions take them: an ID before coordinates or an object, an object before extreme
  // coordinates, an action or a material name, a container before an object, a text before an
  // object.
  std::vector<ArgumentSet> ArgumentSets() const {
    const auto all = [](std::int32_t value) { return Values(ScriptParameterCount, value); };
    std::vector<ArgumentSet> sets = {
        {"no arguments", {}},
        {"all the lowest number", all(Lowest)},
        {"all the highest number", all(Highest)},
        {"all -1", all(-1)},
        {"all one past the ten variables", all(ScriptParameterCount)},
        {"all one past the vertices", all(MaxVertices)},
        {"a removed object", all(Removed)},
        {"just below the object handles", all(ObjectHandleBase - 5)},
        {"an object handle never given out", all(ObjectHandle(999999))},
        {"a text never made", all(TextHandle(999999))},
        {"the second text made", all(TextHandle(1))},
    };
    const std::int32_t id = static_cast<std::int32_t>(IdFromText("ACTR"));
    const Values mixed[] = {{id, Lowest, Highest, Crate, Content, Highest, Lowest, Earth, Actor, Walk},
                            {Crate, Actor, id, Content, Walk, Lowest, Highest, Earth, Lowest, Highest}};
    for (std::size_t sequence = 0; sequence < std::size(mixed); ++sequence) {
      for (std::size_t shift = 0; shift < ScriptParameterCount; ++shift) {
        Values rotated = mixed[sequence];
        std::rotate(rotated.begin(), rotated.begin() + static_cast<std::ptrdiff_t>(shift), rotated.end());
        sets.push_back(
            {"mixed sequence " + std::to_string(sequence) + " rotated by " + std::to_string(shift), rotated});
      }
    }
    return sets;
  }

  std::int32_t Actor = 0, Crate = 0, Content = 0, Removed = 0, Walk = 0, Earth = 0;
};

const char* const TenParameters = "(Par(0), Par(1), Par(2), Par(3), Par(4), Par(5), Par(6), Par(7), Par(8), Par(9))";

bool IsControlWord(std::string_view name) {
  return name == "return" || name == "if" || name == "while" || name == "goto";
}

// For every function: called without arguments and with each hostile set, from the scenario script
// and from the creature's script, a few frames after each. Each function starts in a world of its
// own, built again when a call has removed the creature. Control words steer the running call and
// cannot be called for a value.
TEST_F(FunctionTable, EveryFunctionTakesHostileArgumentsAndTheRoundGoesOn) {
  std::size_t functionsCalled = 0;
  for (const ScriptFunction& function : ScriptFunctions()) {
    const std::string name = function.Name;
    if (IsControlWord(name)) continue;
    SCOPED_TRACE(name);
    ++functionsCalled;
    const std::string script =
        "Bare: return(" + name + "());\r\nWith: return(" + name + TenParameters + ");\r\n" + AliveFunction;
    BuildWorld(script);
    for (const ArgumentSet& arguments : ArgumentSets()) {
      SCOPED_TRACE(arguments.What);
      if (!Creature()) BuildWorld(script);
      const char* const label = arguments.Arguments.empty() ? "Bare" : "With";
      Round->Script.CallScenario(label, arguments.Arguments);
      if (Q7Object* const creature = Creature()) CallIn(*creature, label, arguments.Arguments);
      ExpectPixelsOfTheExactPositions();
      RunFrames(3);
      ExpectPixelsOfTheExactPositions();
      ASSERT_EQ(Round->Script.CallScenario("Alive"), 7);
    }
  }
  EXPECT_EQ(functionsCalled, ScriptFunctions().size() - 4);
}

enum class From { Scenario, Creature };

struct Neutral {
  const char* Call;  // Par(0) is the removed creature, Par(1) the crate, Par(2) the creature, Par(3) no object
  From Where;
  std::int32_t Result;
};

const Neutral NeutralResults[] = {
    // Owners, controllers, bases and menus are -1 where there is no object.
    {"GetOwner()", From::Scenario, -1},
    {"GetController()", From::Scenario, -1},
    {"GetBase()", From::Scenario, -1},
    {"GetMenu()", From::Scenario, -1},
    {"GetOwner(Par(0))", From::Creature, -1},
    {"GetController(Par(3))", From::Creature, -1},
    {"GetBase(Par(0))", From::Creature, -1},
    {"GetMenu(Par(3))", From::Creature, -1},
    // An ID is read of the object named only, never of `this`.
    {"GetID()", From::Creature, 0},
    {"GetID(Par(0))", From::Scenario, 0},
    // Indices out of range.
    {"Contents(-1, Par(1))", From::Scenario, 0},
    {"Contents(1, Par(1))", From::Scenario, 0},
    {"GetActionTarget(5)", From::Creature, 0},
    {"GetActionTarget(-1)", From::Creature, 0},
    {"GetVertex(0, 0, Par(1))", From::Scenario, 0},
    {"GetVertex(5, 1, Par(1))", From::Scenario, 0},
    {"SetVertex(30, 0, 5)", From::Creature, 0},
    {"SetVertex(-1, 1, 5)", From::Creature, 0},
    {"Var(10)", From::Scenario, 0},
    {"Par(-1)", From::Scenario, 0},
    {"SetVar(10, 5)", From::Scenario, 0},
    {"Global(10)", From::Scenario, 0},
    {"SetGlobal(-1, 5)", From::Scenario, 0},
    {"Local(10)", From::Creature, 0},
    {"SetLocal(-1, 5)", From::Creature, 0},
    {"FindConstructionSite(CRTE, 10, 0)", From::Creature, 0},
    // Without `this`, or for an object removed or never made, object functions do nothing.
    {"GetX()", From::Scenario, 0},
    {"DoCon(50)", From::Scenario, 0},
    {"SetPhase(1)", From::Scenario, 0},
    {"Call(\"Alive\")", From::Scenario, 0},
    {"GetCon(Par(0))", From::Scenario, 0},
    {"RemoveObject(Par(0))", From::Scenario, 0},
    {"ObjectCall(Par(0), \"Alive\")", From::Scenario, 0},
    {"CreateContents(CRTE, Par(0))", From::Scenario, 0},
    {"GetName(Par(3))", From::Scenario, 0},
    {"Enter(Par(0))", From::Creature, 0},
    // Players that do not exist.
    {"GetPlayerName(7)", From::Scenario, 0},
    {"GetWealth(7)", From::Scenario, 0},
    {"SetWealth(7, 500)", From::Scenario, 0},
    {"DoScore(7, 5)", From::Scenario, 0},
    {"GetCrew(7, 0)", From::Scenario, 0},
    {"GetHiRank(7)", From::Scenario, 0},
    {"Hostile(7, 8)", From::Scenario, 0},
    {"SetPlrKnowledge(7, CRTE)", From::Scenario, 0},
    {"SetOwner(7)", From::Creature, 0},
    // Arithmetic without a result.
    {"Div(7, 0)", From::Scenario, 0},
    {"Mod(7, 0)", From::Scenario, 0},
    {"Random(0)", From::Scenario, 0},
    {"Value(ZZZZ)", From::Scenario, 0},
};

TEST_F(FunctionTable, ArgumentsNamingNothingGiveTheNeutralResult) {
  std::string script = AliveFunction;
  for (std::size_t row = 0; row < std::size(NeutralResults); ++row)
    script += "Row" + std::to_string(row) + ": return(" + NeutralResults[row].Call + ");\r\n";
  BuildWorld(script);
  const Values objects = {Removed, Crate, Actor, ObjectHandle(999999)};
  for (std::size_t row = 0; row < std::size(NeutralResults); ++row) {
    const Neutral& neutral = NeutralResults[row];
    const std::string label = "Row" + std::to_string(row);
    const std::int32_t result = neutral.Where == From::Scenario ? Round->Script.CallScenario(label, objects)
                                                                : CallIn(*Creature(), label, objects);
    EXPECT_EQ(result, neutral.Result) << neutral.Call;
  }
  EXPECT_EQ(Lines, std::vector<std::string>{}) << "no call reports a message";
}

}  // namespace
}  // namespace scripttest
