// script_language_test.cpp -- the script language as a scenario runs it in vexil-headless: a table
// of small script functions, each with the exact log lines it must produce, all called from one
// "Initialize"; the timeline; and scripts that recurse or loop for ever while the round runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

// One case: the functions it adds to the scenario script and what it logs. "Initialize" logs
// "NAME=RESULT" with the result of `Call` (NAME() when empty) after the case's own lines, so
// `Lines` ends with that line. "@N" in `Lines` stands for the line number, in the script file, of
// the case's N-th line.
struct LanguageCase {
  std::string Name;
  std::string Call;
  std::string Script;
  std::vector<std::string> Lines;
};

// `depth` calls of Sum nested in each other around a 1.
std::string NestedSums(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "Sum(";
  text += "1";
  for (int i = 0; i < depth; ++i) text += ")";
  return text;
}

const std::string Long500(500, 'x');

// The object the access cases call into: two of them are placed as animals, so they are objects
// 1 and 2. The access word of "Prot" stands on the line before its label.
const char* const ProbeScript =
    "Pub:\n"
    "  return(1);\n"
    "protected\n"
    "Prot:\n"
    "  return(2);\n"
    "private Priv:\n"
    "  return(3);\n"
    "ViaSelf:\n"
    "  return(Sum(Call(\"Priv\"), ObjectCall(this(), \"Prot\")));\n"
    "ViaOther:\n"
    "  return(ObjectCall(Par(0), \"Prot\"));\n";

// The timeline: "~Script%i" runs with the counter before the step (Script0 first), and a goto
// inside a step decides the next one. Steps run at frames 10, 20 and 30.
const char* const TimelineScript =
    "Script0:\n"
    "  Log(\"step 0\");\n"
    "  goto(2);\n"
    "Script1:\n"
    "  Log(\"step 1\");\n"
    "  return(1);\n"
    "Script2:\n"
    "  Log(\"step 2\");\n"
    "  return(1);\n"
    "Script3:\n"
    "  Log(\"step 3\");\n"
    "  return(1);\n";
const std::vector<std::string> TimelineSteps = {"step 0", "step 2", "step 3"};

