// main.cpp -- vexil-headless: plays a round without window or sound, as fast as it can or in real
// time, and prints a digest of the simulation state so runs can be compared:
//
//   vexil-headless [--frames N] [--digest-every K] [--digest-parts] [--time T] [--realtime]
//                  [--save PATH] [--save-at FRAME PATH] [--timing] [--objects] [--players] [--fullscreen]
//                  [--extra-draw FRAME] [--config PATH] [--eval TEXT]... [--input FILE] [--trace]
//                  SEGMENT...
//
// The segments are those of the engine's command line (scenario, players, definitions). Each
// digest is a line "digest FRAME HEX" on standard output (with --digest-parts followed by one
// "NAME=HEX" per subsystem); log lines go to standard error. FRAME is the round's own frame
// counter: a savegame goes on counting where it was saved (a digest line right after loading
// shows its state), and --frames N stops at the round's frame N. --save writes a savegame after
// the last frame, --save-at after the given frame (the round goes on).
// --timing adds a line "timing FRAMES MEAN-MS WORST-MS" with the time the frames took (the
// simulation only). --objects adds, after the last frame, a line
// "object NUMBER ID X Y CON ACTION CONTAINER" for each object of the round in list order (ACTION
// "-" without action, CONTAINER 0 for none). --players adds, after them, a line
// "player NUMBER CLIENT WEALTH BASES NAME" for each player (BASES: the objects that are its home
// bases) followed by "crew NUMBER OBJECT X Y INFO" for each crew member. --fullscreen plays as the full-screen engine
// does (the simulation must not care). --eval evaluates "return(TEXT);" in the scenario script once the round has
// started (before its first frame) and prints "TEXT = VALUE"; it may be given several times. --input FILE gives input
// ahead of time (input_script.h): control items go into the local queue before their frame, keys reach the players of
// their keyboard sets (the settings' keys) as the window's keys do; the runner's gamepad reads the last pad line given
// before the frame (none before the first: nothing read), steering the first player of this machine whose control set
// is the gamepad with the settings' buttons and calibration, as a real pad would. --trace prints the
// run's events on standard output as they happen: "item F TYPE SIZE" for each control item executed (refused ones too),
// "exec F PLAYER CODE" for every control a player executes, "sound F NAME" for every one-shot
// sound the round asks for, "join F PLAYER NAME" and "leave F PLAYER NAME", "msg F TARGET PLAYER TEXT" for every
// on-screen message made and "unmsg F TARGET PLAYER TEXT" as one goes. --extra-draw is for the determinism checks:
// one more synchronised random draw before the given frame, which must change every digest from that frame on. The
// user's settings are neither read nor written: the run plays with the defaults, or with the settings file given by
// --config, which it only reads; the players' files are only read (a round that ends writes no results into them).
// Paths are taken from the folder the runner was started in: those of --save, --save-at and --config always, a
// segment's when it exists there (else the program folder's, where the shipped rounds and players are). Exit code 0
// when the frames ran (or the round ended), 1 when the round failed to start (or the --config file could not be read),
// 2 for a command line it does not understand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/group/group_library.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/frame_clock.h"
#include "engine/game/command_line.h"
#include "engine/game/digest.h"
#include "engine/game/game.h"
#include "engine/game/recording.h"
#include "engine/headless/input_script.h"

const lang::LanguageTable* EngineLanguageTable();

