// game_save_test.cpp -- saving a running round as a scenario or savegame, "Game.txt", starting a
// savegame again with the players it brings along, and the round descriptions. Saved rounds are
// folders, so what a save wrote is read straight from the disk.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <tuple>
#include <vector>

#include "common/group/group.h"
#include "engine/game/description.h"
#include "engine/game/digest.h"
#include "engine/game/game_text.h"
#include "engine/script/script_values.h"
#include "tests/game/game_fixture.h"

namespace roundtest {
namespace {

// Head of most test rounds. The scenario-save case expects its Title and Icon=3 back unchanged.
// After each save the tests check that the round's own Scenario.txt still begins with exactly this
// text.
const char* const RoundScenario = "[Head]\r\nTitle=Core Title\r\nIcon=3\r\n";
// Extra entries of the test scenario. The DE line of Title.txt gives the title "Goldrausch", which
// a savegame's head carries. The save cases expect Title.txt and Info.txt to be dropped from a
// savegame and kept in a scenario save.
const std::map<std::string, std::string> RoundEntries = {
    {"Title.txt", "DE:Goldrausch\r\nUS:Gold Rush\r\n"},
    {"Info.txt", "Dig for gold.\r\n"},
    {"Script.c", "func Initialize() { return(1); }\r\n"},
};

// True only when `line` is a whole CRLF-ended line: either after a newline, or at offset 0 (rfind
// with position 0 only tests the start). "Version=4,5" matches "[Head]\r\nVersion=4,5\r\n", but
// not "Version=4,5,1\r\n", because the "\r\n" must follow at once.
bool HasLine(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\r\n") != std::string::npos || text.rfind(line + "\r\n", 0) == 0;
}

// The folder names of a folder.
std::vector<std::string> Listing(const fs::path& folder) {
  // Takes every entry one level down, files as well as folders, by file name only.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Sorted, so two listings of the same folder compare equal whatever order the directory iterator
  // yields.
  std::sort(names.begin(), names.end());
  return names;
}

// Round fixture with a helper that saves the running round somewhere other than the folder it was
// loaded from.
class SaveTest : public RoundTest {
 protected:
  // Saves the running round into a copy of its scenario folder.
  fs::path SaveCopy(const std::string& name, bool saveGame, const std::map<std::string, std::string>& extra = {}) {
    // The copy goes into the test's temporary folder as "<name>.q7s", a folder rather than a
    // packed file.
    const fs::path target = Temp.Path() / (name + ".q7s");
    // Copies the whole scenario folder, so the original stays as loaded. The save tests rely on
    // reading it afterwards to prove the round's own file is untouched.
    fs::copy(Game.ScenarioFilename, target, fs::copy_options::recursive);
    // Written after the copy, so tests can plant stale entries and see which ones the save removes
    // or keeps.
    for (const auto& [entry, text] : extra) WriteFile(target / entry, text);
    Q7Group group;
    EXPECT_TRUE(group.Open(target.string()));
    // The third argument is passed as false here. On failure the group's error text is printed.
    // EXPECT rather than ASSERT, because the helper returns a value and must go on to close the
    // group.
    EXPECT_TRUE(Game.Save(group, saveGame, false)) << group.GetError();
    EXPECT_TRUE(group.Close()) << group.GetError();
    return target;
  }
};

// Runs the same round twice, once saved as a savegame and once as a scenario, and reads the
// written head and listing from disk.
TEST_F(SaveTest, SaveWritesTheScenarioHeadAndTheRightEntries) {
  // Per form: the head's expected SaveGame flag, Icon and Title, and the entries that must and
  // must not exist after saving.
  const struct {
    bool SaveGame;
    int Icon;
    const char* Title;
    std::vector<std::string> Present;
    std::vector<std::string> Absent;
  } cases[] = {
      // The title picture stays until the program draws one of the round (the test host draws none).
      {true,
       29,
       "Goldrausch",
       {"Scenario.txt", "Game.txt", "DescDE.rtf", "Script.c", "Crate.q7d", "MatMap.txt", "Title.bmp"},
       {"Title.txt", "Info.txt", "DescUS.rtf"}},
      {false,
       3,
       "Core Title",
       {"Scenario.txt", "Title.txt", "Info.txt", "Script.c", "Crate.q7d", "DescUS.rtf", "MatMap.txt"},
       {"Game.txt", "Old.q7p", "DescDE.rtf"}},
  };
  // Gives each case its own round and copy folder names, so the second case never meets the first
  // one's files.
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SaveGame ? "savegame" : "scenario");
    // Resets the game before each start; the previous case ended with Game.Clear().
    Game.Default();
    ASSERT_TRUE(StartRound("Round" + std::to_string(number), RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
    // After 100 frames the savegame's Game.txt must say Frame=100.
    RunFrames(100);
    // Set to 0 first, so the later check that it reads 1 shows the save wrote it.
    SetRegistryInt("Software\\Hobblequarters\\Vexil 4\\RoundPage", "Reload", 0);
    // Plants a stale Game.txt, an old player group, a title picture and a US description. The case
    // lists then show which of these each form drops or keeps.
    const fs::path saved = SaveCopy("Saved" + std::to_string(number++), c.SaveGame,
                                    {{"Game.txt", "[Game]\r\nFrame=7\r\n"},
                                     {"Old.q7p/Player.txt", "[Player]\r\nName=Old\r\n"},
                                     {"Title.bmp", "BM"},
                                     {"DescUS.rtf", "{\\rtf1 old}"}});
    // Values equal to the defaults are left out of the text, trailing ones of a list too.
    const std::string head = ReadFile(saved / "Scenario.txt");
    EXPECT_TRUE(HasLine(head, "[Head]")) << head;
    // Written as "4,5" while the compiled version is {4, 5, 0}: the trailing default 0 is left out
    // of the text, as the preceding comment says.
    EXPECT_TRUE(HasLine(head, "Version=4,5")) << head;
    Q7ScenarioCore core;
    core.Compile(head);
    // Compares only the first three version numbers, which are the ones the written text and its
    // defaults define here.
    EXPECT_EQ(std::vector<int>(core.Head.Version, core.Head.Version + 3), (std::vector<int>{4, 5, 0}));
    // NoInitialize is set in both forms, so a loaded save does not run its setup again.
    EXPECT_EQ(core.Head.NoInitialize, 1);
    EXPECT_EQ(core.Head.SaveGame, c.SaveGame ? 1 : 0);
    EXPECT_EQ(core.Head.Icon, c.Icon);
    EXPECT_STREQ(core.Head.Title, c.Title);
    // The landscape is saved as it is, not made again.
    EXPECT_EQ(core.Landscape.ExactLandscape, 1);
    // Present and absent names are looked up in the sorted listing of the saved folder.
    const std::vector<std::string> names = Listing(saved);
    for (const std::string& name : c.Present)
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " missing";
    for (const std::string& name : c.Absent)
      EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name << " left";
    // Starts at 0, so the EXPECT below fails if GetRegistryInt leaves it untouched.
    int reload = 0;
    EXPECT_TRUE(GetRegistryInt("Software\\Hobblequarters\\Vexil 4\\RoundPage", "Reload", reload));
    EXPECT_EQ(reload, 1);
    // Only a savegame gets Game.txt and a German description. The description must start with the
    // RTF header and hold the title as a paragraph.
    if (c.SaveGame) {
      const std::string gameText = ReadFile(saved / "Game.txt");
      EXPECT_TRUE(HasLine(gameText, "Frame=100")) << gameText;
      // Player1 names the player file the round was started with, by its full path in the
      // temporary folder.
      EXPECT_TRUE(HasLine(gameText, "Player1=" + (Temp.Path() / "Anna.q7p").string())) << gameText;
      const std::string description = ReadFile(saved / "DescDE.rtf");
      EXPECT_EQ(description.rfind("{\\rtf1", 0), 0u) << description;
      EXPECT_NE(description.find("Goldrausch\\par"), std::string::npos) << description;
    }
    // The round plays on from the file it was loaded from (the fixture adds its players' crew).
    EXPECT_EQ(ReadFile(fs::path(Game.ScenarioFilename) / "Scenario.txt").rfind(RoundScenario, 0), 0u);
    Game.Clear();
  }
}

// A round started from a savegame, saved again as a scenario, must turn back into a scenario: icon
// 14 and SaveGame 0.
TEST_F(SaveTest, ScenarioSavedFromASavegameRoundGetsItsOwnIcon) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  RunFrames(10);
  const fs::path savegame = SaveCopy("Saved", true);
  Game.Clear();
  Game.Default();
  // Starts the round from the savegame folder alone, with no player files on the command line.
  ASSERT_TRUE(Game.Init(Line({savegame.string()}))) << LogBufferText();
  const fs::path scenario = SaveCopy("Again", false);
  Q7ScenarioCore core;
  core.Compile(ReadFile(scenario / "Scenario.txt"));
  EXPECT_EQ(core.Head.Icon, 14);
  EXPECT_EQ(core.Head.SaveGame, 0);
}

TEST_F(SaveTest, GameTextRestoresTheRoundsOwnState) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  // Set off its default, so Game.txt must carry ControlRate=3.
  Game.ControlRate = 3;
  // Runs 1234 frames by hand. SecondTick is raised on 24 of them (50, 100, … 1200), which matches
  // the Time=24 checked below.
  for (int frame = 1; frame <= 1234; ++frame) {
    if (frame % 50 == 0) Game.SecondTick = 1;
    Game.TimerTick = 1;
    Game.Execute();
  }
  // Script, weather and landscape fields are set to values off their defaults, so each must be
  // written and read back.
  Game.Script.Go = 4;
  Game.Script.Counter = 77;
  Game.Script.Globals[0] = -5;
  Game.Script.Globals[9] = 123456;
  Game.Weather.Wind = -42;
  Game.Weather.Temperature = 17;
  // ScanX must lie on the map for the written value to be kept, so the width must exceed 32.
  ASSERT_GT(Game.Landscape.Width, 32);
  Game.Landscape.ScanX = 32;
  Game.Landscape.Gravity = 65536;
  Game.StartupPlayerCount = 3;
  // `before` is a reference to the live Game, not a copy. The vector below therefore copies each
  // int now, before Clear() and the reload change them.
  const Q7Game& before = Game;
  const std::vector<std::pair<const char*, int>> expected = {
      {"Time", before.Time},
      {"FrameCounter", before.FrameCounter},
      {"ControlTick", before.ControlTick},
      {"ControlRate", before.ControlRate},
      {"SyncTick", before.SyncTick},
      {"SyncRate", before.SyncRate},
      {"Tick2", before.Tick2},
      {"Tick3", before.Tick3},
      {"Tick5", before.Tick5},
      {"Tick10", before.Tick10},
      {"Tick35", before.Tick35},
      {"Tick255", before.Tick255},
      {"Tick500", before.Tick500},
      {"Tick1000", before.Tick1000},
      {"StartupPlayerCount", 3},
      {"Go", 4},
      {"Counter", 77},
      {"Global0", -5},
      {"Global9", 123456},
      {"Wind", -42},
      {"Temperature", 17},
      {"ScanX", 32},
      {"Gravity", 65536},
  };
  // Serializes the state into Game.txt text, then checks a few lines literally before the round
  // trip.
  const std::string text = Game.WriteGameText();
  EXPECT_TRUE(HasLine(text, "[Game]")) << text;
  EXPECT_TRUE(HasLine(text, "Frame=1234")) << text;
  EXPECT_TRUE(HasLine(text, "ControlRate=3")) << text;
  EXPECT_TRUE(HasLine(text, "Time=24")) << text;