// The first case stands on the first line of the script, where a message names no line. The last
// one leaves a comment open, which ends the script: it is written after everything else.
const std::vector<LanguageCase> Cases = {
    {"OnFirstLine",
     "",
     "OnFirstLine: return(NoSuchFunction());\n",
     {"Engine::OnFirstLine Undefined function 'NoSuchFunction'", "OnFirstLine=0"}},
    {"Tokens",
     "",
     "Tokens:\n"
     "  Log(\"%d %d %i %i %i %i\", Sum(-5, +3), -2147483648, VXIL, A_9Z, 0042, 0);\n"
     "  return(Sum(1, Mul(2, 3)));\n",
     {"-2 -2147483648 VXIL A_9Z 0042 NONE", "Tokens=7"}},
    // No infix operators: 1+2 is one token, read as the name of a function.
    {"CallerContinues",
     "",
     "CallerContinues:\n"
     "  Log(\"got %d\", OnePlusTwo());\n"
     "  return(5);\n"
     "OnePlusTwo:\n"
     "  Log(\"before\");\n"
     "  return(1+2);\n",
     {"before", "Engine::OnePlusTwo(@6) '(' expected", "got 0", "CallerContinues=5"}},
    {"NoReturn",
     "",
     "NoReturn:\n"
     "  Log(\"ran\");\n"
     "AfterNoReturn:\n"
     "  return(9);\n",
     {"ran", "Engine::NoReturn(@3) '(' expected", "NoReturn=0"}},
    // A skipped statement is not read at all, and skipping steps over strings.
    {"SkipIf",
     "",
     "SkipIf:\n"
     "  if(0) IfFoo(); IfBar();\n"
     "  if(0) SetVar(0, 5);\n"
     "  if(0) NoSuchFunction(1+2);\n"
     "  if(0) Log(\"a;b\"); Log(\"c\");\n"
     "  if(0) if(1) Log(\"nested\"); Log(\"d\");\n"
     "  if(1) if(0) Log(\"nested\"); Log(\"e\");\n"
     "  if(1) IncVar(1);\n"
     "  return(Sum(Var(0), Mul(Var(1), 10)));\n"
     "IfFoo:\n"
     "  Log(\"Foo\");\n"
     "  return(1);\n"
     "IfBar:\n"
     "  Log(\"Bar\");\n"
     "  return(1);\n",
     {"Bar", "c", "d", "e", "SkipIf=10"}},
    {"WhileCount",
     "",
     "WhileCount:\n"
     "  while(LessThan(Var(0), 3)) IncVar(0);\n"
     "  while(0) Log(\"never\");\n"
     "  return(Var(0));\n",
     {"WhileCount=3"}},
    // The while governs the whole if statement, whether the if runs its statement or skips it.
    {"WhileIf",
     "",
     "WhileIf:\n"
     "  while(LessThan(Var(0), 6)) if(Mod(IncVar(0), 2)) IncVar(1);\n"
     "  return(Sum(Mul(Var(0), 10), Var(1)));\n",
     {"WhileIf=63"}},
    // Log takes its format and eight arguments; a missing argument is 0.
    {"Texts",
     "",
     "Texts:\n"
     "  Log(\"%d %d %d\", SEqual(\"Walk\", \"Walk\"), SEqual(\"a\", \"b\"), SEqual(\"Walk\", \"walk\"));\n"
     "  Log(\"%s %d %i\", \"x\", 5, VXIL);\n"
     "  Log(\"[%s]\", 0);\n"
     "  Log(\"%q %% 100%\");\n"
     "  Log(\"%d%d%d%d%d%d%d%d%d\", 1, 2, 3, 4, 5, 6, 7, 8, 9);\n"
     "  return(SEqual(\"\", \"\"));\n",
     {"1 0 0", "x 5 VXIL", "[]", "%q %% 100%", "123456780", "Texts=1"}},
    // Texts are read up to 500 characters.
    {"LongTexts",
     "",
     "LongTexts:\n"
     "  Log(\"" +
         Long500 +
         "yz\");\n"
         "  return(SEqual(\"" +
         Long500 + "b\", \"" + Long500 + "c\"));\n",
     {Long500, "LongTexts=1"}},
    {"Missing",
     "",
     "Missing:\n"
     "  Log(\"%d\", ~NoSuchFunction());\n"
     "  return(~NoSuchFunction());\n",
     {"0", "Missing=0"}},
    // A message is recorded in the record of the call that made it, and ends that call: a call
    // that cannot start is reported in the caller's record.
    {"MessageEndsCaller",
     "",
     "MessageEndsCaller:\n"
     "  Log(\"%d\", UndefinedInCaller());\n"
     "  return(AccessInCaller());\n"
     "UndefinedInCaller:\n"
     "  SetVar(0, NoSuchFunction());\n"
     "  Log(\"still here\");\n"
     "  return(1);\n"
     "AccessInCaller:\n"
     "  SetVar(0, ObjectCall(1700000001, \"Priv\"));\n"
     "  Log(\"still here\");\n"
     "  return(1);\n",
     {"Engine::UndefinedInCaller(@5) Undefined function 'NoSuchFunction'", "0",
      "Engine::AccessInCaller(@9) Cannot access private member 'Priv' in Probe", "MessageEndsCaller=0"}},
    // Indices outside 0 … 9 read 0 and write nothing, not even into their neighbours.
    {"Vars",
     "Vars(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)",
     "Vars:\n"
     "  SetVar(10, 5); SetVar(-1, 6); IncVar(10); DecVar(-1); SetGlobal(10, 7); SetGlobal(-1, 8);\n"
     "  Log(\"%d %d %d %d %d %d\", Var(10), Var(-1), Par(10), Par(-1), Global(10), Global(-1));\n"
     "  Log(\"%d %d %d\", SetVar(10, 5), IncVar(10), Or(Var(0), Var(1), Var(2), Var(3), Var(4)));\n"
     "  Log(\"%d\", Or(Var(5), Var(6), Var(7), Var(8), Var(9)));\n"
     "  Log(\"%d %d %d %d %d %d %d %d\", Par(1), Par(2), Par(3), Par(4), Par(5), Par(6), Par(7), Par(8));\n"
     "  return(Sum(Par(0), Par(9)));\n",
     {"0 0 0 0 0 0", "0 0 0", "0", "2 3 4 5 6 7 8 9", "Vars=11"}},
    // "//" ends at the line feed, so texts with either line end read alike.
    {"Comments",
     "",
     "Comments:\n"
     "  // return(1); a comment to the end of its line\n"
     "  /* return(2);\n"
     "     return(3); */ return(Sum(4, /* 5 */ 6));\n",
     {"Comments=10"}},
    // Lines are counted in the text as written, comments included.
    {"CommentLines",
     "",
     "CommentLines:\n"
     "  /* one\n"
     "     two */ Log(\"x\");\n"
     "  // three\n"
     "  return(1+2);\n",
     {"x", "Engine::CommentLines(@5) '(' expected", "CommentLines=0"}},
    // A colon in a string makes no label; a string on the line of a label does not undo it.
    {"ColonInString",
     "",
     "ColonInString:\n"
     "  Log(\"Quoted: text\");\n"
     "  return(Quoted());\n",
     {"Quoted: text", "Engine::ColonInString(@3) Undefined function 'Quoted'", "ColonInString=0"}},
    {"SameLine",
     "",
     "SameLine: Log(\"label and text: on one line\"); return(1);\n",
     {"label and text: on one line", "SameLine=1"}},
    // The scenario calls protected functions of an object, not private ones; an object calls its
    // own private ones, and not another object's protected ones.
    {"Access",
     "",
     "Access:\n"
     "  Log(\"%d %d %d\", ObjectCall(1700000001, \"Pub\"), ObjectCall(1700000001, \"Prot\"), "
     "ObjectCall(1700000001, \"ViaSelf\"));\n"
     "  Log(\"%d\", AccessPrivate());\n"
     "  return(ObjectCall(1700000001, \"ViaOther\", 1700000002));\n"
     "AccessPrivate:\n"
     "  return(ObjectCall(1700000001, \"Priv\"));\n",
     {"1 2 5", "Engine::AccessPrivate(@6) Cannot access private member 'Priv' in Probe", "0",
      "Probe::ViaOther(11) Cannot access protected member 'Prot' in Probe", "Access=0"}},
    {"NoSemicolon",
     "",
     "NoSemicolon:\n"
     "  return(5) Log(\"never\");\n",
     {"Engine::NoSemicolon(@2) ';' expected", "NoSemicolon=0"}},
    {"Twice",
     "",
     "Twice:\n"
     "  return(1);\n"
     "Twice:\n"
     "  return(2);\n",
     {"Twice=2"}},
    // The engine's functions come first: a label of the same name is never called by that name.
    {"Shadowed",
     "",
     "Sum:\n"
     "  Log(\"label Sum ran\");\n"
     "  return(100);\n"
     "Shadowed:\n"
     "  return(Sum(1, 2));\n",
     {"Shadowed=3"}},
    // 32-bit arithmetic wraps; the quotient that does not fit ends no script.
    {"Arithmetic",
     "",
     "Arithmetic:\n"
     "  Log(\"%d %d %d %d %d\", Div(7, 0), Mod(7, 0), Div(-7, 2), Mod(-7, 2), Mod(7, -2));\n"
     "  Log(\"%d %d %d\", Div(-2147483648, -1), Mod(-2147483648, -1), Abs(-2147483648));\n"
     "  Log(\"%d %d %d\", Sum(2147483647, 1), Sub(-2147483648, 1), Mul(65536, 65536));\n"
     "  return(Mul(-2147483648, -1));\n",
     {"0 0 -3 -1 1", "-2147483648 0 -2147483648", "-2147483648 2147483647 0", "Arithmetic=-2147483648"}},
    // Angles: 0 up, clockwise.
    {"Geometry",
     "",
     "Geometry:\n"
     "  Log(\"%d %d %d %d\", Sin(30, 100), Cos(60, 100), Sin(-30, 100), Cos(180, 100));\n"
     "  Log(\"%d %d %d %d %d\", Angle(0, 0, 10, -10), Angle(0, 0, 0, 10), Angle(0, 0, 10, 0), Angle(0, 0, -10, 0), "
     "Angle(0, 0, 0, -10));\n"
     "  Log(\"%d %d\", Distance(0, 0, 1, 1), Distance(0, 0, 30000, 40000));\n"
     "  return(Distance(0, 0, 3, 4));\n",
     {"50 50 -50 -100", "45 180 90 270 0", "1 50000", "Geometry=5"}},
    // Ten arguments are the most a call takes.
    {"ReadingErrors",
     "",
     "ReadingErrors:\n"
     "  Log(\"%d %d\", Sum(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), " +
         NestedSums(49) +
         ");\n"
         "  Log(\"%d %d %d %d\", ElevenParameters(), MissingComma(), MissingArgument(), DeepNesting());\n"
         "  return(1);\n"
         "ElevenParameters:\n"
         "  return(Sum(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));\n"
         "MissingComma:\n"
         "  return(Sum(1 2));\n"
         "MissingArgument:\n"
         "  return(Sum(1, ));\n"
         "DeepNesting:\n"
         "  return(" +
         NestedSums(1000) + ");\n",
     {"10 1", "Engine::ElevenParameters(@6) Too many parameters", "Engine::MissingComma(@8) ',' expected",
      "Engine::MissingArgument(@10) Identifier expected", "Engine::DeepNesting(@12) Expression nested too deeply",
      "0 0 0 0", "ReadingErrors=1"}},
    // Numbers taken for texts or objects that were never handed out are empty texts and no
    // objects; Call needs an object.
    {"Forged",
     "",
     "Forged:\n"
     "  Log(\"[%s] [%s] [%s]\", 12345, -1073741825, 1700000005);\n"
     "  Log(\"%d %d %d %d\", ObjectCall(1700000005, \"X\"), ObjectCall(12345, \"X\"), ObjectCall(-2147483648, \"X\"), "
     "ObjectCall(1700000001, \"X\"));\n"
     "  Log(\"%d %d\", Call(\"Initialize\"), SEqual(-1073741825, \"\"));\n"
     "  return(Inside(SEqual(-2147483648, \"\"), 0, 1));\n",
     {"[] [] []", "0 0 0 0", "0 1", "Forged=1"}},
    // GameCall passes nine parameters to an optional function of the scenario script.
    {"CallsGame",
     "",
     "CallsGame:\n"
     "  return(Sum(GameCall(\"GameCalled\", 1, 2, 3, 4, 5, 6, 7, 8, 9), GameCall(\"NotThere\")));\n"
     "GameCalled:\n"
     "  return(Sum(Par(0), Par(1), Par(8), Par(9)));\n",
     {"CallsGame=12"}},
    {"Fib",
     "Fib(15)",
     "Fib:\n"
     "  if (LessThan(Par(0), 2)) return(Par(0));\n"
     "  return(Sum(Fib(Sub(Par(0), 1)), Fib(Sub(Par(0), 2))));\n",
     {"Fib=610"}},
    // A call too deep to start is reported at the place of the call, like any call that cannot start.
    {"TooDeep",
     "",
     "TooDeep:\n"
     "  return(TooDeep());\n",
     {"Engine::TooDeep(@2) Calls nested too deeply: the call ends with 0", "TooDeep=0"}},
    {"Truncated",
     "",
     "Truncated:\n"
     "  return(Sum(~AfterComment(), 4));\n"
     "/* a comment never closed\n"
     "AfterComment:\n"
     "  return(100);\n",
     {"Truncated=4"}},
};

