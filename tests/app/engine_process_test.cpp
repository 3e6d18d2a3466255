// engine_process_test.cpp -- the engine program run for real, each run in a program folder of its
// own: exit codes, the log file, the settings it saves, and reload requests over its socket.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/core/id.h"
#include "common/os/message_socket.h"
#include "common/os/registry_tree.h"
#include "tests/app/engine_run.h"
#include "tests/support/xvfb_screen.h"

namespace {

constexpr const char* GeneralKey = "Software\\Hobblequarters\\Vexil 4\\General";
// The log line of a round that started (German, the default language).
constexpr const char* RoundStarted = "Runde gestartet";

TEST_F(EngineRun, FullscreenStartWithMissingScenarioFailsWithLog) {
  ChildProcess engine(Program, {"Missing.q7s", "/fullscreen"}, Environment);
  EXPECT_EQ(engine.Wait(), 1);
  const std::string log = LogText();
  EXPECT_EQ(log.rfind("Hobblequarters Vexil Tarvo Engine\nVersion: 4.50\n", 0), 0u) << log;
  EXPECT_NE(log.find("Missing.q7s"), std::string::npos) << log;
  // The settings were saved at the end all the same.
  EXPECT_NE(Settings().Find(GeneralKey, "Language"), nullptr);
}

TEST_F(EngineRun, UnusableScreenModeFailsStart) {
  WriteSettings("[Software\\Hobblequarters\\Vexil 4\\Graphics]\n\"Resolution\"=dword:00000007\n");
  ChildProcess engine(Program, {"Missing.q7s", "/Fullscreen"}, Environment);
  EXPECT_EQ(engine.Wait(), 1);
  EXPECT_NE(LogText().find("Grafik"), std::string::npos) << LogText();
}

// The console has a window of its own size: any screen mode in the settings lets it start, and
// one it does not know is named in the log.
TEST_F(EngineRun, ConsoleStartsWithAnyScreenMode) {
  const struct {
    const char* Stored;
    bool Known;
  } cases[] = {{"00000000", true}, {"00000003", true}, {"00000004", false}, {"ffffffff", false},
               {"7fffffff", false}, {"80000000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored);
    std::filesystem::remove(Folder / "game/Vexil4.log");
    WriteSettings(std::string("[Software\\Hobblequarters\\Vexil 4\\Graphics]\n\"Resolution\"=dword:") + c.Stored + "\n");
    auto engine = StartConsole();
    ASSERT_TRUE(engine->Running()) << LogText();
    engine->Signal(SIGTERM);
    EXPECT_EQ(engine->Wait(), 2);
    const std::string log = LogText();
    EXPECT_EQ(log.find("Grafikausgabe"), std::string::npos) << log;
    EXPECT_EQ(log.find("Screen mode") == std::string::npos, c.Known) << log;
  }
}

TEST_F(EngineRun, IdleConsoleRunsUntilClosedAndSavesDefaults) {
  auto engine = StartConsole();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(engine->Running());
  engine->Signal(SIGTERM);
  EXPECT_EQ(engine->Wait(), 2);

  const os::RegistryTree settings = Settings();
  struct Expected {
    const char* Section;
    const char* Name;
    const char* Text;  // nullptr: an integer
    std::uint32_t Number;
  };
  const Expected values[] = {
      {"General", "Language", "DE", 0},       {"General", "RXFontSize", nullptr, 10},
      {"Graphics", "SmokeLevel", nullptr, 200}, {"Sound", "RXSound", nullptr, 1},
      {"Network", "LocalName", "Unknown", 0}, {"Network", "MasterKeepPeriod", nullptr, 120},
      {"Controls", "Kbd3Key12", nullptr, 186}, {"Gamepad", "Button12", nullptr, 0xFFFFFFFF},
      {"Explorer", "EditorZip", "WinZip32.exe", 0},
  };
  for (const Expected& value : values) {
    const os::RegistryValue* found =
        settings.Find(std::string("Software\\Hobblequarters\\Vexil 4\\") + value.Section, value.Name);
    ASSERT_NE(found, nullptr) << value.Name;
    if (value.Text)
      EXPECT_EQ(found->Text, value.Text) << value.Name;
    else
      EXPECT_EQ(found->Number, value.Number) << value.Name;
  }
  // Empty texts are never stored.
  EXPECT_EQ(settings.Find(GeneralKey, "PlayerPath"), nullptr);
  EXPECT_EQ(settings.Find("Software\\Hobblequarters\\Vexil 4\\Network", "Comment"), nullptr);
}

TEST_F(EngineRun, ConsoleStaysIdleWhenTheRoundFails) {
  ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
  ChildProcess engine(Program, {"Missing.q7s"}, Environment);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(engine.Running());
  engine.Signal(SIGTERM);
  EXPECT_EQ(engine.Wait(), 2);
  EXPECT_NE(LogText().find("Missing.q7s"), std::string::npos) << LogText();
}

// The demo round starts in both modes with the shipped content beside the program.
TEST_F(EngineRun, DemoRoundStartsInBothModes) {
  ASSERT_NO_FATAL_FAILURE(LinkShippedContent());
  ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
  for (const bool fullscreen : {true, false}) {
    std::vector<std::string> arguments = {"GoldRush.q7s", "Anna.q7p"};
    if (fullscreen) arguments.push_back("/Fullscreen");
    ChildProcess engine(Program, arguments, Environment);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(engine.Running()) << LogText();
    engine.Signal(SIGTERM);
    EXPECT_EQ(engine.Wait(), 2);
    const std::string log = LogText();
    EXPECT_NE(log.find("GoldRush.q7s"), std::string::npos) << log;
    EXPECT_NE(log.find(RoundStarted), std::string::npos) << log;
  }
}

// With VEXIL_RECORD the engine records the round it plays; the headless runner replays the
// recording to the digest its end holds.
TEST_F(EngineRun, RecordedRoundOfTheEngineReplaysHeadless) {
  ASSERT_NO_FATAL_FAILURE(LinkShippedContent());
  ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
  const std::string recording = (Folder / "tmp" / "engine.q7r").string();
  Environment["VEXIL_RECORD"] = recording;
  {
    ChildProcess engine(Program, {"GoldRush.q7s", "Anna.q7p", "/Fullscreen"}, Environment, Folder / "game");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(engine.Running()) << LogText();
    engine.Signal(SIGTERM);
    EXPECT_EQ(engine.Wait(), 2);
  }
  ReplayToItsEnd(recording);
}

// A real window under Xvfb: two crews in one full-screen window, steered with xdotool from the first
// keyboard set ("c" right, "x" down, "d" dig) and the fourth (the arrows). The recording replays
// headless to its final digest, and every control it recorded runs as an "exec" line of the frame
// it was recorded in.
TEST_F(EngineRun, TwoCrewsSteeredFromTwoKeyboardSetsReplayHeadless) {
  if (!XvfbScreen::Available()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  ASSERT_NO_FATAL_FAILURE(LinkShippedContent());
  ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
  const std::string recording = (Folder / "tmp" / "keys.q7r").string();
  {
    XvfbScreen screen("1024x768", Folder);
    ASSERT_TRUE(screen.Running());

    // Cara plays with the fourth keyboard set.
    std::filesystem::create_directories(Folder / "game/Cara.q7p");
    std::ofstream(Folder / "game/Cara.q7p/Player.txt") << "[Player]\r\nName=Cara\r\n\r\n[Preferences]\r\nColor=2\r\n"
                                                          "Control=3\r\nPosition=3\r\n";
    Environment["VEXIL_RECORD"] = recording;
    Environment["QT_QPA_PLATFORM"] = "xcb";
    Environment["DISPLAY"] = screen.Display();
    ChildProcess engine(Program, {"GoldRush.q7s", "Anna.q7p", "Cara.q7p", "/Fullscreen"}, Environment, Folder / "game");
    // Keys once the round runs (its recording has begun) and its window has the focus.
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(recording) && engine.Running() && std::chrono::steady_clock::now() < started)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(engine.Running()) << LogText();
    for (const char* key : {"c", "x", "Left", "d", "Right", "Down", "c"}) {
      EXPECT_TRUE(screen.Key(key)) << key;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine.Signal(SIGTERM);
    EXPECT_EQ(engine.Wait(), 2);
  }

  const std::string trace = ReplayToItsEnd(recording);
  // Each recorded control (an item of type 22) runs in its frame, for both players.
  std::istringstream lines(trace);
  std::vector<int> itemFrames;
  std::set<int> execFrames, players;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string tag;
    int at = 0, first = 0, second = 0;
    fields >> tag >> at >> first >> second;
    if (tag == "item" && first == 22) itemFrames.push_back(at);
    if (tag == "exec") {
      execFrames.insert(at);
      players.insert(first);
    }
  }
  EXPECT_EQ(itemFrames.size(), 7u) << trace;
  for (const int at : itemFrames) EXPECT_TRUE(execFrames.count(at)) << at << "\n" << trace;
  EXPECT_EQ(players, (std::set<int>{0, 1})) << trace;
}

// The engine works from its program folder, but the paths it is given are the caller's: a round
// found from the folder it was started in is taken from there, and a player the caller's folder
// does not hold is still the shipped one.
TEST_F(EngineRun, RoundFromTheCallersFolderStarts) {
  ASSERT_NO_FATAL_FAILURE(LinkShippedContent());
  const std::filesystem::path caller = Folder / "caller";
  std::filesystem::create_directories(caller / "rounds");
  std::filesystem::create_symlink(std::filesystem::path(VEXIL_GAME_DIR) / "GoldRush.q7s", caller / "rounds" / "Mine.q7s");
  ChildProcess engine(Program, {"rounds/Mine.q7s", "Anna.q7p", "/Fullscreen"}, Environment, caller);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(engine.Running()) << LogText();
  engine.Signal(SIGTERM);
  EXPECT_EQ(engine.Wait(), 2);
  const std::string log = LogText();
  EXPECT_NE(log.find((caller / "rounds" / "Mine.q7s").string()), std::string::npos) << log;
  EXPECT_NE(log.find(RoundStarted), std::string::npos) << log;
}

TEST_F(EngineRun, SoundFailureSwitchesSoundOffForGood) {
  Environment["SDL_AUDIODRIVER"] = "no-such-driver";
  ChildProcess engine(Program, {"Missing.q7s", "/Fullscreen"}, Environment);
  EXPECT_EQ(engine.Wait(), 1);
  const os::RegistryValue* sound = Settings().Find("Software\\Hobblequarters\\Vexil 4\\Sound", "RXSound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->Type, os::RegistryValue::Kind::Dword);
  EXPECT_EQ(sound->Number, 0u);
}

TEST_F(EngineRun, LowerCaseUsSelectsEnglish) {
  WriteSettings(std::string("[") + GeneralKey + "]\n\"Language\"=\"us\"\n");
  ChildProcess engine(Program, {"Missing.q7s", "/Fullscreen"}, Environment);
  EXPECT_EQ(engine.Wait(), 1);
  EXPECT_NE(LogText().find("Opening scenario Missing.q7s"), std::string::npos) << LogText();
}

TEST_F(EngineRun, ConsoleTakesReloadRequestsOverItsSocket) {
  auto engine = StartConsole();
  ASSERT_TRUE(engine->Running());
  std::string error;
  EXPECT_TRUE(os::SendSocketMessage("Vexil Tarvo Engine", {8, 0, IdFromText("VXIL")}, 5000, error)) << error;
  // Only reload requests are taken from outside the process.
  EXPECT_FALSE(os::SendSocketMessage("Vexil Tarvo Engine", {11, 0, 0}, 5000, error));
  engine->Signal(SIGTERM);
  EXPECT_EQ(engine->Wait(), 2);
  EXPECT_NE(LogText().find("Reloading VXIL"), std::string::npos) << LogText();
  EXPECT_FALSE(std::filesystem::exists(Folder / "run/Vexil Tarvo Engine.sock"));
}

}  // namespace

// Music into SDL's disk driver at its real-time pace, effects off: the demo round's first song
// sounds within two seconds, from memory: nothing appears in the temporary folder while it plays.
TEST_F(EngineRun, DemoRoundMusicPlaysFromMemory) {
  ASSERT_NO_FATAL_FAILURE(LinkShippedContent());
  ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
  WriteSettings("[Software\\Hobblequarters\\Vexil 4\\Sound]\n\"RXSound\"=dword:00000000\n\"RXMusic\"=dword:00000001\n");
  const std::filesystem::path output = Folder / "audio.raw";
  Environment["SDL_AUDIODRIVER"] = "disk";
  Environment["SDL_DISKAUDIOFILE"] = output;
  const auto filesIn = [](const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (!entry.is_directory()) files.push_back(entry.path().string());
    return files;
  };
  {
    ChildProcess engine(Program, {"GoldRush.q7s", "Anna.q7p", "/Fullscreen"}, Environment, Folder / "game");
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      ASSERT_TRUE(engine.Running()) << LogText();
      EXPECT_EQ(filesIn(Folder / "tmp"), std::vector<std::string>{});
    }
    engine.Signal(SIGTERM);
    EXPECT_EQ(engine.Wait(), 2);
  }
  const std::string log = LogText();
  EXPECT_NE(log.find("Music: sound font "), std::string::npos) << log;
  EXPECT_EQ(log.find("Music: no"), std::string::npos) << log;
  // 44.1 kHz, 16-bit stereo, as the engine opens the device.
  const std::string samples = ReadFile(output);
  constexpr std::size_t TwoSeconds = 2 * 44100 * 2 * 2;
  ASSERT_GT(samples.size(), TwoSeconds);
  EXPECT_NE(samples.find_first_not_of('\0'), std::string::npos);
  EXPECT_LT(samples.find_first_not_of('\0'), TwoSeconds);
}
