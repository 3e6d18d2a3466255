// game_init_test.cpp -- starting a round: the reasons a start fails, as the log shows them, and the
// player checks that refuse a full-screen round but only warn in the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace roundtest {
namespace {

// A scenario core with only a title, enough for a round to start once a player is given.
const char* const PlainScenario = "[Head]\r\nTitle=Plain\r\n";

// Each case hands Init a command line it must refuse; its texts must appear in the log in the
// listed order, and the text every successful start logs (see the version test below) must never
// appear.
TEST_F(RoundTest, LoadFailuresLogTheirReasonAndFail) {
  const std::string player = Player("Anna", "Anna");
  const std::string missing = (Temp.Path() / "Missing.q7s").string();
  // Made with definitions so that only the missing Scenario.txt can fail it; Title.txt keeps the
  // folder from being empty.
  const std::string noCore = Scenario("NoCore", "", {}, true);
  fs::remove(fs::path(noCore) / "Scenario.txt");
  WriteFile(fs::path(noCore) / "Title.txt", "DE:Ohne Kern\r\n");
  // A scenario's own materials that cannot be used fail the round instead of falling back to
  // the global ones (there are some beside the program), which would turn its landscape into
  // other materials.
  MakeMaterials(Temp.Path() / "program" / "Material.q7g");
  // Pointing the program path at the folder with global materials gives a fallback something to
  // find, so the cases below show that the scenario's own broken materials fail the start instead.
  SetConfigString(Config.ExePath, (Temp.Path() / "program").string() + "/");
  const std::string noMaterials = Scenario("NoMaterials", PlainScenario);
  // Removing these entries leaves the scenario's own group, as the expected text of its case says,
  // with no material that can be read.
  for (const char* name : {"Vehicle.q7m", "Tunnel.q7m", "Earth.q7m"}) fs::remove(fs::path(noMaterials) / "Material.q7g" / name);
  const std::string brokenMaterials = Scenario("BrokenMaterials", PlainScenario);
  // The group folder is replaced by a plain file of bytes that are no group; that case only checks
  // that the group's name is logged.
  fs::remove_all(fs::path(brokenMaterials) / "Material.q7g");
  WriteFile(fs::path(brokenMaterials) / "Material.q7g", std::string("\x1E\x8C not a group"));
  const std::string spacedName = Scenario("SpacedName", PlainScenario);
  // A material name with a space; its case expects the quoted name in the log, since a saved round
  // cannot hold it.
  WriteFile(fs::path(spacedName) / "Material.q7g" / "Molten.q7m", "[Material]\r\nName=Molten Rock\r\n");
  const struct {
    const char* Label;
    std::string CommandLine;
    std::vector<std::string> Texts;
  } cases[] = {
      {"no scenario", Line({player}), {GermanText(51428), GermanText(51408)}},
      {"missing scenario file", Line({missing, player}),
       {GermanText(51422, {missing}), GermanText(51411), GermanText(51408)}},
      {"no Scenario.txt", Line({noCore, player}), {GermanText(51410), GermanText(51408)}},
      {"version 4.5.1", Line({Scenario("V451", "[Head]\r\nVersion=4,5,1\r\n"), player}),
       {GermanText(51440, {4LL, 5LL, 1LL}), GermanText(51408)}},
      {"version 4.6.0", Line({Scenario("V460", "[Head]\r\nVersion=4,6,0\r\n"), player}),
       {GermanText(51440, {4LL, 6LL, 0LL}), GermanText(51408)}},
      {"version 5.0.0", Line({Scenario("V500", "[Head]\r\nVersion=5,0,0\r\n"), player}),
       {GermanText(51440, {5LL, 0LL, 0LL}), GermanText(51408)}},
      {"network game", Line({Scenario("Transferred", "[Head]\r\nNetworkGame=1\r\n"), player}), {GermanText(51121)}},
      {"no definitions", Line({Scenario("Bare", PlainScenario, {}, false), player}), {GermanText(51429)}},
      {"own materials empty", Line({noMaterials, player}), {GermanText(51432, {std::string("Material.q7g"), std::string("no material can be read")})}},
      {"own materials unreadable", Line({brokenMaterials, player}), {"Material.q7g"}},
      {"a material name a saved round cannot hold", Line({spacedName, player}), {"\"Molten Rock\""}},
  };
  // Default and ClearLog before each case keep an earlier case's texts from satisfying
  // LoggedInOrder; Clear after it drops whatever Init left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Game.Default();
    ClearLog();
    EXPECT_FALSE(Game.Init(c.CommandLine));
    EXPECT_FALSE(Game.RoundLoaded());
    // Order is checked, not just presence: for the missing file, 51422 with the path, then 51411,
    // then 51408.
    EXPECT_TRUE(LoggedInOrder(c.Texts)) << LogBufferText();
    EXPECT_FALSE(Logged(GermanText(51458))) << LogBufferText();
    Game.Clear();
  }
}