  // Clear and Default put every field back, so only what CompileGameText reads can bring the
  // values back.
  Game.Clear();
  Game.Default();
  // A round loads its landscape before "Game.txt"; the scan column must lie on it.
  Game.Landscape.Width = 100;
  Game.CompileGameText(text);
  // Again a reference; the values are taken into `restored` at once and compared pairwise, field
  // by field and name by name.
  const Q7Game& after = Game;
  const std::vector<std::pair<const char*, int>> restored = {
      {"Time", after.Time},           {"FrameCounter", after.FrameCounter}, {"ControlTick", after.ControlTick},
      {"ControlRate", after.ControlRate}, {"SyncTick", after.SyncTick},     {"SyncRate", after.SyncRate},
      {"Tick2", after.Tick2},         {"Tick3", after.Tick3},               {"Tick5", after.Tick5},
      {"Tick10", after.Tick10},       {"Tick35", after.Tick35},             {"Tick255", after.Tick255},
      {"Tick500", after.Tick500},     {"Tick1000", after.Tick1000},         {"StartupPlayerCount", after.StartupPlayerCount},
      {"Go", after.Script.Go},        {"Counter", after.Script.Counter},    {"Global0", after.Script.Globals[0]},
      {"Global9", after.Script.Globals[9]}, {"Wind", after.Weather.Wind},   {"Temperature", after.Weather.Temperature},
      {"ScanX", after.Landscape.ScanX}, {"Gravity", after.Landscape.Gravity},
  };
  EXPECT_EQ(restored, expected);
  // Checks that the round trip compared a real frame count: FrameCounter must equal the 1234
  // executed frames.
  EXPECT_EQ(expected[1].second, 1234);

