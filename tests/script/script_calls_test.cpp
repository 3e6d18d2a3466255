// script_calls_test.cpp -- calls into objects' scripts: who may call protected and private
// functions, messages naming the definition, objects and texts as handles that forged values
// cannot reach, and globals letting go of removed objects.
#include <string>
#include <vector>

#include "tests/script/script_fixture.h"

namespace scripttest {
namespace {

const char* const CrateScript =
    "protected Guarded: return(1);\r\n"
    "private Secret: return(2);\r\n"
    "Open: return(3);\r\n"
    "AskOther: return(ObjectCall(Par(0), Par(1)));\r\n"
    "AskSelf: return(Sum(Secret(), Guarded()));\r\n"
    "Keep: SetGlobal(0, this()); return(1);\r\n";

class ScriptCalls : public ScriptRound {
 protected:
  void SetUp() override {
    ScriptRound::SetUp();
    AddDefinition("CRAT", "Crate", CrateScript);
    First = Create("CRAT");
    Second = Create("CRAT");
  }
  std::int32_t First = 0, Second = 0;
};

TEST_F(ScriptCalls, AccessWordsDecideWhoMayCall) {
  struct Case {
    const char* What;
    std::int32_t Result;
    const char* Message;  // empty: none
  } cases[] = {
      {"engine calls protected", 1, ""},
      {"engine calls private", 0, "Crate::Secret Cannot access private member 'Secret' in Crate"},
      {"other object calls protected", 0, "Crate::AskOther(4) Cannot access protected member 'Guarded' in Crate"},
      {"other object calls public", 3, ""},
      {"object calls its own", 3, ""},
      {"scenario calls protected", 1, ""},
  };
  Round->Script.Load("Ask: return(ObjectCall(Par(0), \"Guarded\"));\r\n");
  const std::int32_t results[] = {
      CallObject(First, "Guarded"),
      CallObject(First, "Secret"),
      CallObject(Second, "AskOther", {First, Text("Guarded")}),
      CallObject(Second, "AskOther", {First, Text("Open")}),
      CallObject(First, "AskSelf"),
      Round->Script.CallScenario("Ask", std::vector<std::int32_t>{First}),
  };
  std::size_t line = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(results[i], cases[i].Result) << cases[i].What;
    if (cases[i].Message[0] == '\0') continue;
    ASSERT_LT(line, Lines.size()) << cases[i].What;
    EXPECT_EQ(Lines[line++], cases[i].Message);
  }
  EXPECT_EQ(line, Lines.size());
}

TEST_F(ScriptCalls, ForgedValuesReachNoObjectAndNoText) {
  Round->Script.Load(
      "Try: return(Sum(ObjectCall(Par(0), \"Open\"), SEqual(Par(0), \"\")));\r\n"
      "Show: Log(\"[%s]\", Par(0)); return(1);\r\n");
  // An object handle answers (and is no text); a number in its place, a handle never given out and
  // a removed object do not.
  EXPECT_EQ(Round->Script.CallScenario("Try", std::vector<std::int32_t>{First}), 4);
  for (const std::int32_t forged : {5, -5, 1000000001, ObjectHandle(9999), TextHandle(777)}) {
    EXPECT_EQ(Round->Script.CallScenario("Try", std::vector<std::int32_t>{forged}), 1) << forged;
    Round->Script.CallScenario("Show", std::vector<std::int32_t>{forged});
  }
  Round->Objects.Remove(ObjectOf(Second));
  EXPECT_EQ(Round->Script.CallScenario("Try", std::vector<std::int32_t>{Second}), 1);
  EXPECT_EQ(Lines, std::vector<std::string>(5, "[]"));
}

TEST_F(ScriptCalls, GlobalsLetGoOfRemovedObjects) {
  CallObject(Second, "Keep");
  ASSERT_EQ(Round->Script.Globals[0], Second);
  Round->Script.Globals[1] = First;
  Round->Objects.Remove(ObjectOf(Second));
  EXPECT_EQ(Round->Script.Globals[0], 0);
  EXPECT_EQ(Round->Script.Globals[1], First);
}

// Text values are numbered in the order they are first used, the same in every round that runs the
// same calls; a text stays itself when passed between scripts.
TEST_F(ScriptCalls, TextHandlesAreTheSameInEveryRound) {
  const char* const script =
      "Pass: return(Echo(\"first\"));\r\n"
      "Echo: return(Par(0));\r\n"
      "Second: return(\"second\");\r\n";
  Q7Game other;
  std::int32_t handles[2][3];
  for (Q7Game* round : {Round.get(), &other}) {
    round->Script.Load(script);
    const std::size_t which = round == &other ? 1 : 0;
    handles[which][0] = round->Script.CallScenario("Second");
    handles[which][1] = round->Script.CallScenario("Pass");
    handles[which][2] = round->Script.MadeText("made");
    EXPECT_EQ(round->Script.TextOf(handles[which][1]), "first");
  }
  EXPECT_EQ(handles[0][0], TextHandle(0));
  EXPECT_EQ(handles[0][1], TextHandle(1));
  EXPECT_EQ(handles[0][2], TextHandle(2));
  EXPECT_TRUE(std::equal(std::begin(handles[0]), std::end(handles[0]), std::begin(handles[1])));
}

}  // namespace
}  // namespace scripttest

namespace scripttest {
namespace {

// The deepest a script can go: every call nested as deep as a statement allows, recursing for
// ever. It ends at the counted limit with one message, on any build's stack.
TEST_F(ScriptRound, DeepestRecursionEndsAtTheCountedLimit) {
  std::string nested = "Deep()";
  for (int i = 2; i < ScriptNestingLimit; ++i) nested = "Sum(1," + nested + ")";
  Round->Script.Load("Deep: return(" + nested + ");\r\n");
  EXPECT_GT(Round->Script.CallScenario("Deep"), 0);
  ASSERT_EQ(Lines.size(), 1u);
  EXPECT_EQ(Lines[0], "Engine::Deep Calls nested too deeply: the call ends with 0");
}

TEST_F(ScriptRound, EndlessLoopEndsTheWholeChainOnce) {
  Round->Script.StatementBudget = 1000;
  Round->Script.Load(
      "Outer: SetGlobal(0, Inner()); SetGlobal(1, 1); return(1);\r\n"
      "Inner:\r\n  while(1) IncVar(0);\r\n  return(0);\r\n");
  EXPECT_EQ(Round->Script.CallScenario("Outer"), 0);
  EXPECT_EQ(Round->Script.Globals[1], 0);  // the caller did not go on
  EXPECT_EQ(Lines, std::vector<std::string>{"Engine::Inner(3) Too many statements: the script ends"});
  // The next chain has its budget again.
  Lines.clear();
  Round->Script.Load("Once: return(7);\r\n");
  EXPECT_EQ(Round->Script.CallScenario("Once"), 7);
  EXPECT_TRUE(Lines.empty());
}

}  // namespace
}  // namespace scripttest
