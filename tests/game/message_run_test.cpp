// message_run_test.cpp -- the on-screen messages of a round played by vexil-headless, as its trace
// shows them: made by the scenario script and by quoted chat, replaced, gone with their object and
// expired, each in the frame it happens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

// Two texts for everyone, the second replacing the first; one above a crate that the timeline
// removes in frame 9 (the first frame whose counters end on a tenth).
constexpr char TalkingScript[] = R"(Initialize:
  Message("First");
  Message("Second");
  SetGlobal(0, CreateObject(CRAT, 50, 20, -1));
  Message("Above the crate", Global(0));
  ScriptGo(1);
  return(1);

Script0:
  RemoveObject(Global(0));
  return(1);
)";

class MessageRun : public HeadlessFixture {};

std::vector<std::string> MessageLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);)
    if (line.rfind("msg ", 0) == 0 || line.rfind("unmsg ", 0) == 0) lines.push_back(line);
  return lines;
}

// The object number of the first crew member in the "crew" lines of --players.
std::string CrewObject(const std::string& out) {
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    std::istringstream fields(line);
    std::string word, player, object;
    if (fields >> word >> player >> object && word == "crew") return object;
  }
  return "?";
}

TEST_F(MessageRun, TraceShowsEachMessageComeAndGoInItsFrame) {
  const fs::path scenario = Folder / "Talk.q7s";
  MakeScenario(scenario, "[Head]\r\nTitle=Talk\r\n", {{"Script.c", TalkingScript}});
  MakePlayer(Folder / "Anna.q7p", "Anna");
  // Chat from Anna beginning with a quote, in frame 3: spoken above her cursor for 8 frames.
  WriteFile(Folder / "input.txt", "3 item 21 416e6e613a2022486900\n");
  const RunResult run = Run({"--frames", "20", "--digest-every", "0", "--trace", "--players", "--input",
                             (Folder / "input.txt").string(), scenario.string(), (Folder / "Anna.q7p").string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::vector<std::string> lines = MessageLines(run.Out);
  ASSERT_EQ(lines.size(), 8u) << run.Out;
  // The crate's number as the trace gives it.
  const std::string aboveCrate = lines[3];
  ASSERT_EQ(aboveCrate.rfind("msg 0 ", 0), 0u) << aboveCrate;
  const std::string crate = aboveCrate.substr(6, aboveCrate.find(' ', 6) - 6);
  EXPECT_NE(crate, "0");
  const std::string cursor = CrewObject(run.Out);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "msg 0 0 -2 First",
                       "unmsg 0 0 -2 First",
                       "msg 0 0 -2 Second",
                       "msg 0 " + crate + " -1 Above the crate",
                       "msg 3 " + cursor + " -1 \"Hi\"",
                       "unmsg 9 " + crate + " -1 Above the crate",
                       "unmsg 10 " + cursor + " -1 \"Hi\"",
                       "unmsg 11 0 -2 Second",
                   }));
  // The chat was spoken, not logged.
  EXPECT_EQ(run.Err.find("Anna: \"Hi"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace roundtest
