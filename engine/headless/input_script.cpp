// input_script.cpp -- reading a headless run's input file.
#include "engine/headless/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/core/hex_text.h"

namespace {

// Takes the whole word as a base-10 number; it fails on an empty word, on trailing characters
// ("12x" leaves end on 'x'), on overflow, or outside low … high ("300" is refused for a key's 0 …
// 255).
bool Number(const std::string& word, long long low, long long high, long long& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno only when it fails, so a leftover value would otherwise reject a good
  // number.
  errno = 0;
  value = std::strtoll(word.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0' && value >= low && value <= high;
}

bool ReadData(const std::filesystem::path& folder, const std::string& word, std::string& data, std::string& why) {
  if (!word.empty() && word[0] == '@') {
    const std::filesystem::path path = folder / word.substr(1);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before reading, so a file over the limit is never loaded.
    if (error || size > InputItemLimit) {
      why = "cannot read " + path.string() + (error ? "" : " (too large)");
      return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file) {
      why = "cannot read " + path.string();
      return false;
    }
    data = bytes.str();
    return true;
  }
  // Data is left untouched, so a fresh event's item stays empty.
  if (word == "-") return true;  // an item without data
  std::optional<std::string> bytes = BytesFromHex(word);
  if (!bytes || bytes->size() > InputItemLimit) {
    why = "the data is no hexadecimal bytes";
    return false;
  }
  data = std::move(*bytes);
  return true;
}

}  // namespace

bool ReadInputScript(const std::string& path, std::vector<InputEvent>& events, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  // Any @PATH word is resolved against this folder.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    // Drops the carriage return of CRLF files so the last word parses.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    // Skipped lines are still counted, so error line numbers match the file.
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> word;
    for (std::string w; words >> w;) word.push_back(w);
    InputEvent event;
    long long value = 0;
    // The message used for a wrong shape; ReadData replaces it when the data itself fails.
    std::string why = "not a line of the input file";
    // Each form also checks its exact word count, so "5 key 13 extra" is refused.
    bool good = word.size() >= 3 && Number(word[0], 0, INT32_MAX, event.Frame);
    if (good && word[1] == "key" && word.size() == 3) {
      event.What = InputEvent::Kind::Key;
      good = Number(word[2], 0, 255, value);
      event.Key = static_cast<int>(value);
    } else if (good && word[1] == "pad" && word.size() == 5) {
      event.What = InputEvent::Kind::Pad;
      long long x = 0, y = 0, buttons = 0;
      good = Number(word[2], INT32_MIN, INT32_MAX, x) && Number(word[3], INT32_MIN, INT32_MAX, y) &&
             Number(word[4], 0, UINT32_MAX, buttons);
      event.X = static_cast<int>(x);
      event.Y = static_cast<int>(y);
      event.Buttons = static_cast<std::uint32_t>(buttons);
    } else if (good && word[1] == "item" && word.size() == 4) {
      event.What = InputEvent::Kind::Item;
      // && stops before ReadData when the type is bad, so no file is read.
      good = Number(word[2], INT32_MIN, INT32_MAX, value) && ReadData(folder, word[3], event.Item.Data, why);
      event.Item.Type = static_cast<std::int32_t>(value);
    } else {
      good = false;
    }
    if (!good) {
      // The error reads like "path(7): reason".
      error = path + "(" + std::to_string(number) + "): " + why;
      return false;
    }
    events.push_back(std::move(event));
  }
  // The sort is stable, so lines for frames 10, 5, 10 come out as 5, then both 10s in file order.
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.Frame < b.Frame; });
  return true;
}