// Scripts that never end by themselves. The timeline runs on after them.
const char* const RecursionScript =
    "Initialize:\n"
    "  ScriptGo(1);\n"
    "  Log(\"returned %d\", Forever());\n"
    "  return(1);\n"
    "Forever:\n"
    "  return(Forever());\n";
const char* const LoopScript =
    "Initialize:\n"
    "  ScriptGo(1);\n"
    "  Log(\"returned %d\", Loop());\n"
    "  return(1);\n"
    "Loop:\n"
    "  while(1) IncVar(0);\n"
    "  return(0);\n";
// The message of the loop names the line of the statement that loops.
const char* const LoopMessageStart = "Engine::Loop(6) Too many statements";

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// `line` with each "@N" replaced by the number of the case's N-th line in the script file.
std::string WithLineNumbers(const std::string& line, int firstLine) {
  static const std::regex placeholder("@(\\d+)");
  std::string filled;
  std::size_t copied = 0;
  for (std::sregex_iterator match(line.begin(), line.end(), placeholder), end; match != end; ++match) {
    filled += line.substr(copied, static_cast<std::size_t>(match->position()) - copied);
    filled += std::to_string(firstLine + std::stoi((*match)[1]) - 1);
    copied = static_cast<std::size_t>(match->position() + match->length());
  }
  return filled + line.substr(copied);
}

