// headless_test.cpp -- vexil-headless run for real: its exit codes, the digests it prints, that
// the same round gives the same digests, and that what it saves starts again. Each run gets a
// program folder of its own (the runner works from its program folder) and private settings and
// temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_items.h"
#include "tests/game/crew_course.h"
#include "tests/game/headless_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/stress_round.h"

namespace roundtest {
namespace {

class HeadlessRun : public HeadlessFixture {
 protected:
  // A round of the test's own: a scenario folder with one definition, and one player.
  std::string MakeRound(const std::string& name = "Round") const {
    const fs::path scenario = Folder / (name + ".q7s");
    MakeScenario(scenario, "[Head]\r\nTitle=Headless\r\n\r\n[Game]\r\nCooperativeGoal=1\r\nClearMaterials=Gold=40;\r\n",
                 {{"Title.txt", "DE:Kopflos\r\nUS:Headless\r\n"}, {"Script.c", "func Initialize() { return(1); }\r\n"}});
    return scenario.string();
  }
  std::string MakeRoundPlayer() const {
    MakePlayer(Folder / "Anna.q7p", "Anna");
    return (Folder / "Anna.q7p").string();
  }

  // The stress round of the benchmark, written into the test's folder.
  std::string WriteStress() {
    const std::string round = (Folder / "Stress.q7s").string();
    std::string error;
    EXPECT_TRUE(WriteStressRound(round, (fs::path(VEXIL_GAME_DIR) / "Material.q7g").string(), error)) << error;
    return round;
  }
  std::string ShippedPlayer() const { return (fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string(); }

  // The names in the program folder: the program alone unless something was written there.
  std::vector<std::string> ProgramFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder / "game"))
      if (!fs::is_symlink(entry.path())) names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(HeadlessRun, CommandLinesItDoesNotUnderstandExitWith2) {
  const std::string round = MakeRound();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--frames", "10"},
      {"--frames", "ten", round},
      {"--frames", "-1", round},
      {"--frames", "10x", round},
      {"--digest-every", "", round},
      {"--digest-every", "-5", round},
      {"--time", "soon", round},
      {"--unknown", round},
      {"--realtime"},
      {round, "--frames"},
  };
  for (const auto& arguments : cases) {
    std::string shown;
    for (const std::string& argument : arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 2) << result.Err;
    EXPECT_NE(result.Err.find("usage: vexil-headless"), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Out.empty()) << result.Out;
  }
}

TEST_F(HeadlessRun, RoundThatCannotStartExitsWith1AndLogsWhy) {
  const std::string player = MakeRoundPlayer();
  const fs::path bare = Folder / "Bare.q7s";
  MakeScenario(bare, "[Head]\r\nTitle=Bare\r\n", {}, false);
  const struct {
    std::string Scenario;
    std::vector<int> Reasons;
  } cases[] = {
      {(Folder / "Missing.q7s").string(), {51411, 51408}},
      {bare.string(), {51429}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Scenario);
    const RunResult result = Run({"--frames", "10", c.Scenario, player});
    EXPECT_EQ(result.ExitCode, 1);
    for (const int reason : c.Reasons)
      EXPECT_NE(result.Err.find(os::Utf8FromCp1252(GermanText(reason))), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Digests().empty()) << result.Out;
  }
}

TEST_F(HeadlessRun, PrintsADigestEveryKFramesAndAfterTheLast) {
  const std::string round = MakeRound(), player = MakeRoundPlayer();
  const struct {
    int Frames;
    int Every;
    std::vector<int> Printed;
  } cases[] = {
      {50, 10, {10, 20, 30, 40, 50}},
      {25, 10, {10, 20, 25}},
      {7, 0, {7}},
      {3, 5, {3}},
  };
  const std::regex line("digest (\\d+) ([0-9a-f]{16})");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Frames) + " frames, every " + std::to_string(c.Every));
    const RunResult result =
        Run({"--frames", std::to_string(c.Frames), "--digest-every", std::to_string(c.Every), "--time", "5", round, player});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    std::vector<int> printed;
    for (const std::string& digest : result.Digests()) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(digest, match, line)) << digest;
      printed.push_back(std::stoi(match[1]));
    }
    EXPECT_EQ(printed, c.Printed) << result.Out;
  }
}

