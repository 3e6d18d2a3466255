// application.h -- Q7Application, the engine process: start-up in full-screen or console mode,
// the main loop that releases one frame per 28 ms tick, the messages other threads and programs
// hand to the main thread, and shutdown.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/os/frame_clock.h"
#include "common/os/mailbox.h"
#include "common/os/message_socket.h"
#include "engine/app/app_program_hooks.h"
#include "engine/presentation/display.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/graphics_system.h"
#include "engine/presentation/music_system.h"
#include "engine/presentation/sound_system.h"

class Q7Console;
class Q7FullScreen;
class SdlGamepadReader;

// How the process ends: the frontend reads it.
enum ExitCode : int {
  ExitRoundFinished = 0,  // the round was over
  ExitStartFailed = 1,    // start-up failed; the log says why
  ExitLeftEarly = 2,      // the engine was left before the round was over
};

// A round just started is recorded when the environment names a file in VEXIL_RECORD (for people
// who debug: the recording replays with vexil-headless --replay).
void RecordIfAsked();

class Q7Application {
 public:
  Q7Application();
  ~Q7Application();

  int Active = 1;
  int Fullscreen = 0;
  Q7Display Display;
  Q7SoundSystem Sound;
  Q7MusicSystem Music;
  Q7GraphicsResource Resources;
  Q7GraphicsSystem Graphics;
  os::Mailbox Mailbox;
  // The Print key asks for a screenshot: it is written after the next frame is drawn.
  bool ScreenshotRequested = false;

  // Loads the configuration, opens the window, starts timers, display and sound, then the round
  // (full-screen) or the console. False when start-up failed.
  bool Init(std::string_view commandLine);
  // The main loop; returns the exit code once the program is left.
  int Run();
  // The idle work of one pass: at most one frame.
  void Execute();
  // Ends the main loop.
  void Quit();
  void Clear();
  // Destroys the windows; called before the toolkit goes away at the end of the process.
  void DestroyWindows();

  Q7FullScreen* FullScreen() const { return FullScreenWindow.get(); }
  Q7Console* Console() const { return ConsoleWindow.get(); }

  // The line of a log message from another thread: a language string number with its argument,
  // or the text itself.
  static std::string MessageLine(const os::UserMessage& message);

 private:
  bool InitSecondStage();
  void DeliverMessages();
  void OnSecondTick();

  AppProgramHooks Hooks{*this};
  os::SteadyTimeSource TimeSource;
  os::FrameClock Clock{TimeSource};
  os::MessageSocketServer MessageSocket;
  std::unique_ptr<Q7FullScreen> FullScreenWindow;
  std::unique_ptr<Q7Console> ConsoleWindow;
  std::unique_ptr<SdlGamepadReader> Gamepad;
  bool Cleared = false;
};

// The engine process.
extern Q7Application Application;
