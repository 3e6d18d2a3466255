// entry_index.h -- the entries of a group file by name, so that a lookup by name costs the same in
// a group of a million entries as in one of ten. Names compare as SameEntryName compares them
// (without case). A stored table may hold a name many times; then the first position counts, and
// the next one takes over when that entry goes.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

class EntryNameIndex {
 public:
  void Clear() { Positions.clear(); }
  void Add(std::string_view name, std::size_t position);
  void Remove(std::string_view name, std::size_t position);
  // The first position in the table that holds the name.
  std::optional<std::size_t> Find(std::string_view name) const;

 private:
  struct Holders {
    std::size_t First = 0;
    std::set<std::size_t> Later;  // empty unless the table repeats the name
  };
  std::unordered_map<std::string, Holders> Positions;
};
