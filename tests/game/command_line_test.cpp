// command_line_test.cpp -- splitting and classifying the engine's command line.
#include "engine/game/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Each line must split into the expected fields. The last scenario wins ("a.q7s b.q7s" gives
// "b.q7s"). Players and definitions are deduplicated without case and joined by ';'. Extensions
// match in any case but only exactly, so "round.q7sx" and "Gold.q7strailing" count as nothing.
TEST(RoundCommandLine, SegmentsAreClassified) {
  const std::string longName = std::string(256, 'a') + ".q7s";  // 260 characters
  // 304 characters; given twice, it still yields one player.
  const std::string longerName = std::string(300, 'p') + ".q7p";
  // The list the frontend passes for two participants in a deep folder: 338 characters.
  const std::string folder = "/home/anna/" + std::string(149, 'd');
  // The folder is 11 + 149 = 160 characters, so 160 + 10 + 160 + 8 = 338.
  const std::string participants = folder + "/Anna.q7p;" + folder + "/Ben.q7p";
  // Scenario, Players and Definitions are the expected joined texts; Lobby is the switch's result.
  const struct {
    std::string Line;
    std::string Scenario;
    std::string Players;
    std::string Definitions;
    bool Lobby;
    // The number of distinct player entries: "b.q7p B.Q7P c.q7p b.Q7p" gives 2.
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
    // Lines over 120 characters are cut to their first 60 plus "...", so the long cases stay
    // readable in a failure's trace.
    SCOPED_TRACE(c.Line.size() > 120 ? c.Line.substr(0, 60) + "..." : c.Line);
    const RoundCommandLine parsed = ParseRoundCommandLine(c.Line);
    EXPECT_EQ(parsed.Scenario, c.Scenario);
    EXPECT_EQ(parsed.Players, c.Players);
    EXPECT_EQ(parsed.Definitions, c.Definitions);
    EXPECT_EQ(parsed.Lobby, c.Lobby);
    EXPECT_EQ(parsed.PlayerCount, c.PlayerCount);
  }
  // Confirms that the participant list really has the length its comment gives.
  EXPECT_EQ(participants.size(), 338u);
}

// The switch counts only as a whole argument, quoted or not, in any case; a path or word that
// merely contains it, or a prefix like "/Fullscree", does not.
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
  // Streaming the line names the failing case.
  for (const auto& c : cases) EXPECT_EQ(HasFullscreenSwitch(c.Line), c.Fullscreen) << c.Line;
}

