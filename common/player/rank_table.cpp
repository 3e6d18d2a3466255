// rank_table.cpp -- rank names and experience.
#include "common/player/rank_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include "common/config/settings_file.h"
#include "common/os/registry_tree.h"

namespace {

constexpr std::size_t RankNameLimit = 30;
constexpr int RankLimit = 999;

// The largest whole number whose square is at most `value` (digit by digit, no floating point).
std::uint64_t IntegerSquareRoot(std::uint64_t value) {
  std::uint64_t root = 0;
  std::uint64_t bit = std::uint64_t{1} << 62;
  while (bit > value) bit >>= 2;
  for (; bit != 0; bit >>= 2) {
    if (value >= root + bit) {
      value -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}

// value × factor, false when that does not fit 64 bits.
bool MultiplyWithin(std::uint64_t& value, std::uint64_t factor) {
  if (factor != 0 && value > std::numeric_limits<std::uint64_t>::max() / factor) return false;
  value *= factor;
  return true;
}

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
  return HasName(rank) ? Names[static_cast<std::size_t>(rank)] : std::string();
}

bool Q7RankTable::HasName(int rank) const { return rank >= 0 && rank < Count(); }

std::int32_t Q7RankTable::Experience(int rank) const {
  // trunc(r^1.5 × f) is the square root of f² × r³, taken in integers: promotions must come out the
  // same on every machine, and a rounding of pow() could decide one differently at a threshold.
  constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
  if (rank <= 0 || Factor == 0) return 0;
  const auto factor = static_cast<std::uint64_t>(Factor < 0 ? -std::int64_t{Factor} : std::int64_t{Factor});
  const auto r = static_cast<std::uint64_t>(rank);
  std::uint64_t square = factor * factor;  // below 2^62
  // Past 64 bits the root is past 2^32, far beyond what the result can hold.
  const bool fits = MultiplyWithin(square, r) && MultiplyWithin(square, r) && MultiplyWithin(square, r);
  const std::uint64_t root = fits ? IntegerSquareRoot(square) : std::uint64_t{Most};
  const auto magnitude = static_cast<std::int32_t>(std::min<std::uint64_t>(root, Most));
  return Factor < 0 ? -magnitude : magnitude;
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
