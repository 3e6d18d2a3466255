// headless_fixture.h -- vexil-headless run for real as a child process: each test gets a program
// folder of its own (the runner works from its program folder), private settings and temporary
// folders, and the run's standard output and error in files.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/round_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace roundtest {

struct RunResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;

  // The "digest FRAME HEX" lines in order.
  std::vector<std::string> Digests() const {
    std::vector<std::string> lines;
    std::istringstream stream(Out);
    for (std::string line; std::getline(stream, line);)
      if (line.rfind("digest ", 0) == 0) lines.push_back(line);
    return lines;
  }
  // The log lines on standard error in order.
  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream stream(Err);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }
};

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"game", "config", "tmp", "out"}) fs::create_directory(Folder / folder);
    Program = (Folder / "game" / "vexil-headless").string();
    fs::copy_file(fs::path(VEXIL_GAME_DIR) / "vexil-headless", Program);
    Environment = {{"XDG_CONFIG_HOME", (Folder / "config").string()},
                   {"TMPDIR", (Folder / "tmp").string()},
                   {"HOME", Folder.string()}};
  }

  // Runs the program with its standard output and error in files of the test's folder, started in
  // `workingFolder` (the test's own when empty).
  RunResult Run(const std::vector<std::string>& arguments, const fs::path& workingFolder = {}) {
    const fs::path out = Folder / "out" / ("run" + std::to_string(Runs) + ".out");
    const fs::path err = Folder / "out" / ("run" + std::to_string(Runs) + ".err");
    ++Runs;
    std::map<std::string, std::string> environment = Environment;
    environment["VEXIL_TEST_OUT"] = out.string();
    environment["VEXIL_TEST_ERR"] = err.string();
    std::vector<std::string> shellArguments = {"-c", "exec \"$0\" \"$@\" >\"$VEXIL_TEST_OUT\" 2>\"$VEXIL_TEST_ERR\"",
                                               Program};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    ChildProcess child("/bin/sh", shellArguments, environment, workingFolder.string());
    RunResult result;
    result.ExitCode = child.Wait(std::chrono::seconds(120));
    result.Out = ReadFile(out);
    result.Err = ReadFile(err);
    return result;
  }

  // The shipped content beside the private copy of the program, as the program looks for it
  // there; false when the content build has not run.
  bool UseShippedContent() {
    const fs::path content = VEXIL_GAME_DIR;
    for (const char* item : {"GoldRush.q7s", "Anna.q7p", "Objects.q7d", "Material.q7g"})
      if (!fs::exists(content / item)) return false;
    for (const auto& entry : fs::directory_iterator(content)) {
      const std::string name = entry.path().filename().string();
      if (name == "vexil-headless" || name == "Vexil.q7x" || name.find(".log") != std::string::npos) continue;
      fs::create_symlink(entry.path(), Folder / "game" / name);
    }
    return true;
  }

  TempFolder Temp;
  fs::path Folder = Temp.Path();
  std::string Program;
  std::map<std::string, std::string> Environment;
  int Runs = 0;
};

}  // namespace roundtest