  // A scan column off the map, from a file: the scan starts over.
  for (const char* scan : {"[Landscape]\r\nScanX=99999\r\n", "[Landscape]\r\nScanX=-7\r\n"}) {
    // Starts at 5, so a reading of 0 shows a reset rather than an untouched value.
    Game.Landscape.ScanX = 5;
    Game.CompileGameText(scan);
    EXPECT_EQ(Game.Landscape.ScanX, 0) << scan;
  }

  // Values at their defaults are left out.
  Game.Default();
  const std::string defaults = Game.WriteGameText();
  EXPECT_EQ(defaults.find("Frame="), std::string::npos) << defaults;
  EXPECT_EQ(defaults.find("Tick2="), std::string::npos) << defaults;
}

TEST_F(SaveTest, PlayerAndDefinitionFilesAreListed) {
  // The program folder is made the configured ExePath, with a trailing slash.
  const fs::path program = Temp.Path() / "program";
  SetConfigString(Config.ExePath, program.string() + "/");
  // One definition lies inside the program folder and one outside it, to show how each is recorded
  // in Game.txt.
  MakeDefinition(program / "Tools.q7d", "TOOL");
  MakeDefinition(Temp.Path() / "elsewhere" / "Rocks.q7d", "ROCK");
  const std::string rocks = (Temp.Path() / "elsewhere" / "Rocks.q7d").string();
  const std::string scenario = Scenario("Round", RoundScenario);
  const std::string anna = Player("Anna", "Anna"), ben = Player("Ben", "Ben");
  // Players and definitions are interleaved on the command line. Each list keeps its own order and
  // is numbered from 1.
  ASSERT_TRUE(Game.Init(Line({scenario, anna, (program / "Tools.q7d").string(), ben, rocks}))) << LogBufferText();
  EXPECT_NE(Game.Definitions.Find(IdFromText("TOOL")), nullptr);
  EXPECT_NE(Game.Definitions.Find(IdFromText("ROCK")), nullptr);

  const std::string text = Game.WriteGameText();
  const std::string players = "[PlayerFiles]\r\nPlayer1=" + anna + "\r\nPlayer2=" + ben + "\r\n";
  // The definition under the program folder is listed by its name relative to that folder; the
  // other one by full path.
  const std::string definitions = "[DefinitionFiles]\r\nDefinition1=Tools.q7d\r\nDefinition2=" + rocks + "\r\n";
  EXPECT_NE(text.find(players), std::string::npos) << text;
  EXPECT_NE(text.find(definitions), std::string::npos) << text;
  // The helpers join each saved list with ';' in the listed order.
  EXPECT_EQ(SavedPlayerFiles(text), anna + ";" + ben);
  EXPECT_EQ(SavedDefinitionFiles(text), "Tools.q7d;" + rocks);
}