// Amounts and sizes from a scenario or a definition may be anything: the round starts (or fails)
// at once, with bounded memory and without undefined arithmetic (this test also runs under the
// sanitizers).
TEST_F(RoundTest, HostileAmountsAndSizesStartOrFailAtOnce) {
  const std::string player = Player("Anna", "Anna");
  // Builds a definition core with the given id, placement and width; the Picture entry uses the
  // largest int for both sizes.
  const auto animal = [](const char* id, int placement, const char* width) {
    return "[DefCore]\r\nid=" + std::string(id) + "\r\nVersion=4,5,0\r\nWidth=" + width +
           "\r\nHeight=6\r\nPicture=0,0,2147483647,2147483647\r\nPlacement=" + std::to_string(placement) + "\r\n";
  };
  // Files inside each scenario: FISH with placement 1, GOLD with placement 0, and WIDE with the
  // largest int as its width.
  const std::map<std::string, std::string> beasts = {
      {"Fish.q7d/DefCore.txt", animal("FISH", 1, "8")},     {"Fish.q7d/Graphics.bmp", Bitmap8(8, 6)},
      {"Gold.q7d/DefCore.txt", animal("GOLD", 0, "8")},     {"Gold.q7d/Graphics.bmp", Bitmap8(8, 6)},
      {"Wide.q7d/DefCore.txt", animal("WIDE", 0, "2147483647")}, {"Wide.q7d/Graphics.bmp", Bitmap8(8, 6)},
  };
  const struct {
    const char* Label;
    const char* Text;
    const char* Logged;
  } cases[] = {
      {"nests", "[Animals]\r\nNest=GOLD=2147483647;\r\n", "GOLD: 2147483647 asked for, 250 placed at the most"},
      {"fish", "[Animals]\r\nAnimal=FISH=2147483647;\r\n", "FISH: 2147483647 asked for, 250 placed at the most"},
      {"a walking animal as wide as can be", "[Animals]\r\nAnimal=WIDE=3;\r\n", ""},
      {"layers", "[Landscape]\r\nLayers=Earth=2147483647;\r\n", "Earth: layer amount 2147483647 taken as 1000"},
      {"version", "[Head]\r\nVersion=-2147483648,-2147483648,-2147483648\r\n", ""},
      {"sky fade", "[Landscape]\r\nSkyFade=-2147483648,0,2147483647,2147483647,-2147483648,0\r\n", ""},
      {"zoom and size", "[Landscape]\r\nMapZoom=2147483647\r\nMapWidth=2147483647\r\nMapHeight=-2147483648\r\n", ""},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Game.Default();
    ClearLog();
    // Init's result is not checked: a case passes whether the round starts or fails, as long as
    // its text is logged and the frames below then run.
    Game.Init(Line({Scenario("Hostile" + std::to_string(number++), c.Text, beasts), player}));
    // The capped cases show the limits: an amount of 2147483647 places at most 250 animals or
    // nests, and a layer amount is taken as 1000.
    EXPECT_TRUE(Logged(c.Logged)) << LogBufferText();
    // Runs even after a failed start, so Execute is also exercised on what a refused Init leaves.
    RunFrames(5);
    Game.Clear();
  }
}

