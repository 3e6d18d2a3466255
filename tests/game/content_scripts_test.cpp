// content_scripts_test.cpp -- the shipped definitions' scripts as written: a scenario of the test's
// own makes one object of each definition that has a script and calls every function of it that
// another script may call (all but the private ones), then plays on; no call may end with a
// script message (an unknown function, a syntax error, a refused call), and the round goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

struct ShippedScript {
  std::string Id;
  std::vector<std::string> Functions;
};

// From the content's sources: each definition folder's ID and its callable functions.
std::vector<ShippedScript> ShippedScripts() {
  std::vector<ShippedScript> scripts;
  const std::regex idLine(R"(^id=(\w+))"), label(R"(^(protected |private |public )?([A-Za-z_0-9]+):)");
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(fs::path(VEXIL_SOURCE_DIR) / "content" / "Objects"))
    if (fs::exists(entry.path() / "Script.c")) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    ShippedScript script;
    std::smatch match;
    const std::string core = ReadFile(folder / "DefCore.txt");
    std::istringstream coreLines(core);
    for (std::string line; std::getline(coreLines, line);)
      if (std::regex_search(line, match, idLine)) script.Id = match[1];
    std::istringstream lines(ReadFile(folder / "Script.c"));
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, match, label) && match[1] != "private ") script.Functions.push_back(match[2]);
    scripts.push_back(script);
  }
  return scripts;
}

class ContentScripts : public HeadlessFixture {};

TEST_F(ContentScripts, EveryFunctionOfEveryShippedDefinitionRunsWithoutAMessage) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::vector<ShippedScript> scripts = ShippedScripts();
  ASSERT_GE(scripts.size(), 20u);
  // One function per definition; a call that removed the object gets a new one for the next.
  std::string text = "Initialize:\r\n";
  for (const ShippedScript& script : scripts) text += "  Try" + script.Id + "();\r\n";
  text += "  return(1);\r\n";
  for (const ShippedScript& script : scripts) {
    const std::string make = "SetVar(0, CreateObject(" + script.Id + ", 300, 100, -1));";
    text += "Try" + script.Id + ":\r\n  " + make + "\r\n";
    for (const std::string& function : script.Functions)
      text += "  if (Var(0)) ObjectCall(Var(0), \"" + function + "\");\r\n  if (Not(GetID(Var(0)))) " + make + "\r\n";
    text += "  Log(\"tried %i\", " + script.Id + ");\r\n  return(1);\r\n";
  }
  const fs::path scenario = Folder / "AllScripts.q7s";
  WriteFile(
      scenario / "Scenario.txt",
      "[Head]\r\nTitle=All scripts\r\n\r\n[Definitions]\r\nDefinition1=Objects.q7d\r\n\r\n" + ParkedCrewSection(1, 0));
  WriteFile(scenario / "Script.c", text);
  const RunResult result =
      Run({"--frames", "2000", scenario.string(), (fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string()});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  std::size_t tried = 0;
  for (const std::string& line : result.ErrLines()) {
    EXPECT_EQ(line.find("::"), std::string::npos) << line;
    if (line.rfind("tried ", 0) == 0) ++tried;
  }
  EXPECT_EQ(tried, scripts.size()) << result.Err;
  EXPECT_EQ(result.Digests().size(), 20u);
}

}  // namespace
}  // namespace roundtest
