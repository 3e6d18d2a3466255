// game.cpp -- round initialisation, the frame and clearing.
#include "engine/game/game.h"

#include "common/config/config.h"
#include "common/log/log.h"
#include "common/os/files.h"
#include "engine/game/command_line.h"

Q7Game Game;

void Q7Game::Default() { *this = Q7Game(); }

bool Q7Game::Init(std::string_view commandLine) {
  Attempted = true;
  SecondTick = 0;
  TimerTick = 0;
  ControlRate = 1;
  SyncRate = 25;

  const RoundCommandLine parsed = ParseRoundCommandLine(commandLine);
  ScenarioFilename = parsed.Scenario;
  PlayerFilenames = parsed.Players;
  DefinitionFilenames = parsed.Definitions;
  if (parsed.Lobby && Config.Network.Active) Lobby = 1;
  StartupPlayerCount = parsed.PlayerCount;

  if (!InitGame()) return false;
  Loaded = true;
  return true;
}

bool Q7Game::InitGame() {
  if (Config.Network.Active) StartupPlayerCount = 4;
  if (!OpenScenario()) {
    LogFormatted(51408);
    return false;
  }
  return true;
}

bool Q7Game::OpenScenario() {
  if (ScenarioFilename.empty()) {
    LogFormatted(51428);
    return false;
  }
  LogFormatted(51422, {ScenarioFilename});
  if (!os::FileExists(ScenarioFilename)) {
    LogFormatted(51411);
    return false;
  }
  // Scenario cores are not read yet: no round can start.
  LogFormatted(51410);
  return false;
}

int Q7Game::Execute() {
  if (Halt || !TimerTick) return GameOver;
  TimerTick = 0;
  AdvanceCounters();
  return GameOver;
}

void Q7Game::AdvanceCounters() {
  const auto advance = [](int& counter, int period) {
    if (++counter >= period) counter = 0;
  };
  ++FrameCounter;
  advance(Tick2, 2);
  advance(Tick3, 3);
  advance(Tick5, 5);
  advance(Tick10, 10);
  advance(Tick35, 35);
  advance(Tick255, 255);
  advance(Tick500, 500);
  advance(Tick1000, 1000);
  ++FrameThisSecond;
  if (SecondTick) {
    SecondTick = 0;
    ++Time;
    FPS = FrameThisSecond;
    FrameThisSecond = 0;
  }
  advance(ControlTick, ControlRate > 0 ? ControlRate : 1);
  advance(DrawTick, FrameSkip > 0 ? FrameSkip : 1);
}

void Q7Game::Clear() {
  if (!Attempted) return;
  Attempted = false;
  Loaded = false;
  LogFormatted(50107);
}

void Q7Game::KeyDown(int) {}