TEST_F(HeadlessRun, RoundWithoutPlayersRunsUntilItEnds) {
  // The runner plays a round without players too; it ends at the first game-over check.
  const RunResult result = Run({"--frames", "100", "--digest-every", "10", MakeRound()});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  const auto digests = result.Digests();
  ASSERT_EQ(digests.size(), 4u) << result.Out;
  EXPECT_EQ(digests[2].rfind("digest 30 ", 0), 0u) << digests[2];
  EXPECT_EQ(digests[3].rfind("digest 35 ", 0), 0u) << digests[3];
  EXPECT_NE(result.Err.find(os::Utf8FromCp1252(GermanText(51412))), std::string::npos) << result.Err;
}

TEST_F(HeadlessRun, SameArgumentsGiveTheSameDigestsAndAnotherTimeAnotherSeed) {
  const std::string round = MakeRound(), player = MakeRoundPlayer();
  const auto digests = [&](const std::string& time) {
    const RunResult result = Run({"--frames", "300", "--digest-every", "50", "--time", time, round, player});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Digests().size(), 6u) << result.Out;
    return result.Digests();
  };
  const auto first = digests("12345");
  EXPECT_EQ(digests("12345"), first);
  const auto other = digests("54321");
  ASSERT_EQ(other.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(other[i], first[i]);
}

TEST_F(HeadlessRun, SavedRoundStartsAgainWhereItStopped) {
  const std::string player = MakeRoundPlayer();
  // As a folder and packed into a group file.
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "group file" : "folder");
    const std::string round = MakeRound(packed ? "Packed" : "Round");
    if (packed) {
      ASSERT_TRUE(PackDirectory(round));
      ASSERT_TRUE(fs::is_regular_file(round));
    }
    const std::string before = packed ? ReadFile(round) : ReadFile(fs::path(round) / "Title.txt");
    const std::string saved = (Folder / (packed ? "SavedPacked.q7s" : "Saved.q7s")).string();
    const RunResult first = Run({"--frames", "40", "--digest-every", "10", "--time", "7", "--save", saved, round, player});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    // Always one packed group file.
    ASSERT_TRUE(fs::is_regular_file(saved));
    // The scenario it was copied from is unchanged.
    EXPECT_EQ(packed ? ReadFile(round) : ReadFile(fs::path(round) / "Title.txt"), before);

    // The saved round goes on counting: it shows its state at frame 40, then runs to frame 60.
    const RunResult again = Run({"--frames", "60", "--digest-every", "10", saved});
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_NE(again.Err.find(os::Utf8FromCp1252(GermanText(51456))), std::string::npos) << again.Err;
    const auto digests = again.Digests();
    ASSERT_EQ(digests.size(), 3u) << again.Out;
    EXPECT_EQ(digests[0], first.Digests().back());
    EXPECT_EQ(digests[1].rfind("digest 50 ", 0), 0u) << digests[1];
    EXPECT_EQ(digests[2].rfind("digest 60 ", 0), 0u) << digests[2];
  }
  // Nothing was written into the program folder.
  EXPECT_EQ(ProgramFolder(), std::vector<std::string>{"vexil-headless"});
}

// The runner works from its program folder, but its paths are the caller's: a round and a player
// found from the folder it was started in are taken from there, and what it saves lands there.
TEST_F(HeadlessRun, PathsAreTheCallersFolders) {
  const fs::path caller = Folder / "caller";
  fs::create_directories(caller / "saves");
  MakeRound("caller/rounds/Round");
  MakePlayer(caller / "Anna.q7p", "Anna");
  const RunResult first = Run({"--frames", "20", "--digest-every", "10", "--save-at", "10", "Middle.q7s", "--save",
                               "saves/End.q7s", "rounds/Round.q7s", "Anna.q7p"},
                              caller);
  ASSERT_EQ(first.ExitCode, 0) << first.Err;
  EXPECT_TRUE(fs::is_regular_file(caller / "Middle.q7s"));
  EXPECT_TRUE(fs::is_regular_file(caller / "saves" / "End.q7s"));
  EXPECT_EQ(ProgramFolder(), std::vector<std::string>{"vexil-headless"});
  // The saved round starts again by its name from the same folder, with the caller's player.
  const RunResult again = Run({"--frames", "20", "--digest-every", "10", "Middle.q7s"}, caller);
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  ASSERT_FALSE(again.Digests().empty()) << again.Out;
  EXPECT_EQ(again.Digests().front(), first.Digests().front());
}

