// crew_names.cpp -- names for new crew members, and names kept apart by a number.
#include "common/player/crew_names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/os/file.h"
#include "common/os/files.h"

namespace {

constexpr std::size_t NameLimit = 30;
constexpr std::string_view FallbackName = "Vexil";
// A names file larger than this is no names list; it is not read.
constexpr std::uint64_t NamesFileLimit = 1 << 20;
// How many numbered names UniqueName tries before it gives one that may be taken.
constexpr int UniqueTries = 1000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line without its CR (and whatever a stray CR leaves after it).
std::string_view CutAtReturn(std::string_view line) { return line.substr(0, line.find('\r')); }

// Lines split at LF; a last line without LF counts, an empty rest after the last LF does not.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// `base` shortened so that base + suffix fits a name, without blanks left at the cut.
std::string WithSuffix(std::string_view base, const std::string& suffix) {
  const std::size_t room = NameLimit > suffix.size() ? NameLimit - suffix.size() : 0;
  base = base.substr(0, room);
  while (!base.empty() && IsBlank(base.back())) base.remove_suffix(1);
  return std::string(base) + suffix;
}

// The text of a names file; none for anything but a plain file of a names list's size (a pipe would
// never end, a huge file is no names list).
bool ReadNamesFile(std::string_view path, std::string& text) {
  const os::FileInfo info = os::GetFileInfo(path);
  if (!info.Exists || info.IsFolder || info.IsSpecial || info.Size > NamesFileLimit) return false;
  return os::ReadWholeFile(path, text) && text.size() <= NamesFileLimit;
}

}  // namespace

std::string RandomName(std::string_view namesFilePath, Q7Random& random) {
  std::string text;
  if (!ReadNamesFile(namesFilePath, text)) return std::string(FallbackName);
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return std::string(FallbackName);
  // Skipping past the end starts over at the top; from there every line is looked at once at most.
  const std::size_t start = static_cast<std::size_t>(random.FastRandom(1000)) % lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A name is the first 30 characters of its line; the rest of a longer line is dropped.
    const std::string_view line = CutAtReturn(lines[(start + i) % lines.size()]).substr(0, NameLimit);
    const std::string_view name = TrimBlanks(line);
    if (!name.empty() && !IsBlank(line.front()) && line.front() != '#') return std::string(name);
  }
  return std::string(FallbackName);
}

std::string NameFromList(std::string_view namesText, Q7Random& random) {
  const auto feeds = static_cast<int>(std::count(namesText.begin(), namesText.end(), '\n'));
  const std::vector<std::string_view> lines = SplitLines(namesText);
  const auto chosen = static_cast<std::size_t>(random.Random(feeds));
  const std::string_view name =
      chosen < lines.size() ? TrimBlanks(CutAtReturn(lines[chosen])).substr(0, NameLimit) : std::string_view();
  return name.empty() ? std::string(FallbackName) : std::string(TrimBlanks(name));
}

std::string UniqueName(std::string_view name, const std::function<bool(std::string_view)>& taken) {
  const std::string whole = WithSuffix(name, "");
  if (!taken(whole)) return whole;
  std::string numbered;
  // Numbered in order, never drawn again: the same crew gets the same names on every machine.
  for (int number = 2; number <= UniqueTries + 1; ++number) {
    numbered = WithSuffix(name, " " + std::to_string(number));
    if (!taken(numbered)) break;
  }
  return numbered;
}

std::string NumberedName(std::string_view name, int number) {
  return WithSuffix(name, " (" + std::to_string(number) + ")");
}
