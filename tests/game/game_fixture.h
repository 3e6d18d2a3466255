// game_fixture.h -- the running round of the test process on a host the test controls: full
// screen or console, a fixed time of day, and a record of the message boxes it was asked to show.
// Settings, player files and saved rounds go to the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "engine/game/game.h"
#include "tests/game/round_fixture.h"
#include "tests/support/temp_folder.h"

const lang::LanguageTable* EngineLanguageTable();

namespace roundtest {

class TestHost : public ProgramHooks {
 public:
  bool FullscreenMode = false;
  std::int64_t Seconds = 1234567;
  std::vector<std::string> Messages;
  int Draws = 0;
  std::vector<std::string> Sounds;
  std::vector<std::pair<int, int>> Controls;  // (frame, code) of every control a player executed

  bool Fullscreen() const override { return FullscreenMode; }
  std::int64_t TimeOfDay() const override { return Seconds; }
  void ShowMessage(std::string_view text) override { Messages.emplace_back(text); }
  void DrawFrame() override { ++Draws; }
  void SoundEffect(std::string_view name, int) override { Sounds.emplace_back(name); }
  void TracePlayerControl(int frame, int, int control) override { Controls.emplace_back(frame, control); }

  void Reset() {
    FullscreenMode = false;
    Seconds = 1234567;
    Messages.clear();
    Draws = 0;
    Sounds.clear();
    Controls.clear();
  }
};

// The host outlives every test of the process, as the round that points at it does.
inline TestHost& Host() {
  static TestHost host;
  return host;
}

// Whether the texts appear in the log in this order.
inline bool LoggedInOrder(const std::vector<std::string>& texts) {
  const std::string& log = LogBufferText();
  std::size_t at = 0;
  for (const std::string& text : texts) {
    at = log.find(text, at);
    if (at == std::string::npos) return false;
    at += text.size();
  }
  return true;
}

class RoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lang::SetLanguageTable(EngineLanguageTable());
    lang::SetLanguageOffset(false);
    SetSettingsFilePath(Temp / "Vexil 4.reg");
    Config.ResetSection();
    SetConfigString(Config.ExePath, "");
    SetConfigString(Config.General.PlayerPath, PlayerFolder().string() + "/");
    SetConfigString(Config.General.RoundPath, Temp.Path().string() + "/");
    fs::create_directories(PlayerFolder());
    Host().Reset();
    Game.Hooks = &Host();
    Game.Default();
    ClearLog();
  }

  void TearDown() override {
    Game.Clear();
    Game.Default();
    ClearLog();
  }

  fs::path PlayerFolder() const { return Temp.Path() / "players"; }

  // A command line of quoted segments.
  static std::string Line(std::initializer_list<std::string> segments) {
    std::string line;
    for (const std::string& segment : segments) line += (line.empty() ? "\"" : " \"") + segment + "\"";
    return line;
  }

  // A scenario "NAME.q7s" in the test's folder.
  std::string Scenario(const std::string& name, std::string_view scenarioText,
                       const std::map<std::string, std::string>& entries = {}, bool withDefinition = true) const {
    const fs::path path = Temp.Path() / (name + ".q7s");
    MakeScenario(path, scenarioText, entries, withDefinition);
    return path.string();
  }

  std::string Player(const std::string& file, std::string_view name) const {
    const fs::path path = Temp.Path() / (file + ".q7p");
    MakePlayer(path, name);
    return path.string();
  }

  // Starts a round of a new scenario with one player file per name; false when Init fails.
  bool StartRound(const std::string& name, std::string_view scenarioText, const std::vector<std::string>& players,
                  const std::map<std::string, std::string>& entries = {}) {
    std::string line = "\"" + Scenario(name, scenarioText, entries) + "\"";
    for (const std::string& player : players) line += " \"" + Player(player, player) + "\"";
    return Game.Init(line);
  }

  // Runs frames as the frame clock would, one tick each.
  static void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
      Game.TimerTick = 1;
      Game.Execute();
    }
  }

  static bool Logged(const std::string& text) { return LogBufferText().find(text) != std::string::npos; }

  TempFolder Temp;
};

}  // namespace roundtest