// The scenario script of the table with the expected lines of each case, "@N" filled in.
struct TableScript {
  std::string Text;
  std::vector<std::vector<std::string>> Expected;
};

TableScript BuildTableScript() {
  std::string initialize = "Initialize:\n  Log(\"<begin>\");\n  ScriptGo(1);\n";
  for (const LanguageCase& c : Cases)
    initialize += "  Log(\"" + c.Name + "=%d\", " + (c.Call.empty() ? c.Name + "()" : c.Call) + ");\n";
  initialize += "  Log(\"<end>\");\n  return(1);\n";

  TableScript table;
  for (std::size_t i = 0; i < Cases.size(); ++i) {
    if (i + 1 == Cases.size()) table.Text += initialize + TimelineScript;
    const int firstLine = LineCount(table.Text) + 1;
    table.Text += Cases[i].Script;
    std::vector<std::string> lines;
    for (const std::string& line : Cases[i].Lines) lines.push_back(WithLineNumbers(line, firstLine));
    table.Expected.push_back(std::move(lines));
  }
  return table;
}

std::string WithCrLf(const std::string& text) {
  std::string converted;
  for (const char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

std::vector<std::string> StartingWith(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    for (const std::string& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) {
        found.push_back(line);
        break;
      }
  return found;
}

class ScriptLanguage : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  }

  // Runs the fixture scenario with `script` as its "Script.c" and two probe objects; the round
  // has no players and would end at frame 35.
  RunResult RunScript(const std::string& script, bool crLf = true, int frames = 30) {
    const fs::path scenario = Folder / "Fixture.q7s";
    const auto lineEnds = [&](const std::string& text) { return crLf ? WithCrLf(text) : text; };
    WriteFile(scenario / "Scenario.txt",
              "[Head]\r\nTitle=Fixture\r\n\r\n[Definitions]\r\nDefinition1=Objects.q7d\r\n\r\n"
              "[Animals]\r\nAnimal=PROB=2;\r\n");
    WriteFile(scenario / "Script.c", lineEnds(script));
    const fs::path probe = scenario / "Probe.q7d";
    WriteFile(probe / "DefCore.txt",
              "[DefCore]\r\nid=PROB\r\nVersion=4,5,0\r\nName=Probe\r\nCategory=8\r\nWidth=8\r\nHeight=6\r\n");
    WriteFile(probe / "Graphics.bmp", Bitmap8(8, 6));
    WriteFile(probe / "Script.c", lineEnds(ProbeScript));
    return Run({"--frames", std::to_string(frames), "--digest-every", "10", scenario.string()});
  }

  // The lines each case logged: what comes after the previous case up to its own result line.
  static std::vector<std::vector<std::string>> CaseLines(const RunResult& result) {
    const std::vector<std::string> all = result.ErrLines();
    auto at = std::find(all.begin(), all.end(), "<begin>");
    EXPECT_NE(at, all.end()) << result.Err;
    std::vector<std::vector<std::string>> lines(Cases.size());
    for (std::size_t i = 0; i < Cases.size() && at != all.end(); ++i) {
      while (++at != all.end() && *at != "<end>") {
        lines[i].push_back(*at);
        if (at->rfind(Cases[i].Name + "=", 0) == 0) break;
      }
      if (at != all.end() && *at == "<end>") break;
    }
    return lines;
  }

  // After the table, only the timeline logs.
  static std::vector<std::string> AfterTheTable(const RunResult& result) {
    const std::vector<std::string> all = result.ErrLines();
    const auto end = std::find(all.begin(), all.end(), "<end>");
    if (end == all.end()) return {};
    return StartingWith({end + 1, all.end()}, {"step ", "Engine::", "Probe::"});
  }

  // A script that never ends by itself ends with one message beginning with `message`; the round
  // goes on as before, the timeline included, and comes out the same every time.
  void ExpectRunawayEndsOnce(const std::string& script, const std::string& message,
                             const std::vector<std::string>& logged) {
    RunResult results[2];
    for (RunResult& result : results) {
      result = RunScript(script + TimelineScript);
      ASSERT_EQ(result.ExitCode, 0) << result.Err;
      const auto messages = StartingWith(result.ErrLines(), {"Engine::"});
      ASSERT_EQ(messages.size(), 1u) << result.Err;
      EXPECT_EQ(messages[0].rfind(message, 0), 0u) << messages[0];
      EXPECT_EQ(StartingWith(result.ErrLines(), {"returned ", "step "}), logged) << result.Err;
    }
    EXPECT_EQ(results[0].Digests().size(), 3u) << results[0].Out;
    EXPECT_EQ(results[1].Out, results[0].Out);
  }
};

