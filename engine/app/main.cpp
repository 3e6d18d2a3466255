// main.cpp -- the engine's entry: the command line as one text, the Qt application, and the
// settings and log file written at the end whatever happened.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/config/config.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/termination.h"
#include "engine/app/application.h"
#include "engine/app/user_messages.h"
#include "engine/game/command_line.h"

const lang::LanguageTable* EngineLanguageTable();

namespace {

// The command line as the frontend writes it: every argument in double quotes, separated by
// spaces. Its paths are fixed here, while the current folder is still the one the user started the
// engine from (loading the settings moves it to the program folder).
std::string JoinCommandLine(int argc, char** argv) {
  const std::string callerFolder = os::CurrentFolder();
  std::string line;
  for (int i = 1; i < argc; ++i) AppendCallerArgument(line, os::Cp1252FromUtf8(argv[i]), callerFolder);
  return line;
}

bool DisplayAvailable() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  // A termination signal closes the main window as the user would, even one that comes while the
  // program is still starting (it is handled once the loop runs).
  os::WatchTerminationSignals(
      [] { Application.Mailbox.Post(os::UserMessage{UserMessageCloseRequest, 0, 0, {}}); });
  const std::string commandLine = JoinCommandLine(argc, argv);
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "Vexil: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "set QT_QPA_PLATFORM=offscreen to run without one.\n");
    return ExitStartFailed;
  }
  QApplication qt(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  lang::SetLanguageTable(EngineLanguageTable());

  const int exitCode = Application.Init(commandLine) ? Application.Run() : ExitStartFailed;
  Application.DestroyWindows();

  Config.Save();
  WriteLogFile(Config.AtExePath("Vexil4.log"));
  return exitCode;
}