// A name that the caller's folder does not hold is the program folder's, where the shipped rounds
// and players are; one that it holds is the caller's, even when the program folder has it too.
TEST_F(HeadlessRun, ShippedRoundsAreFoundFromAnyFolder) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const fs::path caller = Folder / "caller";
  fs::create_directories(caller);
  MakePlayer(caller / "Ben.q7p", "Callers Ben");
  const RunResult result =
      Run({"--frames", "5", "--save", "Saved.q7s", "GoldRush.q7s", "Anna.q7p", "Ben.q7p"}, caller);
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Digests().size(), 1u) << result.Out;
  Q7Group saved;
  std::string gameText;
  ASSERT_TRUE(saved.Open((caller / "Saved.q7s").string()));
  ASSERT_TRUE(saved.LoadEntryString("Game.txt", gameText));
  EXPECT_NE(gameText.find("Player1=Anna.q7p\r\n"), std::string::npos) << gameText;
  EXPECT_NE(gameText.find("Player2=" + (caller / "Ben.q7p").string() + "\r\n"), std::string::npos) << gameText;
}

// A savegame whose start fails takes away the player files it brought out: a name that climbs out
// of the player folder (the program folder unless the settings name one) leaves nothing anywhere.
TEST_F(HeadlessRun, SavegameThatFailsToStartLeavesNoPlayerFiles) {
  const fs::path savegame = Folder / "Failing.q7s";
  MakeScenario(savegame, "[Head]\r\nTitle=Failing\r\nSaveGame=1\r\nNoInitialize=1\r\n",
               {{"evil.q7p/Player.txt", "[Player]\r\nName=Evil\r\n"},
                {"Game.txt", "[Game]\r\nFrame=70\r\n\r\n[PlayerFiles]\r\nPlayer1=../evil.q7p\r\nPlayer2=../Cara.q7p\r\n"}});
  const RunResult result = Run({"--frames", "80", savegame.string()});
  EXPECT_EQ(result.ExitCode, 1) << result.Err;
  EXPECT_NE(result.Err.find(os::Utf8FromCp1252(GermanText(51453, {std::string("evil.q7p")}))), std::string::npos)
      << result.Err;
  EXPECT_NE(result.Err.find(os::Utf8FromCp1252(GermanText(50607))), std::string::npos) << result.Err;
  EXPECT_EQ(ProgramFolder(), std::vector<std::string>{"vexil-headless"});
  EXPECT_FALSE(fs::exists(Folder / "evil.q7p"));
}

TEST_F(HeadlessRun, SaveToAPlaceThatCannotBeWrittenExitsWith1) {
  const std::string round = MakeRound(), player = MakeRoundPlayer();
  const RunResult result =
      Run({"--frames", "5", "--save", (Folder / "no" / "such" / "folder" / "Saved.q7s").string(), round, player});
  EXPECT_EQ(result.ExitCode, 1) << result.Err;
  EXPECT_EQ(result.Digests().size(), 1u) << result.Out;
}