TEST_F(SaveTest, SavegameStartsAgainWhereItWasSaved) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  RunFrames(100);
  // Wind at the moment of saving; the loaded round must show the same value.
  const int wind = Game.Weather.Wind;
  const fs::path saved = SaveCopy("Saved", true);
  Game.Clear();

  Game.Default();
  ClearLog();
  // The round starts from the saved folder alone. The players come from its Game.txt.
  ASSERT_TRUE(Game.Init(Line({saved.string()}))) << LogBufferText();
  // One message is expected in the log of this start and the other one must be absent.
  EXPECT_TRUE(Logged(GermanText(51456))) << LogBufferText();
  EXPECT_FALSE(Logged(GermanText(51458))) << LogBufferText();
  EXPECT_EQ(Game.Scenario.Head.SaveGame, 1);
  EXPECT_EQ(Game.Title, "Goldrausch");
  // The loaded round resumes at frame 100, with Halt 0. Ten further frames must bring it to 110.
  EXPECT_EQ(Game.FrameCounter, 100);
  EXPECT_EQ(Game.Weather.Wind, wind);
  ASSERT_EQ(Game.Players.Count(), 1);
  EXPECT_EQ(Game.Players.Players[0].Filename, (Temp.Path() / "Anna.q7p").string());
  EXPECT_EQ(Game.Halt, 0);
  RunFrames(10);
  EXPECT_EQ(Game.FrameCounter, 110);
}

// A savegame keeps the round's objects with their numbers, and the globals and locals naming them
// name them again once the round is loaded.
TEST_F(SaveTest, SavegameBringsBackItsObjectsAndTheValuesNamingThem) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  const Q7ID crate = IdFromText("CRAT");
  // Creates and removes one crate first, so the list also holds an object that is removed but not
  // yet deleted.
  Game.Objects.Remove(*Game.Objects.Create(crate, NoOwner, 5, 5, 0));
  std::vector<Q7Object*> crates;
  // Three live crates at x = 10, 20, 30; the pointers are kept to link them through handles.
  for (int i = 1; i <= 3; ++i) crates.push_back(Game.Objects.Create(crate, NoOwner, 10 * i, 20, 0));
  // Saved in list order, the newest first: the numbers in the file differ from the objects' own.
  crates[0]->Locals[0] = ObjectHandle(crates[2]->Number);
  Game.Script.Globals[0] = ObjectHandle(crates[0]->Number);
  RunFrames(10);  // the crates fall, the removed one waits to be deleted
  // Records number, status, position and first local for every listed object, so the loaded list
  // can be compared entry by entry in order.
  std::vector<std::tuple<ObjectNumber, int, int, int, std::int32_t>> objects;
  for (const auto& object : Game.Objects.All())
    objects.emplace_back(object->Number, object->Status, object->X, object->Y, object->Locals[0]);
  const std::int32_t global = Game.Script.Globals[0];
  const fs::path saved = SaveCopy("Saved", true);
  // A savegame stores the objects in an entry of their own.
  EXPECT_TRUE(fs::is_regular_file(saved / "Objects.txt"));
  Game.Clear();

  Game.Default();
  ClearLog();
  ASSERT_TRUE(Game.Init(Line({saved.string()}))) << LogBufferText();
  // Five entries: one crew member, three live crates and the removed crate still waiting to be
  // deleted.
  ASSERT_EQ(objects.size(), 5u);  // the player's crew member and the crates
  // The log message carries the loaded object count of 5.
  EXPECT_TRUE(Logged(GermanText(51446, {5}))) << LogBufferText();
  std::vector<std::tuple<ObjectNumber, int, int, int, std::int32_t>> loaded;
  for (const auto& object : Game.Objects.All())
    loaded.emplace_back(object->Number, object->Status, object->X, object->Y, object->Locals[0]);
  EXPECT_EQ(loaded, objects);
  EXPECT_EQ(Game.Script.Globals[0], global);
}

