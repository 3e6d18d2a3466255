// command_line.cpp -- splitting and classifying the engine's command line.
#include "engine/game/command_line.h"

#include <vector>

#include "common/os/charset.h"
#include "common/os/paths.h"

namespace {

bool ContainsNoCase(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    if (os::EqualNoCase(text.substr(i, part.size()), part)) return true;
  return false;
}

}  // namespace

std::vector<std::string_view> SplitSemicolonList(std::string_view list) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}


void AddToSemicolonList(std::string& list, std::string_view item) {
  if (item.empty()) return;
  for (const std::string_view existing : SplitSemicolonList(list))
    if (os::EqualNoCase(existing, item)) return;
  if (!list.empty()) list += ';';
  list += item;
}

int SemicolonListCount(std::string_view list) { return static_cast<int>(SplitSemicolonList(list).size()); }

bool HasFullscreenSwitch(std::string_view commandLine) { return ContainsNoCase(commandLine, "/Fullscreen"); }

RoundCommandLine ParseRoundCommandLine(std::string_view commandLine) {
  RoundCommandLine result;
  const char separator = commandLine.find('"') != std::string_view::npos ? '"' : ' ';
  std::size_t start = 0;
  while (start <= commandLine.size()) {
    std::size_t end = commandLine.find(separator, start);
    if (end == std::string_view::npos) end = commandLine.size();
    const std::string_view segment = commandLine.substr(start, std::min(end - start, CommandLineSegmentLimit));
    start = end + 1;
    if (segment.empty()) continue;
    const std::string_view extension = os::ExtensionOf(segment);
    if (os::EqualNoCase(extension, "q7s"))
      result.Scenario = segment;
    else if (os::EqualNoCase(extension, "q7p"))
      AddToSemicolonList(result.Players, segment);
    else if (os::EqualNoCase(extension, "q7d"))
      AddToSemicolonList(result.Definitions, segment);
    else if (ContainsNoCase(segment, "/Lobby"))
      result.Lobby = true;
  }
  result.PlayerCount = SemicolonListCount(result.Players);
  return result;
}
