// game.cpp -- round initialisation in its fixed load order, the frame, the end of a round and
// clearing.
#include "engine/game/game.h"

#include "common/config/config.h"
#include "common/core/random.h"
#include "common/core/version_number.h"
#include "common/definition/definition.h"
#include "common/group/group.h"
#include "common/lang/language.h"
#include "common/lang/language_code.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "engine/game/command_line.h"
#include "engine/game/digest.h"
#include "engine/game/game_control.h"
#include "engine/game/game_text.h"
#include "engine/landscape/initial_placement.h"
#include "engine/players/control_codes.h"

Q7Game Game;

namespace {

// Gives Hooks a target from construction onwards, before any program installs its own hooks.
NullProgramHooks DefaultHooks;

// Virtual-key codes of the round's own keys.
constexpr int KeyF3 = 114, KeyF4 = 115, KeyF11 = 122, KeyF12 = 123;
// Passed to CrewRanks.Init together with the rank text.
constexpr int RankExperienceFactor = 1000;

}  // namespace

std::string LanguageText(std::string_view component, std::string_view language) {
  return lang::TextForLanguage(component, language);
}

// Parts bundles references to the generator, the game, the hooks and the subsystems. Landscape
// through Script each receive it, and that is how the subsystems reach one another.
Q7Game::Q7Game()
    : Hooks(&DefaultHooks),
      Parts{Generator, *this,      Hooks,   Scenario, Definitions, Materials, Textures, Landscape,
            PXS,       MassMovers, Weather, Objects,  Players,     Messages,  *this},
      Landscape(Parts),
      PXS(Parts),
      MassMovers(Parts),
      Weather(Parts),
      Objects(Parts),
      Players(Parts),
      Script(Parts) {
  // Object removal is routed to ObjectRemoved. Message changes are traced through whatever Hooks
  // points to at the moment they happen.
  Objects.SetScriptCalls(&Script);
  Objects.OnRemove = [this](Q7Object& object) { ObjectRemoved(object); };
  Messages.OnChange = [this](const Q7TextMessage& message, bool shown) {
    Hooks->TraceMessage(shown, message.Target, message.Player, message.Text);
  };
}
Q7Game::~Q7Game() = default;

// Resets every subsystem, text and counter to the state before a round. Hooks is saved and
// restored, so it is kept across the reset. ControlRate and SyncRate stay -1 until StartRound sets
// them, and FrameSkip 1 draws every frame.
void Q7Game::Default() {
  ProgramHooks* const hooks = Hooks;
  Scenario.Default();
  Definitions.Clear();
  Materials.Clear();
  Textures.Clear();
  Landscape.Clear();
  PXS.Clear();
  MassMovers.Clear();
  Weather.Clear();
  Objects.Clear();
  Players.Clear();
  Control.Clear();
  Messages.Clear();
  Network.Clear();
  Script.Clear();
  CrewRanks.Clear();
  ScenarioFile.reset();
  InfoText.clear();
  TitleText.clear();
  NamesText.clear();
  GameText.clear();
  ScenarioFilename.clear();
  Title = "Working Title";
  PlayerFilenames.clear();
  DeferredPlayerFilenames.clear();
  DefinitionFilenames.clear();
  StartupPlayerCount = FPS = FrameThisSecond = Halt = GameOver = Evaluated = ObjectsCreatedByScript = Lobby = 0;
  FrameCounter = Tick2 = Tick3 = Tick5 = Tick10 = Tick35 = Tick255 = Tick500 = Tick1000 = Time = 0;
  ControlTick = DrawTick = SyncTick = RandomSeed = 0;
  ControlRate = -1;
  SyncRate = -1;
  FrameSkip = 1;
  TimerTick = SecondTick = 0;
  Attempted = Loaded = false;
  Hooks = hooks;
}