TEST_F(SaveTest, QuickSaveNamesTheFileAfterTheTitle) {
  // The quick save is only taken in fullscreen mode (see the test after this one).
  Host().FullscreenMode = true;
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"},
                         {{"Title.txt", "DE:Why?Not/Now\\a:b*c\"d<e>f|g\r\n"}, {"Info.txt", "Info\r\n"}}))
      << LogBufferText();
  // "Why?Not/Now\a:b*c"d<e>f|g" with each of those nine characters replaced by a space.
  const std::string fileName = "Why Not Now a b c d e f g.q7s";
  const struct {
    bool SaveGame;
    int Folder;
    int Done;
    bool HasGameText;
  } cases[] = {{false, 50706, 50129, false}, {true, 50705, 50108, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SaveGame ? "savegame" : "scenario");
    ClearLog();
    ASSERT_TRUE(Game.QuickSave(c.SaveGame)) << LogBufferText();
    // One packed group file, whatever the form of the scenario.
    const fs::path target = Temp.Path() / GermanText(c.Folder) / fileName;
    // A packed file, not a folder, even though the round was loaded from a scenario folder.
    ASSERT_TRUE(fs::is_regular_file(target)) << target;
    Q7Group saved;
    ASSERT_TRUE(saved.Open(target.string()));
    EXPECT_EQ(saved.FindEntry("Game.txt"), c.HasGameText);
    std::string head;
    ASSERT_TRUE(saved.LoadEntryString("Scenario.txt", head));
    Q7ScenarioCore core;
    core.Compile(head);
    EXPECT_EQ(core.Head.NoInitialize, 1);
    EXPECT_EQ(core.Head.SaveGame, c.SaveGame ? 1 : 0);
    // The form's start message must be logged before its done message.
    EXPECT_TRUE(LoggedInOrder({GermanText(c.SaveGame ? 50802 : 50803), GermanText(c.Done)}));
    // The round plays on from its own scenario file, which is open again and unchanged.
    EXPECT_NE(Game.ScenarioFile->GetStatus(), GroupStatus::Closed);
    EXPECT_TRUE(Game.ScenarioFile->FindEntry("Title.txt"));
    EXPECT_EQ(ReadFile(fs::path(Game.ScenarioFilename) / "Scenario.txt").rfind(RoundScenario, 0), 0u);
  }
  // The quick saves record their folder names in the general settings.
  EXPECT_EQ(std::string(Config.General.SaveScenarioFolder), GermanText(50706));
  EXPECT_EQ(std::string(Config.General.SaveGameFolder), GermanText(50705));
}

// FullscreenMode is not set here, unlike the quick-save test above. Both forms must fail and write
// nothing into the temporary folder.
TEST_F(SaveTest, QuickSaveIsForFullscreenRoundsOnly) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  const auto before = Listing(Temp.Path());
  EXPECT_FALSE(Game.QuickSave(false));
  EXPECT_FALSE(Game.QuickSave(true));
  EXPECT_EQ(Listing(Temp.Path()), before);
}

// Saving draws nothing and changes nothing of the round: the digest stays, and a savegame
// written first does not make a later scenario save a savegame.
TEST_F(SaveTest, SavingLeavesTheRunningRoundAlone) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  RunFrames(60);
  // A digest and the scenario text taken before saving must both be unchanged afterwards.
  const std::uint64_t before = SimulationDigest(Game);
  const std::string scenarioText = Game.Scenario.Write();
  ASSERT_TRUE(Game.SaveAs((Temp.Path() / "First.q7s").string(), true)) << LogBufferText();
  EXPECT_EQ(SimulationDigest(Game), before);
  EXPECT_EQ(Game.Scenario.Write(), scenarioText);
  // A scenario save after a savegame: the head must say SaveGame 0, keep icon 3 and have no
  // Game.txt.
  ASSERT_TRUE(Game.SaveAs((Temp.Path() / "Second.q7s").string(), false)) << LogBufferText();
  Q7Group second;
  ASSERT_TRUE(second.Open((Temp.Path() / "Second.q7s").string()));
  std::string head;
  ASSERT_TRUE(second.LoadEntryString("Scenario.txt", head));
  Q7ScenarioCore core;
  core.Compile(head);
  EXPECT_EQ(core.Head.SaveGame, 0);
  EXPECT_EQ(core.Head.Icon, 3);
  EXPECT_FALSE(second.FindEntry("Game.txt"));
}

