// main.cpp -- vexil-headless: plays a round without window or sound, as fast as it can or in real
// time, and prints a digest of the simulation state so runs can be compared:
//
//   vexil-headless [--frames N] [--digest-every K] [--digest-parts] [--time T] [--realtime]
//                  [--save PATH] [--save-at FRAME PATH] [--timing] [--objects] [--fullscreen]
//                  [--extra-draw FRAME] [--config PATH] [--eval TEXT]... SEGMENT...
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
// "-" without action, CONTAINER 0 for none). --fullscreen plays as the full-screen engine does
// (the simulation must not care). --eval evaluates "return(TEXT);" in the scenario script once the
// round has started (before its first frame) and prints "TEXT = VALUE"; it may be given several
// times. --extra-draw is for the determinism checks: one more
// synchronised random draw before the given frame, which must change every digest from that frame
// on. The user's settings are neither read nor written: the run plays with the defaults, or with
// the settings file given by --config, which it only reads. Paths are taken from the folder the
// runner was started in: those of --save, --save-at and --config always, a segment's when it
// exists there (else the program folder's, where the shipped rounds and players are). Exit code 0
// when the frames ran (or the round ended), 1 when the round failed to start (or the --config file
// could not be read), 2 for a command line it does not understand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

const lang::LanguageTable* EngineLanguageTable();

namespace {

struct Options {
  long long Frames = 1000;
  long long DigestEvery = 100;
  long long Time = 0;
  bool RealTime = false;
  bool Timing = false;
  bool ListObjects = false;
  bool Fullscreen = false;
  long long ExtraDraw = -1;
  bool DigestParts = false;
  long long SaveAtFrame = -1;
  std::string SaveAtPath;
  std::string SavePath;
  std::string ConfigPath;
  std::string CommandLine;
  std::vector<std::string> Evaluate;  // script texts evaluated once the round has started
};

int Usage() {
  std::fputs(
      "usage: vexil-headless [--frames N] [--digest-every K] [--digest-parts] [--time T] [--realtime]\n"
      "                      [--save PATH] [--save-at FRAME PATH] [--timing] [--objects] [--fullscreen]\n"
      "                      [--extra-draw FRAME] [--config PATH] [--eval TEXT]... SEGMENT...\n",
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
    } else if (argument == "--digest-every" && hasValue) {
      if (!ParseNumber(argv[++i], options.DigestEvery) || options.DigestEvery < 0) return false;
    } else if (argument == "--time" && hasValue) {
      if (!ParseNumber(argv[++i], options.Time)) return false;
    } else if (argument == "--realtime") {
      options.RealTime = true;
    } else if (argument == "--timing") {
      options.Timing = true;
    } else if (argument == "--objects") {
      options.ListObjects = true;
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
  return !options.CommandLine.empty();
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

void PrintDigest(bool withParts) {
  const std::vector<DigestPart> parts = SimulationDigestParts(Game);
  std::printf("digest %d %s\n", Game.FrameCounter, DigestText(CombineDigestParts(parts)).c_str());
  if (withParts)
    for (const DigestPart& part : parts) std::printf("  %s=%s\n", part.Name.c_str(), DigestText(part.Value).c_str());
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

// The null host, as the console or the full-screen engine.
class HeadlessHost : public NullProgramHooks {
 public:
  HeadlessHost(std::int64_t timeOfDay, bool fullscreen) : NullProgramHooks(timeOfDay), FullscreenMode(fullscreen) {}
  bool Fullscreen() const override { return FullscreenMode; }

 private:
  bool FullscreenMode;
};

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

  HeadlessHost host(options.Time, options.Fullscreen);
  Game.Hooks = &host;
  Game.Default();
  if (!Game.Init(options.CommandLine)) {
    Game.Clear();
    return 1;
  }
  Game.Halt = 0;
  for (const std::string& text : options.Evaluate) {
    const std::int32_t value = Game.Script.EvalScript("return(" + text + ");");
    std::printf("%s = %d\n", os::Utf8FromCp1252(text).c_str(), value);
  }
  // A savegame shows the state it was loaded in, at the frame it was saved.
  bool lastPrinted = Game.Scenario.Head.SaveGame != 0;
  if (lastPrinted) PrintDigest(options.DigestParts);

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
    const auto start = std::chrono::steady_clock::now();
    Game.Execute();
    times.Add(std::chrono::steady_clock::now() - start);
    lastPrinted = options.DigestEvery > 0 && Game.FrameCounter % options.DigestEvery == 0;
    if (lastPrinted) PrintDigest(options.DigestParts);
    if (Game.FrameCounter == options.SaveAtFrame) saved = Game.SaveAs(options.SaveAtPath, true) && saved;
  }
  if (!lastPrinted) PrintDigest(options.DigestParts);
  if (options.Timing) times.Print();
  if (options.ListObjects) PrintObjects();
  std::fflush(stdout);

  if (!options.SavePath.empty()) saved = Game.SaveAs(options.SavePath, true) && saved;
  Game.Clear();
  return saved ? 0 : 1;
}