// CommandLine is kept for StartRecording. ExtractedPlayerFiles is cleared both before and after
// the round starts, so it only ever lists this attempt's extractions.
bool Q7Game::Init(std::string_view commandLine) {
  CommandLine = commandLine;
  ExtractedPlayerFiles.clear();
  const bool started = StartRound(commandLine);
  // Player files brought out of a savegame for a round that does not start are nobody's.
  if (!started) RemoveExtractedPlayers();
  ExtractedPlayerFiles.clear();
  return started;
}

bool Q7Game::StartRound(std::string_view commandLine) {
  Attempted = true;
  // In network play the seed is 0, so every machine starts its generator the same way. Otherwise
  // the seed is the time of day. Synchronize seeds the generator again with the same value.
  RandomSeed = Config.Network.Active ? 0 : static_cast<int>(Hooks->TimeOfDay());
  Generator.InitRandom(static_cast<std::uint32_t>(RandomSeed));
  SecondTick = 0;
  TimerTick = 0;
  // With ControlRate 1, control is exchanged every frame. With SyncRate 25, a sync check runs
  // every 25th control frame.
  ControlRate = 1;
  SyncRate = 25;

  if (Hooks->Fullscreen()) {
    Hooks->ShowLoaderScreen();
    if (Config.Graphics.ShowStartupMessages || Config.Network.Active) Hooks->OpenStartupMessages();
  }

  const RoundCommandLine parsed = ParseRoundCommandLine(commandLine);
  ScenarioFilename = parsed.Scenario;
  PlayerFilenames = parsed.Players;
  DefinitionFilenames = parsed.Definitions;
  if (parsed.Lobby && Config.Network.Active) Lobby = 1;
  StartupPlayerCount = parsed.PlayerCount;

  // The steps run in this order: InitGame loads the scenario, definitions, landscape and objects,
  // then the players join, then the scenario script runs. The first step that fails ends the
  // start.
  if (!InitGame()) return false;
  if (!InitPlayers()) return false;
  InitScenario();
  if (Network.Active) Synchronize();
  if (Hooks->Fullscreen()) Hooks->PrepareForPlay();

  // The closing log message differs for a network round, a savegame and a new round.
  if (Network.Active)
    LogFormatted(51417);
  else if (Scenario.Head.SaveGame)
    LogFormatted(51456);
  else
    LogFormatted(51458);
  Loaded = true;
  return true;
}

// Each failure logs its own message here, and InitGame adds a general one on top.
bool Q7Game::OpenScenario() {
  if (ScenarioFilename.empty()) {
    LogFormatted(51428);
    return false;
  }
  LogFormatted(51422, {ScenarioFilename});
  ScenarioFile = std::make_unique<Q7Group>();
  if (!ScenarioFile->Open(ScenarioFilename)) {
    LogFormatted(51411);
    return false;
  }
  if (!Scenario.Load(*ScenarioFile)) {
    LogFormatted(51410);
    return false;
  }
  // The three-part version is compared as a single number. A scenario newer than the engine is
  // refused, and a network reference must match the engine exactly.
  const long long version = VersionNumber(Scenario.Head.Version[0], Scenario.Head.Version[1], Scenario.Head.Version[2]);
  if (version > EngineVersionNumber) {
    LogFormatted(51440, {Scenario.Head.Version[0], Scenario.Head.Version[1], Scenario.Head.Version[2]});
    return false;
  }
  if (Scenario.Head.NetworkReference && version != EngineVersionNumber) {
    LogFormatted(51430, {Scenario.Head.Version[0], Scenario.Head.Version[1], Scenario.Head.Version[2]});
    return false;
  }
  // The title is the configured language's text from Title.txt. If there is no such entry or no
  // text for that language, the scenario head's title is used.
  if (ScenarioFile->FindEntry("Title.txt")) ScenarioFile->LoadEntryString("Title.txt", TitleText);
  const std::string localTitle = LanguageText(TitleText, Config.General.Language);
  Title = localTitle.empty() ? std::string(Scenario.Head.Title) : localTitle;
  return true;
}