// Once with each line end; the timeline steps at frames 10, 20 and 30, so a run one frame shorter
// misses the last step.
TEST_F(ScriptLanguage, TableOfCasesWithEitherLineEnd) {
  const TableScript table = BuildTableScript();
  const struct {
    bool CrLf;
    int Frames;
    std::size_t Steps;
  } runs[] = {{true, 30, 3}, {false, 29, 2}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.CrLf ? "CR LF" : "LF");
    const RunResult result = RunScript(table.Text, run.CrLf, run.Frames);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = CaseLines(result);
    for (std::size_t i = 0; i < Cases.size(); ++i) {
      SCOPED_TRACE(Cases[i].Name);
      EXPECT_EQ(lines[i], table.Expected[i]);
    }
    const auto stepsEnd = TimelineSteps.begin() + static_cast<std::ptrdiff_t>(run.Steps);
    EXPECT_EQ(AfterTheTable(result), std::vector<std::string>(TimelineSteps.begin(), stepsEnd)) << result.Err;
  }
}

TEST_F(ScriptLanguage, RecursionForEverEndsWithOneMessage) {
  std::vector<std::string> logged = {"returned 0"};
  logged.insert(logged.end(), TimelineSteps.begin(), TimelineSteps.end());
  ExpectRunawayEndsOnce(RecursionScript, "Engine::Forever(", logged);
}