// Every version up to 4,5,0 starts, while 4,5,1 and later fail in the load-failure test.
TEST_F(RoundTest, VersionsUpToTheEngineVersionStart) {
  const std::string player = Player("Anna", "Anna");
  for (const char* version : {"4,5,0", "4,4,9", "4,0,0", "3,9,9", "0,0,0"}) {
    SCOPED_TRACE(version);
    Game.Default();
    ClearLog();
    // The name takes the digits at positions 0, 2 and 4, so "4,4,9" gives scenario "V449" and each
    // version has its own folder.
    const std::string scenario = Scenario(std::string("V") + version[0] + version[2] + version[4],
                                          std::string("[Head]\r\nVersion=") + version + "\r\n");
    EXPECT_TRUE(Game.Init(Line({scenario, player}))) << LogBufferText();
    EXPECT_TRUE(Game.RoundLoaded());
    EXPECT_TRUE(Logged(GermanText(51458))) << LogBufferText();
    EXPECT_FALSE(Logged(GermanText(51408))) << LogBufferText();
    Game.Clear();
  }
}

// Title.txt holds one line per language code; the configured language picks its line, and without
// a matching line or without the file the core's Title is used, e.g. US with only a DE line gives
// "Core Title".
TEST_F(RoundTest, TitleComesFromTitleTextInTheConfiguredLanguage) {
  const std::string player = Player("Anna", "Anna");
  const struct {
    const char* Language;
    const char* TitleText;
    const char* Title;
  } cases[] = {
      {"DE", "DE:Goldrausch\r\nUS:Gold Rush\r\n", "Goldrausch"},
      {"US", "DE:Goldrausch\r\nUS:Gold Rush\r\n", "Gold Rush"},
      {"US", "DE:Nur Deutsch\r\n", "Core Title"},
      {"DE", "", "Core Title"},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Language) + " " + c.TitleText);
    SetConfigString(Config.General.Language, c.Language);
    Game.Default();
    std::map<std::string, std::string> entries;
    // Only cases with text get a Title.txt, so the last case has no file at all.
    if (*c.TitleText) entries["Title.txt"] = c.TitleText;
    const std::string scenario = Scenario("Titled" + std::to_string(number++), "[Head]\r\nTitle=Core Title\r\n", entries);
    ASSERT_TRUE(Game.Init(Line({scenario, player}))) << LogBufferText();
    EXPECT_EQ(Game.Title, c.Title);
    Game.Clear();
  }
}