bool Q7Game::LoadComponents() {
  // Components that are missing stay empty; one that cannot be read fails the round.
  for (const auto& [name, text] : {std::pair<const char*, std::string*>{"Info.txt", &InfoText},
                                   {"Names.txt", &NamesText},
                                   {"Game.txt", &GameText}})
    if (ScenarioFile->FindEntry(name) && !ScenarioFile->LoadEntryString(name, *text)) return false;
  std::string script;
  // Only an unreadable script entry fails the load. Any other result loads whatever `script`
  // holds.
  const EntryLoad loaded = LoadFirstEntry(*ScenarioFile, ScriptEntryPatterns, Config.General.Language, script);
  if (loaded == EntryLoad::Unreadable) return false;
  Script.Load(script);
  return true;
}

// A scenario that is a network game or a network reference ends the start here, and so does active
// network play, each with its own message. Only after those checks are components, graphics,
// sound, definitions, materials and the landscape loaded, in that order.
bool Q7Game::InitGame() {
  if (Config.Network.Active) StartupPlayerCount = 4;
  if (!OpenScenario()) {
    LogFormatted(51408);
    return false;
  }
  if (Scenario.Head.NetworkGame) {
    LogFormatted(51121);
    return false;
  }
  if (Scenario.Head.NetworkReference) {
    ScenarioFile->Close();
    if (!Config.Network.Active) {
      LogFormatted(51127);
      return false;
    }
    // Joining a host comes with network play.
    LogFormatted(51124);
    return false;
  }
  if (Config.Network.Active) {
    // Hosting comes with network play.
    LogFormatted(51123);
    return false;
  }
  if (!LoadComponents()) {
    LogFormatted(51408);
    return false;
  }
  LogFormatted(51413);
  if (!Hooks->LoadGraphicsResources()) {
    LogFormatted(51408);
    return false;
  }
  if (Config.Sound.RXSound && !Hooks->StartSound()) {
    LogFormatted(51441);
    return false;
  }
  if (Config.Sound.RXMusic && !Hooks->StartMusic()) LogFormatted(51436);

  CrewRanks.Init("Software\\Hobblequarters\\Vexil 4\\VexilRanks", lang::LoadResStr(50700), RankExperienceFactor);

  if (!LoadDefinitions()) return false;
  if (!Hooks->InitGraphicsSystem()) {
    LogFormatted(50605);
    return false;
  }
  if (!LoadRoundMaterials(*ScenarioFile, Materials, Textures)) return false;
  LogFormatted(51421);

  // The landscape is initialised for at least one player, even when none are starting.
  if (!Landscape.Init(Scenario, *ScenarioFile, std::max(StartupPlayerCount, 1))) {
    LogFormatted(50602);
    return false;
  }
  // The landscape stays locked while scenario initialisation, PXS, mass movers and initial
  // placement change it, the same pairing that Execute uses.
  Landscape.Lock();
  Landscape.ScenarioInit(Scenario);
  // PXS and mass movers are loaded only when their entry exists. An entry that exists but cannot
  // be loaded fails the round.
  if (ScenarioFile->FindEntry("PXS.q7b") && !PXS.Load(*ScenarioFile)) {
    LogFormatted(50609);
    return false;
  }
  if (ScenarioFile->FindEntry("MassMover.q7b") && !MassMovers.Load(*ScenarioFile)) {
    LogFormatted(50604);
    return false;
  }
  if (!Scenario.Head.NoInitialize) {
    LogFormatted(51406);
    PlaceInitialObjects(Parts, Scenario);
  }
  Landscape.Unlock();
  Weather.Init(Scenario);
  // The objects first: the saved globals name objects by the numbers they were saved with.
  if (const int loaded = Objects.Load(*ScenarioFile); loaded > 0) LogFormatted(51446, {loaded});
  CompileGameText(GameText);
  return true;
}

