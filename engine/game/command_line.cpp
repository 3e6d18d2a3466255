// command_line.cpp -- splitting and classifying the engine's command line.
#include "engine/game/command_line.h"

#include <algorithm>
#include <vector>

#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"

std::vector<std::string_view> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string_view> arguments;
  std::size_t at = 0;
  while (at < commandLine.size()) {
    if (commandLine[at] == ' ') {
      ++at;
      continue;
    }
    // A quoted argument runs to the closing quote (or the end of an unclosed one), an unquoted one
    // to the next space or quote.
    const bool quoted = commandLine[at] == '"';
    const std::size_t start = quoted ? at + 1 : at;
    std::size_t end = quoted ? commandLine.find('"', start) : commandLine.find_first_of(" \"", start);
    if (end == std::string_view::npos) end = commandLine.size();
    if (end > start) arguments.push_back(commandLine.substr(start, end - start));
    at = quoted && end < commandLine.size() ? end + 1 : end;
  }
  return arguments;
}

// Switches count only as whole arguments: a path such as "/srv/Fullscreen/Round.q7s" names a
// file and switches nothing.
bool HasFullscreenSwitch(std::string_view commandLine) {
  for (const std::string_view argument : SplitCommandLine(commandLine))
    if (os::EqualNoCase(argument, "/Fullscreen")) return true;
  return false;
}

RoundCommandLine ParseRoundCommandLine(std::string_view commandLine) {
  RoundCommandLine result;
  for (const std::string_view argument : SplitCommandLine(commandLine)) {
    if (os::EqualNoCase(argument, "/Lobby")) {
      result.Lobby = true;
      continue;
    }
    // The frontend passes its participants and definitions as one ';'-separated list each: every
    // item counts by its own extension.
    for (const std::string_view item : SplitSemicolonList(argument)) {
      const std::string_view extension = os::ExtensionOf(item);
      if (os::EqualNoCase(extension, "q7s"))
        result.Scenario = item;
      else if (os::EqualNoCase(extension, "q7p"))
        AddToSemicolonList(result.Players, item);
      else if (os::EqualNoCase(extension, "q7d"))
        AddToSemicolonList(result.Definitions, item);
    }
  }
  result.PlayerCount = SemicolonListCount(result.Players);
  return result;
}

std::string PathFromCaller(std::string_view path, std::string_view callerFolder) {
  const bool absolute = !path.empty() && os::IsPathSeparator(path.front());
  if (path.empty() || absolute || callerFolder.empty()) return std::string(path);
  return os::JoinPath(callerFolder, path);
}

void AppendCallerArgument(std::string& commandLine, std::string_view argument, std::string_view callerFolder) {
  std::string unquoted(argument);
  std::erase(unquoted, '"');
  // Item by item, empty ones and all: the list keeps its shape, only paths change.
  std::string resolved;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(unquoted.find(';', start), unquoted.size());
    const std::string item = unquoted.substr(start, end - start);
    const std::string fromCaller = PathFromCaller(item, callerFolder);
    resolved += fromCaller != item && os::FileExists(fromCaller) ? fromCaller : item;
    if (end == unquoted.size()) break;
    resolved += ';';
    start = end + 1;
  }
  if (!commandLine.empty()) commandLine += ' ';
  commandLine += '"' + resolved + '"';
}
