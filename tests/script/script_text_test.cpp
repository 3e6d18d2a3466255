// script_text_test.cpp -- a script's text as loaded: comments, labels with their access words,
// the console's listing, and the lines messages name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/script.h"

namespace {

std::vector<std::string> LabelNames(const Q7Script& script, bool skipTimeline) {
  std::vector<std::string> names;
  for (int i = 0; const Q7ScriptLabel* label = script.Label(i, skipTimeline); ++i) names.push_back(label->Name);
  return names;
}

TEST(ScriptText, CommentsGoWhateverTheLineEnds) {
  struct Case {
    const char* Text;
    const char* Kept;
  } cases[] = {
      {"a// one\nb", "a\nb"},    // a text saved with line feeds only keeps what follows
      {"a// one\r\nb", "a\nb"},  // the carriage return is white space either way
      {"a/* x\n y */b", "ab"},  {"a/* never closed\nb: c", "a"},  // an open comment runs to the end
      {"a// to the end", "a"},  {"\"//\"", "\""},                 // comments know nothing of strings
  };
  for (const Case& test : cases) {
    Q7Script script;
    script.Load(test.Text);
    EXPECT_EQ(script.GetText(), test.Kept) << test.Text;
  }
}

TEST(ScriptText, LabelsWithTheirAccessAndTheLaterOneWinning) {
  Q7Script script;
  script.Load(
      "Initialize: return(1);\r\n"
      "protected\r\n"
      "  Hit: return(2);\r\n"
      "private Secret: Log(\"a: b\"); return(3);\r\n"
      "Script1: return(4);\r\n"
      "Frame2: return(5);\r\n"
      "Initialize: return(6);\r\n");
  const Q7ScriptLabel* initialize = script.FindFunction("Initialize");
  ASSERT_NE(initialize, nullptr);
  EXPECT_EQ(script.GetText().substr(static_cast<std::size_t>(initialize->Position), 11), " return(6);");
  ASSERT_NE(script.FindFunction("Hit"), nullptr);
  EXPECT_EQ(script.FindFunction("Hit")->Access, ScriptAccess::Protected);
  EXPECT_EQ(script.FindFunction("Secret")->Access, ScriptAccess::Private);
  EXPECT_EQ(script.FindFunction("Initialize")->Access, ScriptAccess::Public);
  EXPECT_EQ(script.FindFunction("initialize"), nullptr);  // names keep their case
  EXPECT_EQ(script.FindFunction(" b"), nullptr);          // a colon inside a string is no label
  EXPECT_EQ(LabelNames(script, false),
            (std::vector<std::string>{"Initialize", "Frame2", "Script1", "Secret", "Hit", "Initialize"}));
  EXPECT_EQ(LabelNames(script, true), (std::vector<std::string>{"Initialize", "Secret", "Hit", "Initialize"}));
  EXPECT_EQ(script.Label(0, false)->Word, "5");  // any word before it counts, and gives no access limit
  EXPECT_EQ(script.Label(3, false)->Word, "private");
}

TEST(ScriptText, LinesAreThoseOfTheTextAsWritten) {
  Q7Script script;
  script.Load("A:\n/* one\ntwo\nthree */ B:\n// four\nC:");
  const auto lineOf = [&](const char* label) { return script.LineOf(script.FindFunction(label)->Position); };
  EXPECT_EQ(lineOf("A"), 1);
  EXPECT_EQ(lineOf("B"), 4);  // the comment's line feeds still count
  EXPECT_EQ(lineOf("C"), 6);
}

}  // namespace