// The whole chain of calls ends: Initialize logs nothing after the loop.
TEST_F(ScriptLanguage, LoopForEverEndsWithOneMessage) {
  ExpectRunawayEndsOnce(LoopScript, LoopMessageStart, TimelineSteps);
}

// Text evaluated from the command line once the round has started: in the scenario script (its
// functions are called, no `this`), texts and messages as for the console's input line.
TEST_F(ScriptLanguage, EvalPrintsTheValueOfEachText) {
  const fs::path scenario = Folder / "Eval.q7s";
  WriteFile(scenario / "Scenario.txt", "[Head]\r\nTitle=Eval\r\n\r\n[Definitions]\r\nDefinition1=Objects.q7d\r\n");
  WriteFile(scenario / "Script.c", "Twice:\r\n  return(Mul(Par(0), 2));\r\n");
  const RunResult result =
      Run({"--frames", "0", "--eval", "Sum(1,Mul(2,3))", "--eval", "Twice(21)", "--eval", "SEqual(\"a\", \"a\")",
           "--eval", "GetX()", "--eval", "Nowhere(1)", "--eval", "Sum(1", scenario.string()});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  std::vector<std::string> printed;
  std::istringstream out(result.Out);
  for (std::string line; std::getline(out, line);)
    if (line.find(" = ") != std::string::npos) printed.push_back(line);
  EXPECT_EQ(printed, (std::vector<std::string>{"Sum(1,Mul(2,3)) = 7", "Twice(21) = 42", "SEqual(\"a\", \"a\") = 1",
                                               "GetX() = 0", "Nowhere(1) = 0", "Sum(1 = 0"}));
  const auto messages = StartingWith(result.ErrLines(), {"Engine::"});
  ASSERT_EQ(messages.size(), 2u) << result.Err;
  EXPECT_EQ(messages[0], "Engine::Edit Undefined function 'Nowhere'");
  EXPECT_EQ(messages[1].rfind("Engine::Edit ", 0), 0u) << messages[1];
}

}  // namespace
}  // namespace roundtest
