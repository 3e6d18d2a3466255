// command_line_test.cpp -- splitting and classifying the engine's command line.
#include "engine/game/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RoundCommandLine, SegmentsAreClassified) {
  const std::string longName = std::string(256, 'a') + ".q7s";  // 260 characters
  const std::string longerName = std::string(300, 'p') + ".q7p";
  // The list the frontend passes for two participants in a deep folder: 338 characters.
  const std::string folder = "/home/anna/" + std::string(149, 'd');
  const std::string participants = folder + "/Anna.q7p;" + folder + "/Ben.q7p";
  const struct {
    std::string Line;
    std::string Scenario;
    std::string Players;
    std::string Definitions;
    bool Lobby;
    int PlayerCount;
  } cases[] = {
      {"\"a.q7s\" \"b.q7p\" \"c.q7p\" \"/Fullscreen\"", "a.q7s", "b.q7p;c.q7p", "", false, 2},
      {"a.q7s b.q7p Knights.q7d /Fullscreen", "a.q7s", "b.q7p", "Knights.q7d", false, 1},
      {"a.q7s b.q7s", "b.q7s", "", "", false, 0},
      {"\"first.q7s\" \"second.q7s\" \"third.q7s\"", "third.q7s", "", "", false, 0},
      {"b.q7p B.Q7P c.q7p b.Q7p", "", "b.q7p;c.q7p", "", false, 2},
      {"Defs.q7d DEFS.Q7D Defs/Sub.q7d", "", "", "Defs.q7d;Defs/Sub.q7d", false, 0},
      {"X.Q7S Y.Q7P Z.Q7D", "X.Q7S", "Y.Q7P", "Z.Q7D", false, 1},
      {"a.q7s /lobby", "a.q7s", "", "", true, 0},
      {"\"a.q7s\" \"/LOBBY\"", "a.q7s", "", "", true, 0},
      {"/Lobby", "", "", "", true, 0},
      {"\"C:\\My Games\\Vexil\\Big Round.q7s\" \"Players\\Anna Lena.q7p\" \"My Defs\\Knights.q7d\"",
       "C:\\My Games\\Vexil\\Big Round.q7s", "Players\\Anna Lena.q7p", "My Defs\\Knights.q7d", false, 1},
      {"a.q7s  b.q7p   c.q7p", "a.q7s", "b.q7p;c.q7p", "", false, 2},
      {"readme.txt round.q7sx players", "", "", "", false, 0},
      // The frontend's line: quoted scenario, participant list and definition list (possibly
      // empty), then the switches unquoted.
      {"\"R.q7s\" \"dir/Anna.q7p;dir/Ben.q7p\" \"Knights.q7d;Castle.q7d\" /Fullscreen /Lobby", "R.q7s",
       "dir/Anna.q7p;dir/Ben.q7p", "Knights.q7d;Castle.q7d", true, 2},
      {"\"R.q7s\" \"a.q7p;A.Q7P;;b.q7p;\" \"\" /Fullscreen", "R.q7s", "a.q7p;b.q7p", "", false, 2},
      {"\"R.q7s\" \"" + participants + "\" \"\" /Fullscreen", "R.q7s", participants, "", false, 2},
      // No argument is cut, however long.
      {longName, longName, "", "", false, 0},
      {"\"x.q7s\" \"" + longerName + "\" \"" + longerName + "\"", "x.q7s", longerName, "", false, 1},
      {"\"" + longName + "trailing\" \"p.q7p\"", "", "p.q7p", "", false, 1},
      // Switches count as whole arguments only: paths that contain their names switch nothing.
      {"\"/srv/Lobby/R.q7s\" \"/home/fullscreen-tests/Anna.q7p\"", "/srv/Lobby/R.q7s",
       "/home/fullscreen-tests/Anna.q7p", "", false, 1},
      {"/srv/Lobby/R.q7s x/lobby", "/srv/Lobby/R.q7s", "", "", false, 0},
      {"\"/Lobby \" \"/Lobbyist\"", "", "", "", false, 0},
      {"", "", "", "", false, 0},
      {"\"\"", "", "", "", false, 0},
      {"\"unclosed round.q7s", "unclosed round.q7s", "", "", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line.size() > 120 ? c.Line.substr(0, 60) + "..." : c.Line);
    const RoundCommandLine parsed = ParseRoundCommandLine(c.Line);
    EXPECT_EQ(parsed.Scenario, c.Scenario);
    EXPECT_EQ(parsed.Players, c.Players);
    EXPECT_EQ(parsed.Definitions, c.Definitions);
    EXPECT_EQ(parsed.Lobby, c.Lobby);
    EXPECT_EQ(parsed.PlayerCount, c.PlayerCount);
  }
  EXPECT_EQ(participants.size(), 338u);
}

TEST(RoundCommandLine, FullscreenSwitchAsAWholeArgumentInAnyCase) {
  const struct {
    const char* Line;
    bool Fullscreen;
  } cases[] = {
      {"/Fullscreen", true},
      {"/fullscreen", true},
      {"a.q7s /FULLSCREEN b.q7p", true},
      {"\"a.q7s\" \"/fullScreen\"", true},
      {"\"R.q7s\" \"a.q7p;b.q7p\" \"\" /Fullscreen", true},
      {"a.q7s/fullscreenx", false},
      {"\"/home/anna/fullscreen-tests/R.q7s\" \"Anna.q7p\"", false},
      {"/srv/Fullscreen/R.q7s", false},
      {"\"/Fullscreen Round.q7s\"", false},
      {"/Full screen", false},
      {"fullscreen", false},
      {"/Fullscree", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasFullscreenSwitch(c.Line), c.Fullscreen) << c.Line;
}

TEST(SemicolonList, AddSkipsDuplicatesWithoutCase) {
  std::string list;
  AddToSemicolonList(list, "Anna.q7p");
  EXPECT_EQ(list, "Anna.q7p");
  AddToSemicolonList(list, "Ben.q7p");
  AddToSemicolonList(list, "ANNA.Q7P");
  AddToSemicolonList(list, "ben.q7p");
  AddToSemicolonList(list, "");
  EXPECT_EQ(list, "Anna.q7p;Ben.q7p");
  AddToSemicolonList(list, "Anna");
  EXPECT_EQ(list, "Anna.q7p;Ben.q7p;Anna");
  EXPECT_EQ(SemicolonListCount(list), 3);
}

TEST(SemicolonList, Count) {
  const struct {
    const char* List;
    int Count;
  } cases[] = {{"", 0}, {"a", 1}, {"a;b", 2}, {"a;b;c", 3}, {"a;;b", 2}, {";a;", 1}, {";", 0}};
  for (const auto& c : cases) EXPECT_EQ(SemicolonListCount(c.List), c.Count) << c.List;
}

}  // namespace