// The list starts from the command line's definitions. A definition list in the scenario replaces
// it, even when that list is empty (message 51425), and a non-empty list saved in a savegame
// replaces it again. Loading then runs over the list, then the folders along the scenario path,
// then the scenario group itself.
bool Q7Game::LoadDefinitions() {
  LogFormatted(51414);
  std::string list = DefinitionFilenames;
  std::string scenarioList;
  if (Scenario.GetDefinitionList(scenarioList)) {
    list = scenarioList;
    LogFormatted(list.empty() ? 51425 : 51457);
  }
  if (Scenario.Head.SaveGame) {
    // A savegame loads what the round was started with.
    const std::string saved = SavedDefinitionFiles(GameText);
    if (!saved.empty()) list = saved;
  }
  DefinitionFilenames = list;

  DefinitionLoadOptions options;
  options.Flags = EngineLoadFlags;
  options.Language = Config.General.Language;
  options.Sounds = Hooks->DefinitionSounds();
  options.Overloading = Overload::Allow;
  Definitions.LoadPath(list, options);
  Definitions.LoadFolders(ScenarioFilename, options, DefinitionFilenames);
  Definitions.LoadGroup(*ScenarioFile, options, true);
  // No definitions at all fails the round. Definitions newer than the engine are removed, and
  // their number is logged.
  if (Definitions.Count() == 0) {
    LogFormatted(51429);
    return false;
  }
  if (const int removed = Definitions.RemoveNewer(EngineVersionMajor, EngineVersionMinor, EngineVersionPatch); removed > 0)
    LogFormatted(51403, {removed});
  return true;
}

// Savegame players are extracted first. Each command-line player joins at once, and any single
// failure fails the round. Deferred players go through the control queue instead, and a failure
// there is only logged.
bool Q7Game::InitPlayers() {
  if (Scenario.Head.SaveGame && !ExtractSavegamePlayers()) return false;
  // Without network play the players of the command line are this machine's ("Local").
  Players.Attach(&Script, &CrewRanks, &NamesText, Network.Active ? LocalClient() : -1);
  const int client = Network.Active ? LocalClient() : -1;
  const std::string clientName = Network.Active ? std::string(Config.Network.LocalName) : std::string("Local");
  for (const std::string_view file : SplitSemicolonList(PlayerFilenames)) {
    if (!Players.Join(file, client, clientName)) {
      Log("Cannot join player " + std::string(file));
      return false;
    }
  }
  for (const std::string_view file : SplitSemicolonList(DeferredPlayerFilenames))
    if (!Control.JoinPlayer(std::string(file), LocalClient(), Config.Network.LocalName))
      Log("Cannot read player file " + std::string(file));

  // These checks run only without network play, or on the host outside the lobby. Zero players
  // fails only in fullscreen. Too many or too few players fails in fullscreen but only shows a
  // message otherwise. For example, Mode 1 with a single player asks for 2.
  if (!Network.Active || (Network.IsHost() && !Lobby)) {
    const int players = Players.Count();
    if (players == 0 && Hooks->Fullscreen()) {
      LogFormatted(50115);
      return false;
    }
    if (players > Scenario.Head.MaxPlayer) {
      const std::string text = lang::FormatResStr(51463, {Scenario.Head.MaxPlayer});
      if (Hooks->Fullscreen()) {
        Log(text);
        return false;
      }
      Hooks->ShowMessage(text);
    }
    if (players > 0 && players < Scenario.Game.Mode + 1) {
      const std::string text = lang::FormatResStr(51461, {Scenario.Game.Mode + 1});
      if (Hooks->Fullscreen()) {
        Log(text);
        return false;
      }
      Hooks->ShowMessage(text);
    }
  }
  return true;
}