// The caller's folder holds "Anna.q7p", the folder "Rounds/Gold.q7s" and the file "Knights.q7d";
// everything else is for the program folder to find.
TEST(CallerPaths, InputsFoundFromTheCallerAreTakenFromThereOthersStay) {
  // A fresh folder stands for the caller's working folder.
  TempFolder temp;
  const std::string caller = temp.Path().string();
  std::ofstream(temp.Path() / "Anna.q7p") << "player";
  // A folder, not a file, so a scenario kept as a folder must be found too.
  std::filesystem::create_directories(temp.Path() / "Rounds" / "Gold.q7s");
  std::ofstream(temp.Path() / "Knights.q7d") << "definitions";
  // Quoted is the whole text the call appends to an empty line, quotes included.
  const struct {
    std::string Argument;
    std::string Quoted;
  } cases[] = {
      {"Anna.q7p", "\"" + caller + "/Anna.q7p\""},
      {"./Anna.q7p", "\"" + caller + "/./Anna.q7p\""},
      {"anna.Q7P", "\"" + caller + "/anna.Q7P\""},
      {"Rounds/Gold.q7s", "\"" + caller + "/Rounds/Gold.q7s\""},
      {"GoldRush.q7s", "\"GoldRush.q7s\""},
      {"Rounds/Missing.q7s", "\"Rounds/Missing.q7s\""},
      {"/srv/Anna.q7p", "\"/srv/Anna.q7p\""},
      {"/Fullscreen", "\"/Fullscreen\""},
      {"Anna.q7p;Ben.q7p;;Knights.q7d;", "\"" + caller + "/Anna.q7p;Ben.q7p;;" + caller + "/Knights.q7d;\""},
      {"\"Anna.q7p\"", "\"" + caller + "/Anna.q7p\""},
      {"", "\"\""},
  };
  // Found names get the caller's folder and a '/' in front, kept as written ("./Anna.q7p",
  // "anna.Q7P"). Missing, absolute and switch arguments are only quoted. In a semicolon list each
  // entry is tried on its own, and empty entries stay.
  for (const auto& c : cases) {
    std::string line;
    AppendCallerArgument(line, c.Argument, caller);
    EXPECT_EQ(line, c.Quoted) << c.Argument;
    // Without a caller's folder nothing changes.
    line.clear();
    // With an empty caller's folder nothing is looked up.
    AppendCallerArgument(line, c.Argument, "");
    std::string unquoted = c.Argument;
    // The argument's own quotes are dropped before it is wrapped in quotes, as in the
    // "\"Anna.q7p\"" case.
    std::erase(unquoted, '"');
    EXPECT_EQ(line, '"' + unquoted + '"') << c.Argument;
  }
  // Arguments are separated by one space, and the line reads back as it was given.
  std::string line;
  // The appends must separate the arguments so that the parser splits the line back into them.
  for (const char* argument : {"Rounds/Gold.q7s", "Anna.q7p;Ben.q7p", "/Fullscreen"})
    AppendCallerArgument(line, argument, caller);
  const RoundCommandLine parsed = ParseRoundCommandLine(line);
  EXPECT_EQ(parsed.Scenario, caller + "/Rounds/Gold.q7s");
  // Only Anna.q7p exists in the caller's folder, so Ben.q7p stays relative inside the joined list.
  EXPECT_EQ(parsed.Players, caller + "/Anna.q7p;Ben.q7p");
  EXPECT_TRUE(HasFullscreenSwitch(line));
}

// Relative paths are joined to the caller's folder whether or not they exist. A trailing '/' on
// the folder is not doubled, and ".." is kept. Absolute paths, an empty path and an empty folder
// come back unchanged.
TEST(CallerPaths, OutputsAreTheCallersWhetherTheyExistOrNot) {
  const struct {
    const char* Path;
    const char* Caller;
    const char* Resolved;
  } cases[] = {
      {"Saved.q7s", "/home/anna", "/home/anna/Saved.q7s"},
      {"out/Saved.q7s", "/home/anna/", "/home/anna/out/Saved.q7s"},
      {"../Saved.q7s", "/home/anna", "/home/anna/../Saved.q7s"},
      {"/tmp/Saved.q7s", "/home/anna", "/tmp/Saved.q7s"},
      {"", "/home/anna", ""},
      {"Saved.q7s", "", "Saved.q7s"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathFromCaller(c.Path, c.Caller), c.Resolved) << c.Path << " from " << c.Caller;
}

// An entry equal to an existing one without regard to case is skipped, and an empty one is
// ignored.
TEST(SemicolonList, AddSkipsDuplicatesWithoutCase) {
  std::string list;
  AddToSemicolonList(list, "Anna.q7p");
  EXPECT_EQ(list, "Anna.q7p");
  AddToSemicolonList(list, "Ben.q7p");
  AddToSemicolonList(list, "ANNA.Q7P");
  AddToSemicolonList(list, "ben.q7p");
  AddToSemicolonList(list, "");
  EXPECT_EQ(list, "Anna.q7p;Ben.q7p");
  // Comparison is of whole entries: "Anna" is not "Anna.q7p", so it is added.
  AddToSemicolonList(list, "Anna");
  EXPECT_EQ(list, "Anna.q7p;Ben.q7p;Anna");
  EXPECT_EQ(SemicolonListCount(list), 3);
}

// Only non-empty entries count: "a;;b" gives 2, ";a;" gives 1 and ";" gives 0.
TEST(SemicolonList, Count) {
  const struct {
    const char* List;
    int Count;
  } cases[] = {{"", 0}, {"a", 1}, {"a;b", 2}, {"a;b;c", 3}, {"a;;b", 2}, {";a;", 1}, {";", 0}};
  for (const auto& c : cases) EXPECT_EQ(SemicolonListCount(c.List), c.Count) << c.List;
}

}  // namespace
