// semicolon_list.cpp -- ';'-separated lists of files.
#include "common/core/semicolon_list.h"

#include "common/os/charset.h"

// Returns views into list, valid only while its text lives. Empty items are skipped: "a;;b;" gives
// "a" and "b".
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
  // An empty item would split back to nothing, so it is never added.
  if (item.empty()) return;
  for (const std::string_view existing : SplitSemicolonList(list))
    if (os::EqualNoCase(existing, item)) return;
  if (!list.empty()) list += ';';
  list += item;
}

// Counts only non-empty items: "a;;b" gives 2.
int SemicolonListCount(std::string_view list) { return static_cast<int>(SplitSemicolonList(list).size()); }