// ~Initialize runs only for new rounds, and if it created any objects that is recorded. Savegames
// restore player sections and their objects instead. A windowed round outside the lobby that has
// no players starts halted.
void Q7Game::InitScenario() {
  const int objectsBefore = Objects.Count();
  if (!Scenario.Head.SaveGame) Script.CallScenario("~Initialize");
  if (Objects.Count() != objectsBefore) ObjectsCreatedByScript = 1;
  if (Scenario.Head.SaveGame) {
    Players.CompileSections(GameText);
    Players.RestoreObjects();
  }
  Players.InitAll(Scenario.Head.SaveGame != 0, StartupPlayerCount);
  for (const Q7Player& player : Players.Players)
    if (player.Local) Hooks->CreateViewport(player.Number);
  Hooks->PlayersPlaced();
  if (!Hooks->Fullscreen() && !Lobby && Players.Count() == 0) Halt = 1;
  Hooks->UpdateConsole();
}

// A network client runs a frame on every call. Everyone else runs one only when not halted and
// TimerTick has been set.
bool Q7Game::FrameDue() const { return Network.IsClient() || (!Halt && TimerTick); }

int Q7Game::Execute() {
  if (!FrameDue()) return GameOver;
  // TimerTick is cleared so that one tick runs exactly one frame.
  TimerTick = 0;
  PollGamepad();

  // The control phase runs when ControlTick is 0, which is every frame at ControlRate 1. SyncTick
  // is incremented first and checked afterwards, so with SyncRate 25 a sync record goes out every
  // 25th control frame.
  if (ControlTick == 0) {
    Network.ExchangeControl();
    if (OnControlFrame) OnControlFrame(FrameCounter, Control.Queue);
    if (Recorder) Recorder->ControlFrame(FrameCounter, Control.Queue);
    GameControl target(*this);
    Control.Execute(target);
    if (++SyncTick >= SyncRate) SyncTick = 0;
    if (SyncTick == 0) Control.DoSyncCheck(MakeSyncRecord(*this, LocalClient()));
  }
  // The counters advance before the subsystems run, so those subsystems see this frame's Tick35
  // and Tick255.
  AdvanceCounters();

  Landscape.Lock();
  Objects.Execute(Tick35, Tick255);
  PXS.Execute();
  MassMovers.Execute();
  Weather.Execute();
  Landscape.Execute();
  Players.Execute();
  Landscape.Unlock();

  // A frame is drawn only when DrawTick is 0, which is every FrameSkip-th frame, and never in the
  // lobby.
  if (!Lobby && DrawTick == 0) Hooks->DrawFrame();
  Hooks->ServeSoundAndMusic();
  Messages.Execute(Objects);
  Script.Execute(Tick10);
  // Tick35 returns to 0 every 35 frames, and that is when the end of the round is checked.
  if (Tick35 == 0) CheckGameOver();
  return GameOver;
}

// Each tick counter counts up to one less than its period and wraps, so Tick35 runs 0 to 34 and
// back to 0. SecondTick is set from outside once per second; it increments Time and records the
// frames counted as FPS. A rate of 0 or below is treated as 1, which keeps that counter at 0.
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

// Returns true only when at least one goal exists and all of them are met. A CreateObjects goal
// needs at least its count completed. A ClearObjects goal allows at most its count remaining. A
// material goal needs a complete scan and no more than its count of pixels. With no goals at all
// the result is false.
bool Q7Game::GoalsMet() const {
  bool anyGoal = false;
  for (int i = 0; i < IdListCapacity; ++i) {
    std::int32_t count = 0;
    if (const Q7ID id = Scenario.Game.CreateObjects.GetId(i, &count); id && count > 0) {
      anyGoal = true;
      if (Objects.CountCompleted(id) < count) return false;
    }
    if (const Q7ID id = Scenario.Game.ClearObjects.GetId(i, &count); id) {
      anyGoal = true;
      if (Objects.CountRemaining(id) > count) return false;
    }
  }
  for (int i = 0; i < NameListCapacity; ++i) {
    const char* name = Scenario.Game.ClearMaterials.Names[i];
    if (!name[0]) continue;
    const int material = Materials.Get(name);
    if (material < 0) continue;  // a goal on a material the round does not have is no goal
    anyGoal = true;
    if (!Landscape.ScanComplete || Landscape.PixelCount(material) > Scenario.Game.ClearMaterials.Counts[i]) return false;
  }
  return anyGoal;
}