namespace {

struct Options {
  long long Frames = 1000;
  bool FramesGiven = false;
  bool TimeGiven = false;
  long long DigestEvery = 100;
  long long Time = 0;
  bool RealTime = false;
  bool Timing = false;
  bool ListObjects = false;
  bool ListPlayers = false;
  bool Fullscreen = false;
  long long ExtraDraw = -1;
  bool DigestParts = false;
  long long SaveAtFrame = -1;
  std::string SaveAtPath;
  std::string SavePath;
  std::string ConfigPath;
  std::string CommandLine;
  std::vector<std::string> Evaluate;  // script texts evaluated once the round has started
  std::string InputPath;
  bool Trace = false;
  std::string RecordPath;
  std::string ReplayPath;
};

int Usage() {
  std::fputs(
      "usage: vexil-headless [--frames N] [--digest-every K] [--digest-parts] [--time T] [--realtime]\n"
      "                      [--save PATH] [--save-at FRAME PATH] [--timing] [--objects] [--players]\n"
      "                      [--fullscreen]\n"
      "                      [--extra-draw FRAME] [--config PATH] [--eval TEXT]...\n"
      "                      [--input FILE] [--trace] [--record FILE] [--replay FILE] [SEGMENT...]\n",
      stderr);
  return 2;
}

bool ParseNumber(const char* text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

// Paths are the caller's: what the runner writes lands where the user said, relative to the folder
// it was started in, and a round or player found from there is taken from there (loading the
// settings moves the current folder to the program folder, where the shipped content is found).
bool ParseOptions(int argc, char** argv, Options& options) {
  const std::string callerFolder = os::CurrentFolder();
  const auto callerPath = [&](const char* path) { return PathFromCaller(os::Cp1252FromUtf8(path), callerFolder); };
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--frames" && hasValue) {
      if (!ParseNumber(argv[++i], options.Frames) || options.Frames < 0) return false;
      options.FramesGiven = true;
    } else if (argument == "--digest-every" && hasValue) {
      if (!ParseNumber(argv[++i], options.DigestEvery) || options.DigestEvery < 0) return false;
    } else if (argument == "--time" && hasValue) {
      if (!ParseNumber(argv[++i], options.Time)) return false;
      options.TimeGiven = true;
    } else if (argument == "--realtime") {
      options.RealTime = true;
    } else if (argument == "--timing") {
      options.Timing = true;
    } else if (argument == "--objects") {
      options.ListObjects = true;
    } else if (argument == "--players") {
      options.ListPlayers = true;
    } else if (argument == "--fullscreen") {
      options.Fullscreen = true;
    } else if (argument == "--extra-draw" && hasValue) {
      if (!ParseNumber(argv[++i], options.ExtraDraw) || options.ExtraDraw < 1) return false;
    } else if (argument == "--digest-parts") {
      options.DigestParts = true;
    } else if (argument == "--save-at" && i + 2 < argc) {
      if (!ParseNumber(argv[++i], options.SaveAtFrame) || options.SaveAtFrame < 0) return false;
      options.SaveAtPath = callerPath(argv[++i]);
    } else if (argument == "--save" && hasValue) {
      options.SavePath = callerPath(argv[++i]);
    } else if (argument == "--input" && hasValue) {
      options.InputPath = callerPath(argv[++i]);
    } else if (argument == "--record" && hasValue) {
      options.RecordPath = callerPath(argv[++i]);
    } else if (argument == "--replay" && hasValue) {
      options.ReplayPath = callerPath(argv[++i]);
    } else if (argument == "--trace") {
      options.Trace = true;
    } else if (argument == "--eval" && hasValue) {
      options.Evaluate.push_back(os::Cp1252FromUtf8(argv[++i]));
    } else if (argument == "--config" && hasValue) {
      options.ConfigPath = callerPath(argv[++i]);
    } else if (argument.rfind("--", 0) == 0) {
      return false;
    } else {
      AppendCallerArgument(options.CommandLine, os::Cp1252FromUtf8(argument), callerFolder);
    }
  }
  // A replay may take its segments from its recording.
  return !options.CommandLine.empty() || !options.ReplayPath.empty();
}

// Runs must be alike on every machine and leave the user's settings alone: the settings are the
// defaults or those of `configPath`, and whatever the round writes (rank names, the reload list)
// stays in memory.
bool LoadSettings(const std::string& configPath) {
  std::string error;
  if (!UseSettingsInMemory(configPath, error)) {
    Log(error);
    return false;
  }
  Config.Load();
  return true;
}

// Prints the digest line (and its parts) and returns the digest as printed.
std::string PrintDigest(bool withParts) {
  const std::vector<DigestPart> parts = SimulationDigestParts(Game);
  const std::string digest = DigestText(CombineDigestParts(parts));
  std::printf("digest %d %s\n", Game.FrameCounter, digest.c_str());
  if (withParts)
    for (const DigestPart& part : parts) std::printf("  %s=%s\n", part.Name.c_str(), DigestText(part.Value).c_str());
  return digest;
}

// Ends a replay that cannot go on.
int ReplayError(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stdout);
  Game.Clear();
  return 3;
}

void PrintObjects() {
  for (const auto& entry : Game.Objects.All()) {
    const Q7Object& object = *entry;
    if (object.Status != 1) continue;
    const std::string action = object.Action.Name.empty() ? "-" : os::Utf8FromCp1252(object.Action.Name);
    std::printf("object %d %s %d %d %d %s %d\n", object.Number, os::Utf8FromCp1252(IdToText(object.Id)).c_str(),
                object.X, object.Y, object.Con, action.c_str(), object.Contained);
  }
}