// Who runs the runner must not matter: the user's settings are neither read nor written (no file
// appears, rank names and reload notes stay in memory), and a file given with --config is used
// but only read.
TEST_F(HeadlessRun, UserSettingsAreNeitherReadNorWritten) {
  const std::string round = MakeRound(), player = MakeRoundPlayer();
  const fs::path userSettings = Folder / "config" / "Hobblequarters" / "Vexil 4.reg";
  const auto run = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"--frames", "100", "--digest-every", "50", "--time", "9"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), {round, player});
    return Run(arguments);
  };
  const RunResult plain = run({"--save", (Folder / "out" / "Plain.q7s").string()});
  ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
  ASSERT_EQ(plain.Digests().size(), 2u) << plain.Out;
  EXPECT_FALSE(fs::exists(userSettings.parent_path()));

  // Settings that would change the simulation (no smoke, network play) and the language.
  const std::string product = "[Software\\Hobblequarters\\Vexil 4\\";
  const std::string changed = "Windows Registry Editor Version 5.00\n\n" + product + "General]\n\"Language\"=\"US\"\n\n" +
                              product + "Graphics]\n\"SmokeLevel\"=dword:00000000\n\n" + product +
                              "Network]\n\"Active\"=dword:00000001\n";
  WriteFile(userSettings, changed);
  const RunResult ignoring = run({"--save", (Folder / "out" / "Ignoring.q7s").string()});
  EXPECT_EQ(ignoring.ExitCode, 0) << ignoring.Err;
  EXPECT_EQ(ignoring.Digests(), plain.Digests());
  EXPECT_EQ(ReadFile(userSettings), changed);
  const std::vector<std::string> settingsFolder = {"Vexil 4.reg"};
  std::vector<std::string> listed;
  for (const auto& entry : fs::directory_iterator(userSettings.parent_path())) listed.push_back(entry.path().filename().string());
  EXPECT_EQ(listed, settingsFolder);

  // The same file given with --config is used: in English, network play refuses a round the
  // runner would host.
  const fs::path given = Folder / "Given.reg";
  WriteFile(given, changed);
  const RunResult configured = run({"--config", given.string()});
  EXPECT_EQ(configured.ExitCode, 1) << configured.Err;
  EXPECT_NE(configured.Err.find("Could not start the network game as host."), std::string::npos) << configured.Err;
  EXPECT_EQ(ReadFile(given), changed);

  // Without network play the round runs in English as it would in German, and the file written
  // into by the round (rank names) is left alone.
  const std::string english = "Windows Registry Editor Version 5.00\n\n" + product + "General]\n\"Language\"=\"US\"\n";
  WriteFile(given, english);
  const RunResult inEnglish = run({"--config", given.string()});
  EXPECT_EQ(inEnglish.ExitCode, 0) << inEnglish.Err;
  EXPECT_NE(inEnglish.Err.find("Round started. Good luck!"), std::string::npos) << inEnglish.Err;
  EXPECT_EQ(inEnglish.Digests(), plain.Digests());
  EXPECT_EQ(ReadFile(given), english);

  // A --config file that is missing or not a settings file stops the run; nothing is set aside.
  WriteFile(given, "not a settings file\n");
  for (const fs::path& unusable : {Folder / "Missing.reg", given}) {
    SCOPED_TRACE(unusable.string());
    const RunResult refused = run({"--config", unusable.string()});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_NE(refused.Err.find(unusable.string()), std::string::npos) << refused.Err;
    EXPECT_TRUE(refused.Digests().empty()) << refused.Out;
  }
  EXPECT_EQ(ReadFile(given), "not a settings file\n");
  EXPECT_FALSE(fs::exists(given.string() + ".bad"));
}

// The demo round of the content build, when it has been built: the same long run twice, and the
// world it saves as a picture that Python's imaging library reads.
TEST_F(HeadlessRun, DemoRoundIsDeterministicAndSavesItsWorld) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const fs::path content = VEXIL_GAME_DIR;
  const auto digests = [&](const std::string& saved) {
    std::vector<std::string> arguments = {"--frames", "10000", "--digest-every", "1000", "--time", "12345"};
    if (!saved.empty()) arguments.insert(arguments.end(), {"--save", saved});
    arguments.insert(arguments.end(), {(content / "GoldRush.q7s").string(), (content / "Anna.q7p").string()});
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    return result.Digests();
  };
  const std::string saved = (Folder / "World.q7s").string();
  const auto first = digests(saved);
  ASSERT_EQ(first.size(), 10u);
  // Pinned: a change that moves the demo round's course on purpose says so and pins it anew.
  EXPECT_EQ(first.back(), "digest 10000 91a7b3777be9cb28");
  EXPECT_EQ(digests(""), first);

  Q7Group group;
  ASSERT_TRUE(group.Open(saved));
  const fs::path picture = Folder / "out" / "Landscape.bmp";
  ASSERT_TRUE(group.ExtractEntry("Landscape.bmp", picture.string()));
  group.Close();
  // Size, the share of sky (104 … 123) and of material (128 and up), the colour of the top row.
  static const char* const script = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
data = im.tobytes()
sky = sum(1 for v in data if 104 <= v <= 123)
material = sum(1 for v in data if v >= 128)
print(im.mode, im.width, im.height, sky * 100 // len(data), material * 100 // len(data), im.convert('RGB').getpixel((0, 0)))
)";
  ChildProcess shell("/bin/sh", {"-c", "exec /usr/bin/python3 -c \"$0\" \"$1\" >\"$2\"", script, picture.string(),
                                 (Folder / "out" / "pil.txt").string()},
                     {});
  ASSERT_EQ(shell.Wait(), 0) << "python3 with PIL could not read " << picture;
  std::istringstream report(ReadFile(Folder / "out" / "pil.txt"));
  std::string mode;
  int width = 0, height = 0, skyShare = 0, materialShare = 0;
  report >> mode >> width >> height >> skyShare >> materialShare;
  EXPECT_EQ(mode, "P");
  EXPECT_GE(width, 100);
  EXPECT_EQ(width % 8, 0);
  EXPECT_GE(height, 100);
  // A world: sky above, ground below, nothing else.
  EXPECT_GT(skyShare, 10);
  EXPECT_GT(materialShare, 20);
  EXPECT_GE(skyShare + materialShare, 99);
}