// The round is over when no players remain, when all remaining players are winning, when fewer
// than Mode+1 remain (for example fewer than 2 in Mode 1), or when a Mode 0 round's goals are met.
void Q7Game::CheckGameOver() {
  const int remaining = Players.CountNotEliminated();
  const bool over = remaining == 0 || Players.AllNotEliminatedWinning() || remaining < Scenario.Game.Mode + 1 ||
                    (Scenario.Game.Mode == 0 && GoalsMet());
  if (over) DoGameOver();
}

// Only the first call does anything and returns true, so ~OnGameOver runs only once per round.
bool Q7Game::DoGameOver() {
  if (GameOver) return false;
  GameOver = 1;
  LogFormatted(51412);
  Script.CallScenario("~OnGameOver");
  return true;
}

// Evaluated is set so that Clear does not evaluate a second time.
void Q7Game::Evaluate() {
  Q7RoundResult result;
  result.Title = Title;
  result.Date = Hooks->TimeOfDay();
  result.Seconds = Time;
  result.Level = Scenario.GetDifficulty(-1, &Definitions);
  result.CooperativeGoalMet = Scenario.Game.Mode == 0 && GoalsMet();
  Players.Evaluate(result);
  LogFormatted(51407);
  Evaluated = 1;
}

// The generator is reseeded with RandomSeed and the landscape scan is reset, so both start from
// the same point on every machine.
void Q7Game::Synchronize() {
  LogNet(lang::FormatText("Synchronization (Frame %i)", {FrameCounter}));
  Generator.InitRandom(static_cast<std::uint32_t>(RandomSeed));
  Landscape.ResetScan();
  MassMovers.Synchronize();
  PXS.Synchronize();
}

// The recording gets the seed and the command line. The recorder is kept only if it opens.
bool Q7Game::StartRecording(const std::string& path) {
  Recorder = std::make_unique<Q7Recorder>();
  if (Recorder->Open(path, RandomSeed, CommandLine)) return true;
  Recorder.reset();
  Log("Cannot write the recording " + path);
  return false;
}

// With no recorder there is nothing to write, which counts as success. The recorder is dropped
// whether or not the write succeeded.
bool Q7Game::FinishRecording(int frame, std::string_view digest) {
  if (!Recorder) return true;
  const bool written = Recorder->Finish(frame, digest);
  Recorder.reset();
  if (!written) Log("Cannot write the recording");
  return written;
}

// The recording is finished first, with the current frame and digest, even when no round was
// attempted. Everything else runs only after an attempt: evaluation if the game is over and not
// yet evaluated, saving player files if WritePlayerFiles is set, and the scenario file is closed
// last.
void Q7Game::Clear() {
  if (Recorder) FinishRecording(FrameCounter, DigestText(SimulationDigest(*this)));
  if (!Attempted) return;
  if (GameOver && !Evaluated) Evaluate();
  if (WritePlayerFiles) Players.SaveEvaluated();
  Players.Clear();
  // The next round's gamepad player starts from the settings' calibration and no held buttons.
  GamepadPlayer = -1;
  Scenario.Default();
  Weather.Clear();
  Objects.Clear();
  Definitions.Clear();
  Textures.Clear();
  Landscape.Clear();
  PXS.Clear();
  Materials.Clear();
  Hooks->ClearPresentation();
  Messages.Clear();
  InfoText.clear();
  TitleText.clear();
  Script.Clear();
  NamesText.clear();
  GameText.clear();
  Network.Clear();
  Control.Clear();
  if (ScenarioFile) {
    ScenarioFile->Close();
    ScenarioFile.reset();
  }
  Attempted = false;
  Loaded = false;
  LogFormatted(50107);
}