// In full screen a broken player rule refuses the start and is only logged; in the console the
// same texts are shown as messages and the round starts. Per the cases, Mode 1 with one player
// asks for 2, Mode 2 with two asks for 3, more players than MaxPlayer names the maximum, and Mode
// 0 without players is refused only in full screen.
TEST_F(RoundTest, PlayerCountsRefuseFullscreenAndWarnInTheConsole) {
  const std::string players[] = {Player("Anna", "Anna"), Player("Ben", "Ben"), Player("Cara", "Cara")};
  const struct {
    int Mode;
    int MaxPlayer;
    int Players;
    bool Fullscreen;
    bool Starts;
    std::vector<std::string> Texts;  // logged when refused, shown as messages when started
  } cases[] = {
      {1, 4, 1, true, false, {GermanText(51461, {2LL})}},
      {1, 4, 1, false, true, {GermanText(51461, {2LL})}},
      {1, 4, 2, true, true, {}},
      {2, 4, 2, false, true, {GermanText(51461, {3LL})}},
      {1, 4, 0, false, true, {}},
      {0, 1, 2, true, false, {GermanText(51463, {1LL})}},
      {0, 1, 2, false, true, {GermanText(51463, {1LL})}},
      {0, 2, 2, true, true, {}},
      {2, 1, 2, false, true, {GermanText(51463, {1LL}), GermanText(51461, {3LL})}},
      {0, 4, 0, true, false, {GermanText(50115)}},
      {0, 4, 0, false, true, {}},
      {0, 4, 1, false, true, {}},
      {0, 4, 3, true, true, {}},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("Mode " + std::to_string(c.Mode) + ", MaxPlayer " + std::to_string(c.MaxPlayer) + ", " +
                 std::to_string(c.Players) + " players, " + (c.Fullscreen ? "full screen" : "console"));
    Game.Default();
    ClearLog();
    Host().Reset();
    Host().FullscreenMode = c.Fullscreen;
    const std::string scenario =
        Scenario("Players" + std::to_string(number++), "[Head]\r\nMaxPlayer=" + std::to_string(c.MaxPlayer) +
                                                           "\r\n\r\n[Game]\r\nMode=" + std::to_string(c.Mode) + "\r\n");
    std::vector<std::string> segments = {scenario};
    // players holds three files, so no case may ask for more than 3.
    for (int i = 0; i < c.Players; ++i) segments.push_back(players[i]);
    std::string line;
    // Unlike Line, this leaves a space after the last segment, so these starts also cover a
    // trailing blank.
    for (const std::string& segment : segments) line += "\"" + segment + "\" ";

    EXPECT_EQ(Game.Init(line), c.Starts) << LogBufferText();
    // A started round has exactly the given players, and warnings go only to the host's messages.
    if (c.Starts) {
      EXPECT_EQ(Host().Messages, c.Texts);
      EXPECT_EQ(Game.Players.Count(), c.Players);
      // A console round without players waits for the user to start it.
      EXPECT_EQ(Game.Halt, !c.Fullscreen && c.Players == 0 ? 1 : 0);
      EXPECT_TRUE(Logged(GermanText(51458)));
    } else {
      // A refused start shows nothing to the host; its reasons are only in the log.
      EXPECT_TRUE(Host().Messages.empty());
      EXPECT_TRUE(LoggedInOrder(c.Texts)) << LogBufferText();
      EXPECT_FALSE(Logged(GermanText(51458)));
    }
    Game.Clear();
  }
}

TEST_F(RoundTest, UnreadablePlayerFileFailsTheStart) {
  const std::string scenario = Scenario("Plain", PlainScenario);
  const std::string notAPlayer = (Temp.Path() / "Nobody.q7p").string();
  // A folder named like a player file but without Player.txt; Init must fail before the start is
  // logged.
  fs::create_directories(notAPlayer);  // a player folder without "Player.txt"
  EXPECT_FALSE(Game.Init(Line({scenario, notAPlayer})));
  EXPECT_FALSE(Logged(GermanText(51458)));
}

TEST_F(RoundTest, SeedComesFromTheHostsTimeOfDay) {
  const std::string scenario = Scenario("Plain", PlainScenario);
  const std::string player = Player("Anna", "Anna");
  // Each value fits in an int, so the seed must equal the host's time of day exactly, e.g.
  // 1700000000.
  for (const std::int64_t seconds : {1LL, 1234567LL, 1700000000LL}) {
    Game.Default();
    Host().Seconds = seconds;
    ASSERT_TRUE(Game.Init(Line({scenario, player})));
    EXPECT_EQ(Game.RandomSeed, static_cast<int>(seconds));
    // Each start also sets the control rate to 1 and the sync rate to 25, whatever ran before.
    EXPECT_EQ(Game.ControlRate, 1);
    EXPECT_EQ(Game.SyncRate, 25);
    Game.Clear();
  }
}

}  // namespace
}  // namespace roundtest