// The stress round (flowing water, sliding sand, a full mover set, loose pixels) twice alike; one
// more random draw at frame 150 changes every digest from there on, so the check is not blind.
TEST_F(HeadlessRun, StressRoundIsDeterministicAndTheCheckSeesOneExtraDraw) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::string round = WriteStress();
  const auto digests = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"--frames", "300", "--digest-every", "25", "--time", "3"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), {round, ShippedPlayer()});
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    return result.Digests();
  };
  const auto first = digests({});
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(digests({}), first);
  const auto changed = digests({"--extra-draw", "150"});
  ASSERT_EQ(changed.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i]);
    if (i < 5) EXPECT_EQ(changed[i], first[i]);  // frames 25 … 125
    else EXPECT_NE(changed[i], first[i]);        // frames 150 … 300
  }
}

// Both stress rounds give, at a few frames, the digests that the build before the movers learnt to
// remember their climbs printed: the faster motion moves the same pixels with the same draws. (A
// change to the shipped materials or definitions, or to how the rounds are built, changes these
// digests too; they are then taken again with a build whose motion code is known to be right.) The
// flowing round still pours at its last frame: its saved round holds more than a thousand movers.
TEST_F(HeadlessRun, StressRoundsGiveTheDigestsOfThePlainMotion) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::string material = (fs::path(VEXIL_GAME_DIR) / "Material.q7g").string();
  const std::string draining = (Folder / "Stress.q7s").string(), flowing = (Folder / "Flowing.q7s").string();
  std::string error;
  ASSERT_TRUE(WriteStressRound(draining, material, error)) << error;
  ASSERT_TRUE(WriteFlowingStressRound(flowing, material, error)) << error;
  const std::string saved = (Folder / "Poured.q7s").string();
  const struct {
    std::string Round, Frames;
    std::vector<std::string> Extra, Digests;
  } cases[] = {
      {draining,
       "300",
       {},
       {"digest 100 3f573fa1210da49c", "digest 200 f0d77cb5c61c1c8e", "digest 300 71a9eb9a4b75a41c"}},
      {flowing,
       "500",
       {"--save", saved},
       {"digest 100 047f9a8e3ba2c67a", "digest 200 948f329e771e1c2b", "digest 300 0bd3c8bb51c352b1",
        "digest 400 b89ce797785cde9a", "digest 500 b225dcceebdab7b1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Round);
    std::vector<std::string> arguments = {"--frames", c.Frames, "--digest-every", "100", "--time", "3"};
    arguments.insert(arguments.end(), c.Extra.begin(), c.Extra.end());
    arguments.insert(arguments.end(), {c.Round, ShippedPlayer()});
    const RunResult result = Run(arguments);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Digests(), c.Digests);
  }
  Q7Group poured;
  std::vector<std::uint8_t> movers;
  ASSERT_TRUE(poured.Open(saved));
  ASSERT_TRUE(poured.LoadEntry("MassMover.q7b", movers));
  EXPECT_GT(movers.size() / 12, 1000u);
}

// The "NAME=HEX" digest parts of a run from a frame on, each line prefixed with its frame.
std::vector<std::string> PartsFrom(const std::string& out, int fromFrame) {
  std::vector<std::string> parts;
  std::istringstream stream(out);
  int frame = -1;
  for (std::string line; std::getline(stream, line);) {
    if (line.rfind("digest ", 0) == 0) frame = std::stoi(line.substr(7));
    else if (frame >= fromFrame && line.rfind("  ", 0) == 0) parts.push_back(std::to_string(frame) + line);
  }
  return parts;
}

// The "object …" lines of a run (--objects), each checked for its form.
std::vector<std::string> ObjectLines(const std::string& out) {
  static const std::regex form(R"(object [1-9][0-9]* \S{1,4} -?[0-9]+ -?[0-9]+ [0-9]+ \S.* [0-9]+)");
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    if (line.rfind("object ", 0) != 0) continue;
    EXPECT_TRUE(std::regex_match(line, form)) << line;
    lines.push_back(line);
  }
  return lines;
}

