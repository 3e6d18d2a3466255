// application.cpp -- engine start-up, main loop and shutdown.
#include "engine/app/application.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "common/config/config.h"
#include "common/group/group_library.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/files.h"
#include "common/qtui/font_raster.h"
#include "engine/app/console_window.h"
#include "engine/app/fullscreen_window.h"
#include "engine/app/sdl_gamepad.h"
#include "engine/app/user_messages.h"
#include "engine/game/command_line.h"
#include "engine/game/game.h"

Q7Application Application;

Q7Application::Q7Application() = default;
Q7Application::~Q7Application() = default;

bool Q7Application::Init(std::string_view commandLine) {
  Cleared = false;
  Config.Load();
  Game.Hooks = &Hooks;
  // The round reads the pad once per frame for the player who plays with it.
  Gamepad = std::make_unique<SdlGamepadReader>();
  Game.Gamepad = Gamepad.get();
  // The group code's temporary files go to the user's temporary folder; its progress to the console.
  GroupLibrary().TempPath = Config.General.TempPath;
  GroupLibrary().Notify = [this](std::string_view text, int) {
    if (ConsoleWindow) ConsoleWindow->Out(text);
  };
  lang::SetLanguageOffset(lang::IsEnglishLanguage(Config.General.Language));
  Fullscreen = HasFullscreenSwitch(commandLine) ? 1 : 0;


  if (Fullscreen) {
    FullScreenWindow = std::make_unique<Q7FullScreen>();
    if (!FullScreenWindow->Create() || !InitSecondStage() || !FullScreenWindow->Start(commandLine)) {
      Clear();
      return false;
    }
  } else {
    ConsoleWindow = std::make_unique<Q7Console>();
    if (!ConsoleWindow->Create()) {
      Clear();
      return false;
    }
    SetLogEcho([this](std::string_view text) {
      if (ConsoleWindow) ConsoleWindow->Out(text);
    });
    if (!InitSecondStage()) {
      Clear();
      return false;
    }
    // Reload requests from the frontend arrive on the console's socket; only they are accepted
    // from outside the process.
    std::string error;
    const bool listening = MessageSocket.Start(
        ConsoleCaption,
        [this](const os::SocketMessage& message) {
          if (message.Number != UserMessageReloadDefinition) return false;
          os::UserMessage forward{UserMessageReloadDefinition, message.First, message.Second, {}};
          return Mailbox.Send(forward);
        },
        error);
    if (!listening) Log("Reload requests from the frontend are not received: " + error);
    if (!ConsoleWindow->Start(commandLine)) {
      Clear();
      return false;
    }
  }
  return true;
}

bool Q7Application::InitSecondStage() {
  os::RemoveFile(Config.AtExePath("Vexil4.log"));
  Log("Hobblequarters Vexil Tarvo Engine");
  Log(lang::FormatText("Version: %d.%d%d", {EngineVersionMajor, EngineVersionMinor, EngineVersionPatch}));

  // The frame and second ticks; the loop sleeps between them.
  Clock.Start();
  if (!Clock.Running()) {
    LogFormatted(50610);
    return false;
  }

  // Windowed, the back surface has the size the console's views are drawn from: the console
  // starts whatever screen mode the settings hold, and only says when that mode is unknown.
  constexpr int WindowedWidth = 1024, WindowedHeight = 768;
  if (!Fullscreen && Config.ResX <= 0)
    Log(lang::FormatText("Screen mode %d in the settings is unknown: full-screen rounds will not start",
                         {Config.Graphics.Resolution}));
  const bool sized = Fullscreen ? Display.Init(true, Config.ResX, Config.ResY)
                                : Display.Init(false, WindowedWidth, WindowedHeight);
  if (!sized) {
    LogFormatted(50600);
    return false;
  }
  if (Config.General.RXFontName[0]) {
    RasterFont glyphs;
    if (RasteriseFont(Config.General.RXFontName, Config.General.RXFontSize * 16 / 10, glyphs)) Display.Font.Build(glyphs);
  }
  Graphics.Init(Display, Resources, Fullscreen != 0);

  // Effects and music share one output device.
  if (Config.Sound.RXSound || Config.Sound.RXMusic) {
    std::string error;
    if (!Sound.OpenDevice(error)) {
      if (Config.Sound.RXSound) LogFormatted(50601);
      Config.Sound.RXSound = 0;
      Log("Sound output: " + error);
    }
  }
  return true;
}

int Q7Application::Run() {
  QTimer tick;
  tick.setSingleShot(true);
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [this, &tick] {
    if (Clock.TakeSecondTick()) OnSecondTick();
    if (Clock.TakeFrameTick()) Game.TimerTick = 1;
    Execute();
    // Sleep until the next tick; events and messages wake the loop in between.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(Clock.TimeUntilNextTick());
    tick.start(static_cast<int>(wait.count()));
  });
  Mailbox.SetWake([this] { QMetaObject::invokeMethod(qApp, [this] { DeliverMessages(); }, Qt::QueuedConnection); });
  // Messages that came while the program was starting (a termination request) are handled first.
  QMetaObject::invokeMethod(qApp, [this] { DeliverMessages(); }, Qt::QueuedConnection);
  tick.start(0);
  QApplication::exec();
  Mailbox.SetWake(nullptr);
  Mailbox.Close();
  MessageSocket.Stop();
  return Game.GameOver ? ExitRoundFinished : ExitLeftEarly;
}

void Q7Application::Execute() {
  if (FullScreenWindow && FullScreenWindow->Active)
    FullScreenWindow->Execute();
  else if (ConsoleWindow && ConsoleWindow->Active)
    ConsoleWindow->Execute();
}

void Q7Application::OnSecondTick() { Game.SecondTick = 1; }

void Q7Application::DeliverMessages() {
  Mailbox.Deliver([this](os::UserMessage& message) {
    if (FullScreenWindow && FullScreenWindow->Active)
      FullScreenWindow->HandleUserMessage(message);
    else if (ConsoleWindow && ConsoleWindow->Active)
      ConsoleWindow->HandleUserMessage(message);
  });
}

void Q7Application::DestroyWindows() {
  SetLogEcho(nullptr);
  FullScreenWindow.reset();
  ConsoleWindow.reset();
}

void Q7Application::Quit() { QCoreApplication::exit(0); }

void RecordIfAsked() {
  const char* const path = std::getenv("VEXIL_RECORD");
  if (path && *path) Game.StartRecording(path);
}

void Q7Application::Clear() {
  if (Cleared) return;
  Cleared = true;
  Game.Gamepad = nullptr;
  Gamepad.reset();
  Music.Clear();
  Sound.CloseDevice();
  Graphics.Clear();
  Display.Clear();
  Clock.Stop();
  LogFormatted(51405);
}

std::string Q7Application::MessageLine(const os::UserMessage& message) {
  if (message.First == 0) return message.Text;
  const int number = static_cast<int>(message.First);
  // The argument is the text or the number, whichever the string asks for.
  if (lang::FormatKinds(lang::LoadResStr(number)) == "i") return lang::FormatResStr(number, {message.Second});
  return lang::FormatResStr(number, {message.Text});
}
