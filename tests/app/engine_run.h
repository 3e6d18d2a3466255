// engine_run.h -- the fixture of tests that run the engine program for real, each run in a program
// folder of its own with private settings, runtime and temporary folders.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/os/registry_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

// Reads a whole file as bytes. A file that cannot be opened gives an empty string.
inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each test gets its own temporary folder. It holds a copy of the engine as game/Vexil.q7x, beside
// config, run and tmp folders that the environment points the engine at, so runs share no
// settings, sockets or temporary files.
class EngineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"game", "config", "run", "tmp"}) std::filesystem::create_directory(Folder / folder);
    ::chmod((Folder / "run").c_str(), 0700);
    Program = Folder / "game/Vexil.q7x";
    // The engine works from its own program folder, so with this copy the log game/Vexil4.log and
    // the content linked by LinkShippedContent belong to this test alone.
    std::filesystem::copy_file(VEXIL_GAME_DIR "/Vexil.q7x", Program);
    // Offscreen Qt and the dummy SDL audio driver need no display or sound device. Tests replace
    // entries before starting a process when they need real ones.
    Environment = {{"QT_QPA_PLATFORM", "offscreen"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"XDG_CONFIG_HOME", Folder / "config"},
                   {"XDG_RUNTIME_DIR", Folder / "run"},
                   {"TMPDIR", Folder / "tmp"}};
  }

  // Where the engine keeps its settings under XDG_CONFIG_HOME.
  std::string SettingsPath() const { return Folder / "config/Hobblequarters/Vexil 4.reg"; }
  std::string LogText() const { return ReadFile(Folder / "game/Vexil4.log"); }

  // Replaces the whole settings file, so it is called before the engine starts to seed the
  // settings it reads.
  void WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(Folder / "config/Hobblequarters");
    std::ofstream(SettingsPath()) << text;
  }

  os::RegistryTree Settings() const {
    os::RegistryTree tree;
    std::string error;
    // A file that does not parse fails the test but still returns the tree, which may be empty.
    EXPECT_TRUE(tree.Parse(ReadFile(SettingsPath()), error)) << error;
    return tree;
  }

  // The shipped content beside the private copy of the program, as the engine looks for it there.
  void LinkShippedContent() const {
    // Fails early with the missing item's name. As an ASSERT inside a helper it only leaves this
    // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    for (const char* item : {"GoldRush.q7s", "Anna.q7p", "Objects.q7d", "Material.q7g", "Graphics.q7g"})
      ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(VEXIL_GAME_DIR) / item)) << item;
    for (const auto& entry : std::filesystem::directory_iterator(VEXIL_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      const std::string extension = entry.path().extension().string();
      // Links every .q7 item and the names list, but not the program, which is already a real copy
      // under that name and would collide with a link.
      if ((extension.rfind(".q7", 0) == 0 && extension != ".q7x") || name == "Names.txt")
        std::filesystem::create_symlink(entry.path(), Folder / "game" / name);
    }
  }

  // The headless runner replays a recording (its final digest checked against the one the
  // recording ends with); the runner's output, with the trace.
  std::string ReplayToItsEnd(const std::string& recording) {
    const std::string bytes = ReadFile(recording);
    // The last "Frame=" starts the end of the recording.
    const std::size_t end = bytes.rfind("Frame=");
    EXPECT_NE(end, std::string::npos) << bytes.size();
    if (end == std::string::npos) return {};
    const std::string tail = bytes.substr(end);  // "Frame=N\nDigest=HEX\n"
    // "Frame=120\nDigest=…" gives the frame "120", and the digest is the 16 characters after
    // "Digest=".
    const std::string frame = tail.substr(6, tail.find('\n') - 6);
    const std::string digest = tail.substr(tail.find("Digest=") + 7, 16);
    // A recording of ten frames or fewer means the round barely ran.
    EXPECT_GT(std::stoi(frame), 10);
    std::filesystem::copy_file(VEXIL_GAME_DIR "/vexil-headless", Folder / "game/vexil-headless",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string out = (Folder / "tmp" / "replay.out").string();
    // Runs through sh so the runner's standard output goes to a file. $0, $1 and $2 are the
    // runner, the recording and the output path, passed as arguments so that spaces in paths
    // survive.
    ChildProcess replay("/bin/sh",
                        {"-c", "exec \"$0\" --digest-every 0 --trace --replay \"$1\" >\"$2\" 2>/dev/null",
                         (Folder / "game/vexil-headless").string(), recording, out},
                        Environment, Folder / "game");
    EXPECT_EQ(replay.Wait(), 0);
    const std::string trace = ReadFile(out);
    // The runner must print the recording's final frame with the same digest.
    EXPECT_NE(trace.find("digest " + frame + " " + digest), std::string::npos) << trace << tail;
    return trace;
  }

  // Starts a console engine and waits until it answers on its socket.
  std::unique_ptr<ChildProcess> StartConsole() {
    ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
    // No arguments start the console.
    auto engine = std::make_unique<ChildProcess>(Program, std::vector<std::string>{}, Environment);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Stops waiting when the socket file appears, the engine exits or 15 seconds pass, whichever
    // comes first. Callers check Running themselves.
    while (!std::filesystem::exists(Folder / "run/Vexil Tarvo Engine.sock") && engine->Running() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return engine;
  }

  TempFolder Temp;
  // Declared after Temp, so Temp already exists when Folder is initialized from it.
  std::filesystem::path Folder = Temp.Path();
  std::string Program;
  std::map<std::string, std::string> Environment;
};