// A round saved at frame N and loaded again goes on with the digests of the round that was never
// saved (in a scan, with movers, loose pixels and objects under way), and saving leaves the running round
// as it was.
// The demo round's placed objects over a long round: none leaves the map or disappears; plants,
// buried and lying objects stay where they were placed (animals may move).
TEST_F(HeadlessRun, PlacedObjectsStayInTheRound) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::string round = (fs::path(VEXIL_GAME_DIR) / "GoldRush.q7s").string();
  const RunResult start = Run({"--frames", "1", "--time", "5", "--objects", round, ShippedPlayer()});
  const RunResult later = Run({"--frames", "10000", "--time", "5", "--objects", round, ShippedPlayer()});
  ASSERT_EQ(later.ExitCode, 0) << later.Err;
  const auto fields = [](const std::string& line) {
    std::istringstream stream(line);
    std::string tag, id;
    int number = 0, x = 0, y = 0;
    stream >> tag >> number >> id >> x >> y;
    return std::tuple{number, id, x, y};
  };
  std::map<int, std::tuple<int, std::string, int, int>> end;
  for (const std::string& line : ObjectLines(later.Out)) end[std::get<0>(fields(line))] = fields(line);
  const std::vector<std::string> placed = ObjectLines(start.Out);
  ASSERT_GT(placed.size(), 20u);
  for (const std::string& line : placed) {
    const auto [number, id, x, y] = fields(line);
    ASSERT_EQ(end.count(number), 1u) << line;
    const auto& [endNumber, endId, endX, endY] = end[number];
    EXPECT_GE(endX, 0) << line;
    // Animals move by their actions, clouds drift with the wind.
    if (id == "BIRD" || id == "FISH" || id == "MONS" || id == "FXP1") continue;
    EXPECT_EQ(endX, x) << line;
    EXPECT_EQ(endY, y) << line;
  }
}