void PrintPlayers() {
  for (const Q7Player& player : Game.Players.Players) {
    const auto bases = std::count_if(Game.Objects.All().begin(), Game.Objects.All().end(), [&](const auto& object) {
      return object->Status == 1 && object->Base == player.Number;
    });
    std::printf("player %d %d %d %d %s\n", player.Number, player.AtClient, player.Wealth, static_cast<int>(bases),
                os::Utf8FromCp1252(player.Name()).c_str());
    for (const ObjectNumber number : player.Crew)
      if (const Q7Object* const member = Game.Objects.FindLive(number))
        std::printf("crew %d %d %d %d %s\n", player.Number, member->Number, member->X, member->Y,
                    os::Utf8FromCp1252(member->InfoName).c_str());
  }
}

// The null host, as the console or the full-screen engine; with --trace it prints the events of
// the run as they happen.
class HeadlessHost : public NullProgramHooks {
 public:
  HeadlessHost(std::int64_t timeOfDay, bool fullscreen, bool trace)
      : NullProgramHooks(timeOfDay), FullscreenMode(fullscreen), Trace(trace) {}
  bool Fullscreen() const override { return FullscreenMode; }
  // The frame being played: events during it carry its number.
  long long Frame = 0;

  void SoundEffect(std::string_view name, int) override {
    if (Trace) std::printf("sound %lld %s\n", Frame, os::Utf8FromCp1252(name).c_str());
  }
  void TraceControlItem(int frame, int type, std::size_t size) override {
    if (Trace) std::printf("item %d %d %zu\n", frame, type, size);
  }
  void TracePlayerControl(int frame, int player, int control) override {
    if (Trace) std::printf("exec %d %d %d\n", frame, player, control);
  }
  void TracePlayer(int frame, bool joined, int player, std::string_view name) override {
    if (Trace) std::printf("%s %d %d %s\n", joined ? "join" : "leave", frame, player, os::Utf8FromCp1252(name).c_str());
  }
  void TraceMessage(bool shown, int target, int player, std::string_view text) override {
    if (!Trace) return;
    // One line an event, whatever a chat line carried.
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    std::printf("%s %lld %d %d %s\n", shown ? "msg" : "unmsg", Frame, target, player, os::Utf8FromCp1252(line).c_str());
  }

 private:
  bool FullscreenMode;
  bool Trace;
};

// The run's gamepad: the pad as the last pad line left it; nothing before the first.
class ScriptedGamepad : public GamepadReader {
 public:
  std::optional<GamepadReading> Last;
  std::optional<GamepadReading> Read() override { return Last; }
};

// Items of the input file go into the local queue before their frame, keys as the window's keys
// do (the keyboard sets of the settings), pad lines set what the gamepad reads from that frame on.
void ApplyInput(const std::vector<InputEvent>& events, std::size_t& next, long long frame, ScriptedGamepad& pad) {
  for (; next < events.size() && events[next].Frame <= frame; ++next) {
    const InputEvent& event = events[next];
    if (event.What == InputEvent::Kind::Item) Game.Control.Add(event.Item);
    if (event.What == InputEvent::Kind::Key) Game.KeyDown(event.Key);
    if (event.What == InputEvent::Kind::Pad) pad.Last = GamepadReading{event.X, event.Y, event.Buttons};
  }
}

// The time the frames took.
struct FrameTimes {
  long long Frames = 0;
  double Total = 0, Worst = 0;  // milliseconds
  void Add(std::chrono::steady_clock::duration duration) {
    const double ms = std::chrono::duration<double, std::milli>(duration).count();
    ++Frames;
    Total += ms;
    Worst = std::max(Worst, ms);
  }
  void Print() const { std::printf("timing %lld %.4f %.4f\n", Frames, Frames ? Total / static_cast<double>(Frames) : 0.0, Worst); }
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();

  lang::SetLanguageTable(EngineLanguageTable());
  SetLogEcho([](std::string_view text) { std::fprintf(stderr, "%s\n", os::Utf8FromCp1252(text).c_str()); });
  if (!LoadSettings(options.ConfigPath)) return 1;
  GroupLibrary().TempPath = Config.General.TempPath;
  lang::SetLanguageOffset(lang::IsEnglishLanguage(Config.General.Language));
  // Headless rounds play without sound whatever the settings say.
  Config.Sound.RXSound = 0;
  Config.Sound.RXMusic = 0;