// A folder in the way is never replaced by a savegame, and a save that fails leaves the old file
// as it was and nothing beside it.
TEST_F(SaveTest, SaveNeverReplacesAFolderOrHalfWritesAFile) {
  ASSERT_TRUE(StartRound("Round", RoundScenario, {"Anna"}, RoundEntries)) << LogBufferText();
  // A folder with a file in it occupies the savegame's name. The save must fail and leave the
  // folder's contents alone.
  const fs::path folder = Temp.Path() / "Folder.q7s";
  WriteFile(folder / "Mine.txt", "mine");
  EXPECT_FALSE(Game.SaveAs(folder.string(), true));
  EXPECT_EQ(ReadFile(folder / "Mine.txt"), "mine");

  // A savegame reached through a link is written where the link points; the link stays.
  const fs::path real = Temp.Path() / "Real.q7s", link = Temp.Path() / "Link.q7s";
  WriteFile(real, "an old savegame");
  // A relative link (the target's bare name) pointing to an existing file beside it.
  fs::create_symlink(real.filename(), link);
  ASSERT_TRUE(Game.SaveAs(link.string(), true)) << LogBufferText();
  // The save writes through the link: the link stays a link, and the real file is now a group
  // holding Game.txt.
  EXPECT_TRUE(fs::is_symlink(link));
  Q7Group throughLink;
  ASSERT_TRUE(throughLink.Open(real.string()));
  EXPECT_TRUE(throughLink.FindEntry("Game.txt"));
  throughLink.Close();

  // A full disk, as a file size limit (writes beyond it fail instead of stopping the process).
  const fs::path old = Temp.Path() / "Old.q7s";
  WriteFile(old, "the old savegame");
  const auto before = Listing(Temp.Path());
  // Keeps the current limits, so both can be put back after the save.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Ignoring SIGXFSZ makes writes past the limit fail with an error instead of killing the test
  // process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Soft limit 2048 bytes with the hard limit kept, so the limit can be raised back without
  // privileges.
  const rlimit small{2048, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = Game.SaveAs(old.string(), true);
  // The limit and the handler are restored right after the call, before any check, so later file
  // writes in the test run without a limit.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile(old), "the old savegame");
  // The old savegame keeps its contents, and the listing shows no leftover file beside it.
  EXPECT_EQ(Listing(Temp.Path()), before);
}

// A savegame names the order of its materials: the global material group gaining one that sorts
// first must not turn the saved landscape into other materials.
TEST_F(SaveTest, SavegameKeepsItsMaterialsWhenTheGlobalGroupChanges) {
  const fs::path program = Temp.Path() / "program";
  // The global material group lives in the program folder, which is then made the ExePath.
  MakeMaterials(program / "Material.q7g");
  SetConfigString(Config.ExePath, program.string() + "/");
  const std::string scenario = Scenario("Global", RoundScenario, RoundEntries);
  // The scenario's own material group is deleted, so the round uses the global one.
  fs::remove_all(fs::path(scenario) / "Material.q7g");
  ASSERT_TRUE(Game.Init(Line({scenario, Player("Anna", "Anna")}))) << LogBufferText();
  RunFrames(10);
  // Counts the landscape pixels of Earth, looking up Earth's index on each call so it follows the
  // current material list.
  const auto earthPixels = [] {
    const int earth = Game.Materials.Get("Earth");
    long long count = 0;
    for (int y = 0; y < Game.Landscape.Height; ++y)
      for (int x = 0; x < Game.Landscape.Width; ++x) count += Game.Landscape.GetMat(x, y) == earth;
    return count;
  };
  const long long earth = earthPixels();
  ASSERT_GT(earth, 0);
  const fs::path saved = Temp.Path() / "Saved.q7s";
  ASSERT_TRUE(Game.SaveAs(saved.string(), true)) << LogBufferText();
  Game.Clear();
  Game.Default();

  // Adds a material to the global group after saving, before loading.
  WriteFile(program / "Material.q7g" / "Acid.q7m", "[Material]\r\nName=Acid\r\nDensity=25\r\n");
  ASSERT_TRUE(Game.Init(Line({saved.string()}))) << LogBufferText();
  // Four materials, with Acid at index 3: the three already there keep their indices, and the
  // Earth pixel count must match the count from before the save.
  EXPECT_EQ(Game.Materials.Count(), 4);
  EXPECT_EQ(Game.Materials.Get("Acid"), 3);
  EXPECT_EQ(earthPixels(), earth);
}

// A savegame written by hand: its "Game.txt" lists the player files, and it carries player groups
// of its own (one of them no player at all).
class SavegamePlayers : public RoundTest {
 protected:
  // Writes a savegame folder carrying three player groups of its own. Broken.q7p has no
  // Player.txt.
  std::string Savegame(const std::string& name, const std::vector<std::string>& listed, bool withGameText = true,
                       const std::string& head = "") {
    std::map<std::string, std::string> entries = {
        {"Anna.q7p/Player.txt", "[Player]\r\nName=Saved Anna\r\n"},
        {"evil.q7p/Player.txt", "[Player]\r\nName=Evil\r\n"},
        {"Broken.q7p/Readme.txt", "no player here\r\n"},
    };
    std::string files;
    // Player lines are numbered from 1 in the order given.
    for (std::size_t i = 0; i < listed.size(); ++i)
      files += "Player" + std::to_string(i + 1) + "=" + listed[i] + "\r\n";
    // Without Game.txt the savegame lists no players at all.
    if (withGameText) entries["Game.txt"] = "[Game]\r\nFrame=70\r\n\r\n[PlayerFiles]\r\n" + files;
    // SaveGame=1 and NoInitialize=1 mark it a savegame. `head` appends further head lines, such as
    // MaxPlayer.
    return Scenario(name, "[Head]\r\nTitle=Saved\r\nSaveGame=1\r\nNoInitialize=1\r\n" + head, entries);
  }
};

TEST_F(SavegamePlayers, PlayersComeOutWithoutOverwritingAnything) {
  const fs::path players = PlayerFolder();
  // The place a player named Anna.q7p takes in the player folder.
  const std::string home = (players / "Anna.q7p").string();
  const std::string listedHere = Player("ListedAnna", "Listed Anna");
  // A listed path where no file exists, so the player must come from the savegame.
  const std::string gone = (Temp.Path() / "gone" / "Anna.q7p").string();
  const struct {
    const char* Label;
    std::string Listed;
    bool HomeAnnaExists;
    std::string Joined;
    std::string Name;
    const char* Extracted;  // the entry brought out of the savegame, if any
  } cases[] = {
      {"listed file exists", listedHere, true, listedHere, "Listed Anna", nullptr},
      {"listed file is gone", gone, false, home, "Saved Anna", "Anna.q7p"},
      {"player folder has one of that name", gone, true, (players / "Anna (2).q7p").string(), "Saved Anna", "Anna.q7p"},
      {"name climbs out", "../evil.q7p", true, (players / "evil.q7p").string(), "Evil", "evil.q7p"},
      {"name climbs out with backslashes", "..\\..\\evil.q7p", true, (players / "evil.q7p").string(), "Evil", "evil.q7p"},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // A fresh player folder for each case, so earlier extractions do not change the next case's
    // names.
    fs::remove_all(players);
    fs::create_directories(players);
    if (c.HomeAnnaExists) {
      MakePlayer(home, "Home Anna");
      // A marker the save never wrote; it must survive, to show the home player was not
      // overwritten.
      WriteFile(players / "Anna.q7p" / "Marker.txt", "mine");
    }
    const std::string savegame = Savegame("Saved" + std::to_string(number++), {c.Listed});
    Game.Default();
    ClearLog();
    ASSERT_TRUE(Game.Init(Line({savegame}))) << LogBufferText();
    EXPECT_EQ(Game.FrameCounter, 70);
    ASSERT_EQ(Game.Players.Count(), 1);
    EXPECT_EQ(Game.Players.Players[0].Filename, c.Joined);
    EXPECT_STREQ(Game.Players.Players[0].Core.Name, c.Name.c_str());
    // The extraction message names the entry brought out. Without extraction, the message for
    // Anna.q7p must be absent.
    if (c.Extracted)
      EXPECT_TRUE(Logged(GermanText(51453, {std::string(c.Extracted)}))) << LogBufferText();
    else
      EXPECT_FALSE(Logged(GermanText(51453, {std::string("Anna.q7p")}))) << LogBufferText();
    // What was in the player folder is as it was.
    if (c.HomeAnnaExists) {
      EXPECT_EQ(ReadFile(players / "Anna.q7p" / "Marker.txt"), "mine");
      EXPECT_EQ(ReadFile(players / "Anna.q7p" / "Player.txt"), "[Player]\r\nName=Home Anna\r\n");
    }
    // Nothing lands outside it.
    EXPECT_FALSE(fs::exists(Temp.Path() / "evil.q7p"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "evil.q7p"));
    EXPECT_FALSE(fs::exists(fs::current_path().parent_path() / "evil.q7p"));
    Game.Clear();
  }
}

TEST_F(SavegamePlayers, UnusablePlayerListsFailTheStart) {
  const struct {
    const char* Label;
    std::string Listed;
    bool WithGameText;
    int Reason;
  } cases[] = {
      {"no Game.txt", "", false, 50606},
      {"player not in the savegame", (Temp.Path() / "gone" / "Cara.q7p").string(), true, 50607},
      {"no file name", (Temp.Path() / "gone" / "..").string(), true, 50607},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Game.Default();
    ClearLog();
    const auto before = Listing(PlayerFolder());
    EXPECT_FALSE(Game.Init(Line({Savegame("Broken" + std::to_string(number++), {c.Listed}, c.WithGameText)})));
    EXPECT_TRUE(Logged(GermanText(c.Reason))) << LogBufferText();
    // The message a successful savegame start logs must be absent here.
    EXPECT_FALSE(Logged(GermanText(51456))) << LogBufferText();
    // A failed start leaves the player folder listing as it was.
    EXPECT_EQ(Listing(PlayerFolder()), before);
    Game.Clear();
  }
}

// A start that fails after players came out of the savegame takes them away again, and only them:
// the player folder is as it was, the user's own player of the same name included.
TEST_F(SavegamePlayers, StartThatFailsRemovesThePlayersItExtracted) {
  const fs::path players = PlayerFolder();
  const std::string gone = (Temp.Path() / "gone").string();
  const struct {
    const char* Label;
    std::vector<std::string> Listed;
    std::string Head;
    bool Fullscreen;
    std::string Reason;
  } cases[] = {
      {"second player not in the savegame", {gone + "/Anna.q7p", gone + "/Cara.q7p"}, "", false, GermanText(50607)},
      {"extracted file is no player", {gone + "/Anna.q7p", gone + "/Broken.q7p"}, "", false, "Cannot join player"},
      {"more players than the round takes", {gone + "/Anna.q7p", "../evil.q7p"}, "MaxPlayer=1\r\n", true,
       GermanText(51463, {1LL})},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    fs::remove_all(players);
    // The user's own Anna occupies the name, so the extracted one must land under another name and
    // be removed again.
    MakePlayer(players / "Anna.q7p", "Home Anna");
    const auto before = Listing(players);
    Host().FullscreenMode = c.Fullscreen;
    Game.Default();
    ClearLog();
    EXPECT_FALSE(Game.Init(Line({Savegame("Failing" + std::to_string(number++), c.Listed, true, c.Head)})));
    EXPECT_TRUE(Logged(c.Reason)) << LogBufferText();
    // Anna was extracted before the failure, so the later cleanup has something to remove.
    EXPECT_TRUE(Logged(GermanText(51453, {std::string("Anna.q7p")}))) << LogBufferText();
    // After the failure only the user's Anna remains, with her own Player.txt.
    EXPECT_EQ(Listing(players), before);
    EXPECT_EQ(ReadFile(players / "Anna.q7p" / "Player.txt"), "[Player]\r\nName=Home Anna\r\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "evil.q7p"));
    Game.Clear();
  }
}

// Each brace and backslash gets a backslash in front; other text and the empty string pass
// through.
TEST(RtfEscape, BracesAndBackslashesAreEscaped) {
  const struct {
    const char* Text;
    const char* Escaped;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"{a}\\b", "\\{a\\}\\\\b"},
      {"\\par", "\\\\par"},
      {"}}{{", "\\}\\}\\{\\{"},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfEscape(c.Text), c.Escaped) << c.Text;
}

TEST_F(RoundTest, DescriptionCarriesTheEscapedTitleAndThePlayers) {
  // The title and both player names hold braces and backslashes, which must come out escaped.
  const std::string scenario = Scenario("Round", "[Head]\r\nTitle=Round\r\n", {{"Title.txt", "DE:Gold {Rush} \\o/\r\n"}});
  const std::string anna = Player("Anna", "Anna {1}"), ben = Player("Ben", "Ben}");
  ASSERT_TRUE(Game.Init(Line({scenario, anna, ben}))) << LogBufferText();

  // Description of the round at Time 0; the last argument is kept the same in both calls.
  std::string text = DescriptionText(Game, false, 1700000000);
  // The fixed RTF header, then the escaped title as a bold paragraph, then an empty paragraph.
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl {\\f0\\fnil\\fcharset0 Times New Roman;}}\r\n"
                       "\\uc1\\pard\\ulnone\\b\\f0\\fs20 Gold \\{Rush\\} \\\\o/\\par\r\n\\b0\\fs16\\par\r\n",
                       0),
            0u)
      << text;
  // Player names are joined by ", " and escaped, after the German lead-in text.
  EXPECT_NE(text.find("\r\n" + GermanText(50408) + "Anna \\{1\\}, Ben\\}\\par\r\n"), std::string::npos) << text;
  // At Time 0 no playing-time line is written: even the first 8 characters of its text must be
  // absent.
  EXPECT_EQ(text.find(GermanText(50402, {0LL, 0LL, 0LL}).substr(0, 8)), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 8), "\r\n}\r\n \r\n");

  // 3725 splits as 1·3600 + 2·60 + 5, giving the values 1, 2 and 5 in the time line.
  Game.Time = 3725;
  text = DescriptionText(Game, false, 1700000000);
  EXPECT_NE(text.find("\r\n" + GermanText(50402, {1LL, 2LL, 5LL}) + "\\par\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace roundtest