// Control items given ahead of time run before their frame on a control frame, in order; the
// trace shows each as it runs, refused ones too; a broken input file is a usage error.
TEST_F(HeadlessRun, InputItemsRunOnControlFramesAndTheTraceShowsThem) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  WriteFile(Folder / "Message.bin", std::string("Hi\0", 3));
  WriteFile(Folder / "input.txt",
            "# rate 3 from frame 4 on\n4 item 25 03000000\n\n5 item 16 -\n6 item 21 @Message.bin\n"
            "6 item 22 0000000001\n7 key 65\n7 pad 0 0 1\n");
  const std::string round = (fs::path(VEXIL_GAME_DIR) / "GoldRush.q7s").string();
  const RunResult run = Run({"--frames", "12", "--digest-every", "0", "--trace", "--input",
                             (Folder / "input.txt").string(), round, ShippedPlayer()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::vector<std::string> items;
  std::istringstream out(run.Out);
  for (std::string line; std::getline(out, line);)
    if (line.rfind("item ", 0) == 0) items.push_back(line);
  // Frame 4 is a control frame at rate 1; then every third frame. The key "A", a key of the player's
  // keyboard set, arrives as the player's control (8 bytes); the pad is not read yet.
  EXPECT_EQ(items,
            (std::vector<std::string>{"item 4 25 4", "item 7 16 0", "item 7 21 3", "item 7 22 5", "item 7 22 8"}));
  EXPECT_NE(run.Err.find("Undefined packet 16 in control packet"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("item 22 has 5 bytes"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("\nHi\n"), std::string::npos) << run.Err;

  WriteFile(Folder / "bad.txt", "3 item 25 0g\n");
  const RunResult bad = Run({"--input", (Folder / "bad.txt").string(), round, ShippedPlayer()});
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_NE(bad.Err.find("bad.txt(1)"), std::string::npos) << bad.Err;
}

// One packet in the wire layout: "Q7PK", a zero, type, size, sequence (little-endian), data.
std::string WirePacket(std::int32_t type, std::int32_t sequence, const std::string& data) {
  std::string bytes("Q7PK\0", 5);
  for (const std::int32_t value : {type, static_cast<std::int32_t>(data.size()), sequence})
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes + data;
}

// A round recorded with input replays to the same digests at every checkpoint and to the digest
// its end packet holds.
TEST_F(HeadlessRun, RecordedRoundReplaysToTheSameDigests) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  WriteFile(Folder / "input.txt", "5 item 25 03000000\n7 item 16 -\n9 item 21 48656c6c6f00\n300 item 26 02000000\n");
  const std::string recording = (Folder / "out" / "R.q7r").string();
  const RunResult recorded =
      Run({"--frames", "600", "--digest-every", "50", "--time", "7", "--input", (Folder / "input.txt").string(),
           "--record", recording, (fs::path(VEXIL_GAME_DIR) / "GoldRush.q7s").string(), ShippedPlayer()});
  ASSERT_EQ(recorded.ExitCode, 0) << recorded.Err;
  ASSERT_EQ(recorded.Digests().size(), 12u);
  const RunResult replayed = Run({"--digest-every", "50", "--replay", recording});
  ASSERT_EQ(replayed.ExitCode, 0) << replayed.Err;
  EXPECT_EQ(replayed.Digests(), recorded.Digests());
  const std::string bytes = ReadFile(recording);
  const std::string last = recorded.Digests().back();  // "digest 600 HEX"
  EXPECT_NE(bytes.find("Frame=600\nDigest=" + last.substr(last.rfind(' ') + 1) + "\n"), std::string::npos);
  // Shorter when asked, never longer.
  const std::vector<std::string> digests = recorded.Digests();
  EXPECT_EQ(Run({"--frames", "100", "--digest-every", "50", "--replay", recording}).Digests(),
            std::vector<std::string>(digests.begin(), digests.begin() + 2));
}

// Crafted recordings: broken queues run with log lines; frames out of step and unreadable files
// end the replay with exit code 3 and say so.
TEST_F(HeadlessRun, CraftedRecordingsRunOrEndWithTheirError) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::string start = WirePacket(200, 0,
                                       "Seed=5\nCommandLine=\"" + (fs::path(VEXIL_GAME_DIR) / "GoldRush.q7s").string() +
                                           "\" \"" + ShippedPlayer() + "\"\n");
  const std::string rate3 = WirePacket(20, 0, WirePacket(25, 0, std::string("\3\0\0\0", 4)));
  const std::string chat = WirePacket(21, 0, std::string("hi\0", 3));
  const struct {
    const char* Label;
    std::string Bytes;
    int ExitCode;
    const char* Said;
  } cases[] = {
      {"an item cut short", start + WirePacket(20, 3, chat + chat.substr(0, 19)), 0, "Control packet cut short"},
      {"an item's size beyond its container",
       start + WirePacket(20, 3, chat.substr(0, 9) + "\xff\xff\0\0" + chat.substr(13)), 0, "Control packet cut short"},
      {"a broken item among good ones", start + WirePacket(20, 2, WirePacket(22, 0, "xyz") + chat), 0,
       "item 22 has 3 bytes"},
      {"frames that do not increase", start + WirePacket(20, 6, chat) + WirePacket(20, 6, chat), 3,
       "replay out of step at frame 6"},
      {"no control frame", start + rate3 + WirePacket(20, 4, chat), 3, "replay out of step at frame 4"},
      {"a frame passed by", start + rate3 + WirePacket(20, 3, chat) + WirePacket(20, 2, chat), 3,
       "replay out of step at frame 2"},
      {"not packets", "garbage", 3, "replay unreadable"},
      {"a header cut short", start.substr(0, 10), 3, "replay unreadable"},
      {"an end without its frame", start + WirePacket(201, 0, "Digest=0\n"), 3, "replay unreadable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    WriteFile(Folder / "crafted.q7r", c.Bytes);
    const RunResult run = Run({"--frames", "20", "--replay", (Folder / "crafted.q7r").string()});
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err;
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
  }
}

// The demo rounds' animals move by their actions (birds fly, fish swim, the monster walks) and
// their scripts run without a message.
TEST_F(HeadlessRun, DemoAnimalsMoveWithoutScriptErrors) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  for (const char* scenario : {"GoldRush.q7s", "Island.q7s"}) {
    SCOPED_TRACE(scenario);
    const std::string round = (fs::path(VEXIL_GAME_DIR) / scenario).string();
    std::map<int, std::pair<int, int>> before;
    int moved = 0, animals = 0;
    for (const int frames : {1, 10000}) {
      const RunResult run = Run({"--frames", std::to_string(frames), "--objects", round, ShippedPlayer()});
      ASSERT_EQ(run.ExitCode, 0) << run.Err;
      for (const std::string& line : run.ErrLines()) EXPECT_EQ(line.find("::"), std::string::npos) << line;
      for (const std::string& line : ObjectLines(run.Out)) {
        std::istringstream fields(line);
        std::string tag, id;
        int number = 0, x = 0, y = 0;
        fields >> tag >> number >> id >> x >> y;
        if (id != "BIRD" && id != "FISH" && id != "MONS") continue;
        if (frames == 1) {
          before[number] = {x, y};
          ++animals;
        } else if (before.count(number) && before[number] != std::pair{x, y}) {
          ++moved;
        }
      }
    }
    EXPECT_GE(animals, 2);
    EXPECT_GE(moved, animals / 2);
  }
}

TEST_F(HeadlessRun, SavedRoundContinuesWithTheDigestsOfTheRoundNeverSaved) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const fs::path content = VEXIL_GAME_DIR;
  const struct {
    const char* Label;
    std::vector<std::string> Segments;
    int Frames, SaveAt;
    std::size_t Objects;  // at least, at the end
  } cases[] = {
      // Saved at a synchronisation check, whose record waits in the control queue.
      {"GoldRush with two players",
       {(content / "GoldRush.q7s").string(), ShippedPlayer(), (content / "Ben.q7p").string()},
       1600,
       750,
       1},
      {"Island", {(content / "Island.q7s").string(), ShippedPlayer()}, 1600, 1110, 1},
      // Far into the round, with birds fallen and everything else come to rest.
      {"GoldRush at frame 5000", {(content / "GoldRush.q7s").string(), ShippedPlayer()}, 5200, 5000, 1},
      {"stress round", {WriteStress(), ShippedPlayer()}, 200, 40, 0},
      // Saved while its crew member digs, with the next stages still to come.
      {"crew course", {WriteCrewCourse(Folder), ShippedPlayer()}, 2000, 1500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string saved = (Folder / "out" / "Saved.q7s").string();
    fs::remove(saved);
    const auto run = [&](std::vector<std::string> arguments, bool withSegments) {
      const std::vector<std::string> common = {"--frames", std::to_string(c.Frames), "--digest-every", "10",
                                               "--digest-parts", "--objects"};
      arguments.insert(arguments.begin(), common.begin(), common.end());
      if (withSegments) arguments.insert(arguments.end(), c.Segments.begin(), c.Segments.end());
      const RunResult result = Run(arguments);
      EXPECT_EQ(result.ExitCode, 0) << result.Err;
      return result;
    };
    const RunResult plain = run({"--time", "5"}, true);
    const RunResult saving = run({"--time", "5", "--save-at", std::to_string(c.SaveAt), saved}, true);
    EXPECT_EQ(saving.Out, plain.Out);
    ASSERT_TRUE(fs::is_regular_file(saved));
    const RunResult loaded = run({saved}, false);
    const auto expected = PartsFrom(plain.Out, c.SaveAt);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>((c.Frames - c.SaveAt) / 10 + 1) * 10);
    EXPECT_EQ(PartsFrom(loaded.Out, c.SaveAt), expected);
    // The objects themselves, as the round lists them at its end.
    EXPECT_EQ(ObjectLines(loaded.Out), ObjectLines(plain.Out));
    EXPECT_GE(ObjectLines(plain.Out).size(), c.Objects);
  }
}

