// script_saving_test.cpp -- what "Game.txt" keeps of the scripts: globals holding objects in their
// saved form, IDs and numbers as they are, and the text table so text values keep their meaning.
#include <string>
#include <vector>

#include "tests/script/script_fixture.h"

namespace scripttest {
namespace {

TEST(ScriptValues, SavedFormOfObjectsLeavesOtherValuesAlone) {
  const ObjectNumber limit = 50;  // the round has given out the numbers 1 … 49
  struct Case {
    std::int32_t Live, Saved, Loaded;
  } cases[] = {
      {ObjectHandle(5), 1000000005, ObjectHandle(5)},
      {1000000005, 1000000005, ObjectHandle(5)},  // a plain number there comes back as an object
      {static_cast<std::int32_t>(IdFromText("FLAG")), static_cast<std::int32_t>(IdFromText("FLAG")),
       static_cast<std::int32_t>(IdFromText("FLAG"))},  // an ID stays an ID
      {1000000000, 1000000000, 1000000000},
      {-7, -7, -7},
      {TextHandle(3), TextHandle(3), TextHandle(3)},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SavedScriptValue(test.Live), test.Saved) << test.Live;
    EXPECT_EQ(LoadedScriptValue(test.Saved, limit), test.Loaded) << test.Live;
  }
}

class ScriptSaving : public ScriptRound {};

TEST_F(ScriptSaving, GlobalsAndTextsComeBackFromGameText) {
  AddDefinition("CRAT", "Crate", "Name: return(\"crate text\");\r\n");
  Round->Script.Load("Hello: return(\"scenario text\");\r\n");
  const std::int32_t crate = Create("CRAT");
  Round->Script.Globals[0] = crate;
  Round->Script.Globals[1] = CallObject(crate, "Name");
  Round->Script.Globals[2] = Round->Script.CallScenario("Hello");
  Round->Script.Globals[3] = Text("made | with = and\r\nline");
  Round->Script.Globals[4] = static_cast<std::int32_t>(IdFromText("WOOD"));
  Round->Script.Go = 1;
  Round->Script.Counter = 12;
  const std::string saved = Round->WriteGameText();

  auto loaded = std::make_unique<Q7Game>();
  std::swap(Round, loaded);
  AddDefinition("CRAT", "Crate", "Name: return(\"crate text\");\r\n");
  Round->Script.Load("Hello: return(\"scenario text\");\r\n");
  Round->Objects.NextNumber = 1;
  Round->CompileGameText(saved);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Round->Script.Globals[i], loaded->Script.Globals[i]) << i;
  EXPECT_EQ(Round->Script.TextOf(Round->Script.Globals[1]), "crate text");
  EXPECT_EQ(Round->Script.TextOf(Round->Script.Globals[2]), "scenario text");
  EXPECT_EQ(Round->Script.TextOf(Round->Script.Globals[3]), "made | with = and\r\nline");
  EXPECT_EQ(Round->Script.Go, 1);
  EXPECT_EQ(Round->Script.Counter, 12);
  // New texts go on with the next number.
  EXPECT_EQ(Text("another"), TextHandle(3));
}

TEST_F(ScriptSaving, ADamagedTextLineKeepsTheOthersInPlace) {
  const std::string text =
      "[Script]\r\nGlobals=-2147483648,-2147483647,0,0,0,0,0,0,0,0\r\n"
      "[ScriptTexts]\r\nText1=T,zz\r\nText2=T,6F6B\r\n";
  Round->CompileGameText(text);
  EXPECT_EQ(Round->Script.TextOf(Round->Script.Globals[0]), "");
  EXPECT_EQ(Round->Script.TextOf(Round->Script.Globals[1]), "ok");
  ASSERT_FALSE(Lines.empty());
  EXPECT_NE(Lines.back().find("script text"), std::string::npos);
}

}  // namespace
}  // namespace scripttest
