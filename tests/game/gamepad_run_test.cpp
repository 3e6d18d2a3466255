// gamepad_run_test.cpp -- the runner's pad lines reach the player of this machine who plays with
// the gamepad, with the settings' buttons and calibration, as the control queue's presses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

class GamepadRun : public HeadlessFixture {
 protected:
  // The "exec" lines of a run of GoldRush with the player file given, the pad lines as input.
  std::vector<std::string> Executed(const std::string& player) {
    const std::string product = "[Software\\Hobblequarters\\Vexil 4\\";
    // Calibration 0 … 600 (centre 300, directions below 200 and above 400); button 2 is Throw
    // (key 4) and Special (key 11), button 11 cannot be given.
    WriteFile(Folder / "Pad.reg", "Windows Registry Editor Version 5.00\n\n" + product +
                                      "Gamepad]\n\"MinX\"=dword:00000000\n\"MaxX\"=dword:00000258\n"
                                      "\"MinY\"=dword:00000000\n\"MaxY\"=dword:00000258\n"
                                      "\"Button4\"=dword:00000002\n\"Button11\"=dword:00000002\n"
                                      "\"Button6\"=dword:0000000b\n");
    WriteFile(Folder / "pad.txt",
              "2 pad 300 300 0\n5 pad 100 300 0\n9 pad 120 300 0\n30 pad 300 300 2\n40 pad 300 300 1026\n"
              "50 pad 300 300 0\n52 pad 300 300 2\n");
    const RunResult run = Run({"--frames", "70", "--digest-every", "0", "--trace", "--config",
                               (Folder / "Pad.reg").string(), "--input", (Folder / "pad.txt").string(),
                               (fs::path(VEXIL_GAME_DIR) / "GoldRush.q7s").string(), player});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::vector<std::string> executed;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("exec ", 0) == 0) executed.push_back(line);
    return executed;
  }
};

// Anna plays with the gamepad: the stick pushed left is one Left (its single ten frames later)
// however long it stays there; a button pressed queues the codes of both keys listening to it,
// once while held; button 11 is no button of the pad's keys.
TEST_F(GamepadRun, PadLinesSteerThePlayerOfTheGamepad) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  WriteFile(Folder / "Anna.q7p" / "Player.txt", "[Player]\r\nName=Anna\r\n[Preferences]\r\nControl=4\r\n");
  EXPECT_EQ(Executed((Folder / "Anna.q7p").string()),
            (std::vector<std::string>{"exec 5 0 1", "exec 15 0 65", "exec 30 0 5", "exec 30 0 69", "exec 30 0 7",
                                      "exec 40 0 71", "exec 52 0 5", "exec 52 0 69", "exec 52 0 7", "exec 62 0 71"}));
}

// A player with a keyboard set is not steered by the pad.
TEST_F(GamepadRun, PadLinesLeaveKeyboardPlayersAlone) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  EXPECT_EQ(Executed((fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string()), std::vector<std::string>{});
}

}  // namespace
}  // namespace roundtest
