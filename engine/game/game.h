// game.h -- Q7Game, the one object that owns a running round: its file names, its frame counters
// and its end state, and (as they arrive) every subsystem of the round.
#pragma once

#include <string>
#include <string_view>

#include "common/definition/def_list.h"
#include "common/scenario/scenario_core.h"

inline constexpr int EngineVersionMajor = 4;
inline constexpr int EngineVersionMinor = 5;
inline constexpr int EngineVersionPatch = 0;

class Q7Game {
 public:
  // The round's scenario settings and definitions.
  Q7ScenarioCore Scenario;
  Q7DefList Definitions;

  // Round files.
  std::string ScenarioFilename;
  std::string Title = "Working Title";
  std::string PlayerFilenames;
  std::string DeferredPlayerFilenames;
  std::string DefinitionFilenames;

  int StartupPlayerCount = 0;
  int FPS = 0;
  int FrameThisSecond = 0;
  int Halt = 0;
  int GameOver = 0;
  int Evaluated = 0;
  int Lobby = 0;
  int FrameCounter = 0;
  int Tick2 = 0, Tick3 = 0, Tick5 = 0, Tick10 = 0, Tick35 = 0, Tick255 = 0, Tick500 = 0, Tick1000 = 0;
  int Time = 0;
  int ControlTick = 0;
  int ControlRate = -1;
  int DrawTick = 0;
  int FrameSkip = 1;
  int SyncTick = 0;
  int SyncRate = -1;
  int RandomSeed = 0;

  // Set by the frame clock, cleared by the frame that uses it.
  unsigned char TimerTick = 0;
  // Set by the one-second tick, used by the counters.
  unsigned char SecondTick = 0;

  void Default();
  // Loads a round from a command line; false (with the reason logged) when it cannot start.
  bool Init(std::string_view commandLine);
  // Runs at most one frame; returns GameOver.
  int Execute();
  void Clear();
  // A full-screen key the window does not take itself.
  void KeyDown(int virtualKey);

  bool RoundLoaded() const { return Loaded; }
  bool InitAttempted() const { return Attempted; }

 private:
  bool InitGame();
  bool OpenScenario();
  void AdvanceCounters();

  bool Attempted = false;  // Init was called since the last Clear
  bool Loaded = false;     // and succeeded
};

// The running round of this process.
extern Q7Game Game;
