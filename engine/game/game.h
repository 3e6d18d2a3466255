// game.h -- Q7Game, the one object that owns a running round: every subsystem of the round, its
// file names, its frame counters and its end state. It loads a round in a fixed order, runs its
// frames, ends, evaluates, clears and saves it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/random.h"
#include "common/core/version_number.h"
#include "common/definition/def_list.h"
#include "common/player/rank_table.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/message_list.h"
#include "engine/game/program_hooks.h"
#include "engine/game/recording.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/landscape/mass_mover.h"
#include "engine/landscape/material_map.h"
#include "engine/landscape/texture_map.h"
#include "engine/landscape/weather.h"
#include "engine/network/network.h"
#include "engine/objects/object_list.h"
#include "engine/players/control.h"
#include "engine/players/gamepad.h"
#include "engine/players/player_list.h"
#include "engine/players/sync_check.h"
#include "engine/script/script_engine.h"

class Q7Group;

inline constexpr int EngineVersionMajor = 4;
inline constexpr int EngineVersionMinor = 5;
inline constexpr int EngineVersionPatch = 0;
inline constexpr long long EngineVersionNumber = VersionNumber(EngineVersionMajor, EngineVersionMinor, EngineVersionPatch);

class Q7Game : public Q7FrameCounters, public RoundEnding {
 public:
  Q7Game();
  ~Q7Game();
  Q7Game(const Q7Game&) = delete;
  Q7Game& operator=(const Q7Game&) = delete;

  // The program around the round; never null (the null hooks by default).
  ProgramHooks* Hooks;

  // The synchronised generator: every draw of the round's simulation comes from it.
  Q7Random Generator;
  // What the subsystems are handed of each other; built before them, from the members below.
  Q7RoundParts Parts;
  // The subsystems of the round.
  Q7ScenarioCore Scenario;
  Q7DefList Definitions;
  Q7MaterialMap Materials;
  Q7TextureMap Textures;
  Q7Landscape Landscape;
  Q7PXSSystem PXS;
  Q7MassMoverSet MassMovers;
  Q7Weather Weather;
  Q7ObjectList Objects;
  Q7PlayerList Players;
  Q7Control Control;
  // The texts shown in the viewports; they only display.
  Q7MessageList Messages;
  // Records the round from now on (seed, command line, each control frame's queue); the end is
  // written by FinishRecording or, failing that, when the round is cleared. False when the file
  // cannot be written.
  bool StartRecording(const std::string& path);
  bool FinishRecording(int frame, std::string_view digest);
  std::unique_ptr<Q7Recorder> Recorder;
  // Called on every control frame with the queue about to be executed (after the exchange): a
  // recording keeps it, a replay replaces it.
  std::function<void(int frame, std::vector<Q7ControlItem>& queue)> OnControlFrame;
  // The host's stored synchronisation record and the clients reported out of sync.
  Q7SyncCheck SyncChecks;
  Q7Network Network;
  Q7ScriptEngine Script;
  Q7RankTable CrewRanks;
  std::unique_ptr<Q7Group> ScenarioFile;

  // Text components of the scenario.
  std::string InfoText;
  std::string TitleText;
  std::string NamesText;
  std::string GameText;

  // Round files.
  std::string ScenarioFilename;
  std::string CommandLine;  // the round was started with (recordings keep it)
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
  int ObjectsCreatedByScript = 0;
  int Lobby = 0;
  int Time = 0;
  int ControlTick = 0;
  int ControlRate = -1;
  int DrawTick = 0;
  int FrameSkip = 1;
  int SyncTick = 0;
  int SyncRate = -1;
  int RandomSeed = 0;

  // Whether the evaluation of a round that ended is written into this machine's player files when
  // it is cleared (the headless runner leaves files alone: its runs must repeat).
  bool WritePlayerFiles = true;

  // Set by the frame clock, cleared by the frame that uses it.
  unsigned char TimerTick = 0;
  // Set by the one-second tick, used by the counters.
  unsigned char SecondTick = 0;

  // Everything back to its defaults (the host stays).
  void Default();
  // Loads a round from a command line; false (with the reason logged) when it cannot start.
  bool Init(std::string_view commandLine);
  // Runs at most one frame; returns GameOver.
  int Execute();
  // Whether a frame runs on the next Execute (a client of a network round: always).
  bool FrameDue() const;
  void Clear();
  void CheckGameOver();
  bool DoGameOver();
  // The console's input line: the text runs once in the scenario script (see Q7ScriptEngine).
  std::int32_t EvalScript(std::string_view text) { return Script.EvalScript(text); }
  bool EndRound() override { return DoGameOver(); }
  int LocalClient() const { return Network.LocalClient; }
  void Evaluate();
  // Brings every machine of a network round to the same state.
  void Synchronize();
  // A full-screen key the window does not take itself.
  void KeyDown(int virtualKey);
  void PlayerControl(int player, int control);
  // The player menu of a player of this machine (game_menu.cpp): opened by its key, steered by
  // the player's controls while open, its commands carried out or queued.
  void OpenPlayerMenu(Q7Player& player);
  void PlayerMenuCommand(Q7Player& player, const std::string& command);
  bool OpenNewPlayerMenu(Q7Player& player);
  // This machine's gamepad, read once per frame for the first player of this machine who uses it
  // (set by the program, not owned; none: the gamepad is not read).
  GamepadReader* Gamepad = nullptr;
  // A file dropped on a viewport: a definition to create there.
  bool DropDefinition(std::string_view filename, int x, int y);
  // An object is about to be deleted: everything of the round that refers to it lets go.
  void ObjectRemoved(Q7Object& object);

  // Writes the round's state into an open scenario group.
  bool Save(Q7Group& group, bool saveGame, bool network);
  // Saves the running round as a new scenario or savegame file beside the scenarios.
  bool QuickSave(bool saveGame);
  // Saves the running round into a copy of its scenario at a path, as one packed group file that
  // replaces what was there only once it is complete; a folder in the way is refused.
  bool SaveAs(const std::string& target, bool saveGame);
  // "Game.txt": the counters, script, weather and landscape values, the player and definition files.
  std::string WriteGameText() const;
  void CompileGameText(std::string_view text);

  bool RoundLoaded() const { return Loaded; }
  bool InitAttempted() const { return Attempted; }

 private:
  bool StartRound(std::string_view commandLine);
  bool InitGame();
  bool OpenScenario();
  bool LoadComponents();
  bool LoadDefinitions();
  bool InitPlayers();
  // Queues the codes of the gamepad's reading for its player; nothing else of the round changes.
  void PollGamepad();
  Q7Gamepad GamepadState;
  int GamepadPlayer = -1;  // the player the calibration was reset for
  bool ExtractSavegamePlayers();
  void RemoveExtractedPlayers();
  void InitScenario();
  void AdvanceCounters();
  bool GoalsMet() const;

  bool Attempted = false;  // Init was called since the last Clear
  bool Loaded = false;     // and succeeded
  // The player files the running Init brought out of a savegame: a start that fails removes them.
  std::vector<std::string> ExtractedPlayerFiles;
};

// The running round of this process.
extern Q7Game Game;

// The text of a language-coded component ("DE:Goldrausch" lines) for a language, or "".
std::string LanguageText(std::string_view component, std::string_view language);
