// command_line.h -- the engine's command line: one text of arguments, each in double quotes or
// separated by spaces. Scenario (".q7s"), player files (".q7p"), definition files or folders
// (".q7d"), each argument possibly a ';'-separated list of them, and the switches "/Fullscreen"
// and "/Lobby".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/core/semicolon_list.h"

struct RoundCommandLine {
  std::string Scenario;     // the last scenario given
  std::string Players;      // ';'-separated, duplicates left out
  std::string Definitions;  // ';'-separated, duplicates left out
  bool Lobby = false;       // "/Lobby" was given (honoured only with network play configured)
  int PlayerCount = 0;
};

// The arguments of a command line: a text in double quotes is one argument whatever it holds
// (spaces, any length); outside quotes, spaces separate arguments. Empty arguments are left out.
std::vector<std::string_view> SplitCommandLine(std::string_view commandLine);
RoundCommandLine ParseRoundCommandLine(std::string_view commandLine);
// "/Fullscreen" as an argument of its own, in any case.
bool HasFullscreenSwitch(std::string_view commandLine);

// Paths as the user means them. The programs work from their own folder, where their content lies,
// so the paths of their command line are fixed against the folder they were started in
// (`callerFolder`, absolute; "" when unknown leaves every path as given) before that changes.

// A path the user names for the program to write (or a settings file to read): a relative one is
// always the caller's.
std::string PathFromCaller(std::string_view path, std::string_view callerFolder);
// Appends an argument in double quotes (quotes inside it are dropped: they would split it). Each
// item of a ';'-separated list that exists from the caller's folder is taken from there; any other
// is left as given, for the program to find in its own folder (the shipped scenarios and players).
void AppendCallerArgument(std::string& commandLine, std::string_view argument, std::string_view callerFolder);
