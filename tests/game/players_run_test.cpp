// The demo round with both demo players, read back from the runner: each joins with its crew of
// three named from its own file, at opposite ends of the map whatever their order, with a home
// base; the round goes on alike after a save.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

struct PlayerLine {
  int Number = 0, Client = 0, Wealth = 0, Bases = 0;
  std::string Name;
  std::vector<int> CrewX;
  std::set<std::string> CrewNames;
};

// The "player" and "crew" lines of a run, by player name.
std::map<std::string, PlayerLine> PlayersOf(const std::string& out) {
  std::map<std::string, PlayerLine> players;
  std::map<int, std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "player") {
      PlayerLine player;
      fields >> player.Number >> player.Client >> player.Wealth >> player.Bases >> player.Name;
      names[player.Number] = player.Name;
      players[player.Name] = player;
    } else if (tag == "crew") {
      int number = 0, object = 0, x = 0, y = 0;
      std::string info;
      fields >> number >> object >> x >> y >> info;
      PlayerLine& player = players[names[number]];
      player.CrewX.push_back(x);
      player.CrewNames.insert(info);
    }
  }
  return players;
}

class PlayersRun : public HeadlessFixture {
 protected:
  std::string Shipped(const char* name) const { return (fs::path(VEXIL_GAME_DIR) / name).string(); }
};

TEST_F(PlayersRun, DemoPlayersStartAtOppositeEndsWithTheirCrewsAndBases) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::map<std::string, std::set<std::string>> crews = {{"Anna", {"Bolko", "Fenna", "Grimm"}},
                                                              {"Ben", {"Hedda", "Jorrit", "Kasper"}}};
  std::vector<std::string> leftmost;
  for (const bool annaFirst : {true, false}) {
    SCOPED_TRACE(annaFirst);
    std::vector<std::string> arguments = {"--frames", "1", "--trace", "--players", Shipped("GoldRush.q7s")};
    if (annaFirst)
      arguments.insert(arguments.end(), {Shipped("Anna.q7p"), Shipped("Ben.q7p")});
    else
      arguments.insert(arguments.end(), {Shipped("Ben.q7p"), Shipped("Anna.q7p")});
    const RunResult run = Run(arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find(annaFirst ? "join 0 0 Anna" : "join 0 0 Ben"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(annaFirst ? "join 0 1 Ben" : "join 0 1 Anna"), std::string::npos) << run.Out;
    const auto players = PlayersOf(run.Out);
    ASSERT_EQ(players.size(), 2u) << run.Out;
    for (const auto& [name, player] : players) {
      SCOPED_TRACE(name);
      EXPECT_EQ(player.Client, -1);
      EXPECT_EQ(player.CrewNames, crews.at(name));
      EXPECT_EQ(player.Bases, 1);
      EXPECT_EQ(player.Wealth, 40);
    }
    // Slots at the two ends of the 1120 pixels wide map: every member of one player left of the
    // middle, every member of the other right of it.
    const auto side = [](const PlayerLine& player) {
      int left = 0;
      for (const int x : player.CrewX) left += x < 560;
      return left == static_cast<int>(player.CrewX.size()) ? -1 : left == 0 ? 1 : 0;
    };
    EXPECT_NE(side(players.at("Anna")), 0);
    EXPECT_EQ(side(players.at("Anna")), -side(players.at("Ben")));
    leftmost.push_back(side(players.at("Anna")) < 0 ? "Anna" : "Ben");
  }
  // Each takes the slot its file prefers (Anna the first, Ben the last), whatever the order.
  EXPECT_EQ(leftmost, (std::vector<std::string>{"Anna", "Anna"}));
}

// Keys of the first keyboard set (the default "Y" is Left, "C" Right, "W" toggle) reach Anna, who
// plays with it: each runs in the frame it arrives for, its single ten frames later unless a
// second press within ten frames makes the double; a press of another key first ends the waiting
// one; toggle has no single.
TEST_F(PlayersRun, KeysOfAKeyboardSetRunAsPressesSinglesAndDoubles) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  WriteFile(Folder / "keys.txt", "3 key 89\n20 key 89\n30 key 89\n50 key 89\n53 key 67\n80 key 87\n82 key 87\n");
  const RunResult run = Run({"--frames", "100", "--digest-every", "0", "--trace", "--input",
                             (Folder / "keys.txt").string(), Shipped("GoldRush.q7s"), Shipped("Anna.q7p")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::vector<std::string> executed;
  std::istringstream lines(run.Out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("exec ", 0) == 0) executed.push_back(line);
  EXPECT_EQ(executed,
            (std::vector<std::string>{"exec 3 0 1", "exec 13 0 65", "exec 20 0 1", "exec 30 0 129", "exec 50 0 1",
                                      "exec 53 0 65", "exec 53 0 2", "exec 63 0 66", "exec 80 0 32", "exec 82 0 160"}));
  // Toggle twice selects the whole crew, with the "Ding" for the player of this machine.
  EXPECT_NE(run.Out.find("sound 82 Ding"), std::string::npos) << run.Out;
}

// The runner's runs must repeat: a round that ends writes no results into its players' files.
TEST_F(PlayersRun, RoundsThatEndLeaveThePlayerFilesAlone) {
  const fs::path scenario = Folder / "Ends.q7s";
  MakeScenario(scenario, "[Head]\r\nTitle=Ends\r\n\r\n[Game]\r\nClearObjects=CRAT=0;\r\n");
  MakePlayer(Folder / "Anna.q7p", "Anna");
  const std::string before = ReadFile(Folder / "Anna.q7p" / "Player.txt");
  const RunResult run = Run({"--frames", "100", scenario.string(), (Folder / "Anna.q7p").string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Err.find(GermanText(51412)), std::string::npos) << run.Err;  // the round ended
  EXPECT_EQ(ReadFile(Folder / "Anna.q7p" / "Player.txt"), before);
}

}  // namespace
}  // namespace roundtest