void Q7Game::KeyDown(int virtualKey) {
  switch (virtualKey) {
    case KeyF3:
    case KeyF4:
      // The control rate of a network round changes with network play.
      break;
    case KeyF11:
      QuickSave(true);
      break;
    case KeyF12:
      QuickSave(false);
      break;
    default:
      break;
  }
  // Every key of a keyboard set that equals the pressed one steers each player of this machine
  // who uses that set (a key in two sets acts for both).
  for (int set = 0; set < KeyboardSetCount; ++set)
    for (int key = 0; key < KeysPerSet; ++key) {
      if (Config.Controls.Keyboard[set][key] != virtualKey) continue;
      // Key indices count from 0, while control codes are built from index+1.
      const int code = KeyControl(key + 1);
      // Player numbers are gathered first and steered afterwards, as PollGamepad does, because
      // queuing may move the list.
      std::vector<int> players;
      for (const Q7Player& player : Players.Players)
        if (player.Local && player.Control == set) players.push_back(player.Number);
      for (const int player : players) PlayerControl(player, code);
    }
}

void Q7Game::PlayerControl(int player, int control) {
  // The player menu is this machine's alone: it opens and is steered here; everything else goes
  // through the queue so that every machine runs it in the same frame.
  Q7Player* const local = Players.Get(player);
  if (control == ComPlayerMenu) {
    if (local && local->Local) OpenPlayerMenu(*local);
    return;
  }
  // While this machine's player has its menu open, controls steer the menu and any command chosen
  // runs locally without entering the queue.
  if (local && local->Local && local->Menu.Active) {
    std::string chosen;
    local->Menu.Control(PlayerMenuCode(control), chosen);
    if (!chosen.empty()) PlayerMenuCommand(*local, chosen);
    return;
  }
  Control.AddPlayerControl(player, control);
}

// The first local player set to gamepad control uses the pad. If there is no such player, nothing
// is read.
void Q7Game::PollGamepad() {
  if (!Gamepad) return;
  const Q7Player* user = nullptr;
  for (const Q7Player& player : Players.Players)
    if (player.Local && player.Control == GamepadControl) {
      user = &player;
      break;
    }
  if (!user) return;
  // A new user starts from the settings' calibration.
  if (user->Number != GamepadPlayer) {
    GamepadState.Reset(Config.Controls);
    GamepadPlayer = user->Number;
  }
  const std::optional<GamepadReading> reading = Gamepad->Read();
  if (!reading) return;
  const int number = user->Number;  // queuing may move the list
  for (const int code : GamepadState.Poll(*reading, Config.Controls)) PlayerControl(number, code);
}

// Only .q7d files are accepted, and the position arguments are not used. The core is read just for
// its id. The file is loaded only when that id is not yet known, after which definition scripts
// are forgotten and objects follow the new definitions. If the id is still unknown afterwards, the
// drop fails.
bool Q7Game::DropDefinition(std::string_view filename, int, int) {
  if (!os::EqualNoCase(os::ExtensionOf(filename), "q7d")) return false;
  Q7Group group;
  Q7DefCore core;
  if (!group.Open(filename) || !core.Load(group)) {
    Log(lang::FormatResStr(50105, {filename}));
    return false;
  }
  group.Close();
  if (!Definitions.Find(core.id)) {
    DefinitionLoadOptions options;
    options.Language = Config.General.Language;
    options.Sounds = Hooks->DefinitionSounds();
    Definitions.LoadPath(filename, options);
    Script.ForgetDefinitionScripts();
    Objects.FollowDefinitions();
  }
  if (!Definitions.Find(core.id)) {
    Log(lang::FormatResStr(50105, {filename}));
    return false;
  }
  // The object is created at the drop point once objects exist.
  if (Halt) Hooks->Redraw();
  return true;
}

void Q7Game::ObjectRemoved(Q7Object& object) {
  // Players, commands and script values refer to objects by number: they find nothing once the
  // object is gone. What holds pointers unlinks it here as it arrives; the globals let go of it as
  // scripts expect. Its texts go first: nothing shows above an object that is no longer there.
  Messages.RemoveObject(object.Number);
  Players.ObjectRemoved(object);
  Script.ObjectRemoved(object.Number);
}