// Sound, music, colour animation, and console or full-screen play are this machine's own choice:
// the simulation must come out the same.
TEST_F(HeadlessRun, LocalSettingsDoNotChangeTheSimulation) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const fs::path settings = Folder / "Local.reg";
  const auto digests = [&](const std::string& values, bool fullscreen) {
    WriteFile(settings, values);
    std::vector<std::string> arguments = {"--frames", "2000", "--digest-every", "250", "--time", "9",
                                          "--config", settings.string()};
    if (fullscreen) arguments.push_back("--fullscreen");
    arguments.insert(arguments.end(), {(fs::path(VEXIL_GAME_DIR) / "GoldRush.q7s").string(), ShippedPlayer()});
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    return result.Digests();
  };
  const auto plain = digests("", false);
  ASSERT_EQ(plain.size(), 8u);
  const std::string off =
      "[Software\\Hobblequarters\\Vexil 4\\Sound]\n\"RXSound\"=dword:00000000\n\"RXMusic\"=dword:00000000\n"
      "\"RXSoundLoops\"=dword:00000000\n"
      "[Software\\Hobblequarters\\Vexil 4\\Graphics]\n\"ColorAnimation\"=dword:00000000\n";
  EXPECT_EQ(digests(off, true), plain);
  EXPECT_EQ(digests(off, false), plain);
  EXPECT_EQ(digests("", true), plain);
}

}  // namespace
}  // namespace roundtest