  std::vector<InputEvent> input;
  if (!options.InputPath.empty()) {
    std::string error;
    if (!ReadInputScript(options.InputPath, input, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  std::size_t nextInput = 0;
  ScriptedGamepad pad;

  // A replay plays the recorded round: its seed and command line unless the caller gives them,
  // its control frames' queues in place of the local one, up to its last frame.
  Q7Recording recording;
  std::size_t nextRecorded = 0;
  if (!options.ReplayPath.empty()) {
    std::int32_t frame = 0;
    switch (ReadRecording(options.ReplayPath, recording, frame)) {
      case RecordingError::None:
        break;
      case RecordingError::Unreadable:
        return ReplayError("replay unreadable");
      case RecordingError::OutOfStep:
        return ReplayError("replay out of step at frame " + std::to_string(frame));
    }
    if (options.CommandLine.empty() && !options.TimeGiven) {
      if (!recording.Seed) return ReplayError("replay unreadable");
      options.CommandLine = recording.CommandLine;
      options.Time = *recording.Seed;
    }
    if (recording.EndFrame)
      options.Frames =
          options.FramesGiven ? std::min<long long>(options.Frames, *recording.EndFrame) : *recording.EndFrame;
  }

  HeadlessHost host(options.Time, options.Fullscreen, options.Trace);
  Game.Hooks = &host;
  Game.Gamepad = &pad;
  Game.Default();
  Game.WritePlayerFiles = false;
  if (!Game.Init(options.CommandLine)) {
    Game.Clear();
    return 1;
  }
  Game.Halt = 0;
  if (!options.RecordPath.empty() && !Game.StartRecording(options.RecordPath)) {
    Game.Clear();
    return 1;
  }
  if (!options.ReplayPath.empty())
    Game.OnControlFrame = [&](int frame, std::vector<Q7ControlItem>& queue) {
      queue.clear();
      if (nextRecorded < recording.Frames.size() && recording.Frames[nextRecorded].Number == frame)
        queue = recording.Frames[nextRecorded++].Items;
    };
  for (const std::string& text : options.Evaluate) {
    const std::int32_t value = Game.Script.EvalScript("return(" + text + ");");
    std::printf("%s = %d\n", os::Utf8FromCp1252(text).c_str(), value);
  }
  // A savegame shows the state it was loaded in, at the frame it was saved.
  bool lastPrinted = Game.Scenario.Head.SaveGame != 0;
  std::string lastDigest;
  int lastDigestFrame = 0;
  const auto digest = [&] {
    lastDigest = PrintDigest(options.DigestParts);
    lastDigestFrame = Game.FrameCounter;
  };
  if (lastPrinted) digest();

  os::SteadyTimeSource clockSource;
  os::FrameClock clock(clockSource);
  clock.Start();
  FrameTimes times;
  bool saved = Game.FrameCounter != options.SaveAtFrame || Game.SaveAs(options.SaveAtPath, true);
  while (Game.FrameCounter < options.Frames && !Game.GameOver) {
    if (options.RealTime) {
      while (!clock.TakeFrameTick()) std::this_thread::sleep_for(clock.TimeUntilNextTick());
      if (clock.TakeSecondTick()) Game.SecondTick = 1;
    }
    Game.TimerTick = 1;
    if (Game.FrameCounter + 1 == options.ExtraDraw) Game.Generator.Random(2);
    host.Frame = Game.FrameCounter;
    ApplyInput(input, nextInput, Game.FrameCounter, pad);
    // A recorded queue for a frame that has passed, or for one that is no control frame.
    if (nextRecorded < recording.Frames.size()) {
      const std::int32_t next = recording.Frames[nextRecorded].Number;
      if (next < Game.FrameCounter || (next == Game.FrameCounter && Game.ControlTick != 0))
        return ReplayError("replay out of step at frame " + std::to_string(next));
    }
    const auto start = std::chrono::steady_clock::now();
    Game.Execute();
    times.Add(std::chrono::steady_clock::now() - start);
    lastPrinted = options.DigestEvery > 0 && Game.FrameCounter % options.DigestEvery == 0;
    if (lastPrinted) digest();
    if (Game.FrameCounter == options.SaveAtFrame) saved = Game.SaveAs(options.SaveAtPath, true) && saved;
  }
  if (!lastPrinted) digest();
  // The recording ends with the last digest the run printed.
  if (!Game.FinishRecording(lastDigestFrame, lastDigest)) saved = false;
  if (options.Timing) times.Print();
  if (options.ListObjects) PrintObjects();
  if (options.ListPlayers) PrintPlayers();
  std::fflush(stdout);

  if (!options.SavePath.empty()) saved = Game.SaveAs(options.SavePath, true) && saved;
  Game.Clear();
  return saved ? 0 : 1;
}
