// rank_table.cpp -- rank names and experience.
#include "common/player/rank_table.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/config/settings_file.h"
#include "common/os/registry_tree.h"

namespace {

constexpr std::size_t RankNameLimit = 30;
constexpr int RankLimit = 999;

std::string ValueName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "Rank%03d", number);
  return name;
}

}  // namespace

int Q7RankTable::Init(std::string_view key, std::string_view defaultNames, int experienceFactor) {
  Key = key;
  Factor = experienceFactor;
  Names.clear();
  std::vector<std::string> defaults;
  std::size_t start = 0;
  while (start <= defaultNames.size() && !defaultNames.empty()) {
    std::size_t end = defaultNames.find('|', start);
    if (end == std::string_view::npos) end = defaultNames.size();
    defaults.emplace_back(defaultNames.substr(start, std::min(end - start, RankNameLimit)));
    start = end + 1;
  }
  // One read of the settings, and one write only when default names have to be filled in.
  os::RegistryTree tree;
  std::string notice;
  SettingsFile().Read(tree, notice);
  std::vector<std::pair<std::string, std::string>> missing;
  for (int number = 1; number <= RankLimit; ++number) {
    const os::RegistryValue* stored = tree.Find(Key, ValueName(number));
    if (stored && stored->Type == os::RegistryValue::Kind::String) {
      Names.push_back(stored->Text.substr(0, RankNameLimit));
    } else if (static_cast<std::size_t>(number) <= defaults.size()) {
      Names.push_back(defaults[static_cast<std::size_t>(number - 1)]);
      missing.emplace_back(ValueName(number), Names.back());
    } else {
      break;
    }
  }
  if (!missing.empty())
    SettingsFile().Update(
        [&](os::RegistryTree& update) {
          bool written = true;
          for (const auto& [name, text] : missing) written = update.SetString(Key, name, text) && written;
          return written;
        },
        notice);
  return Count();
}

std::string Q7RankTable::GetName(int rank) const {
  return rank >= 0 && rank < Count() ? Names[static_cast<std::size_t>(rank)] : std::string();
}

std::int32_t Q7RankTable::Experience(int rank) const {
  if (rank < 0) return 0;
  return static_cast<std::int32_t>(std::pow(static_cast<double>(rank), 1.5) * Factor);
}

bool Q7RankTable::SetName(int rank, std::string_view name) {
  if (rank < 0 || rank > Count()) return false;
  const std::string cut(name.substr(0, RankNameLimit));
  if (rank == Count())
    Names.push_back(cut);
  else
    Names[static_cast<std::size_t>(rank)] = cut;
  return SetRegistryString(Key, ValueName(rank + 1), cut);
}
