// entry_index.cpp -- entry positions by name.
#include "common/group/entry_index.h"

#include <utility>

#include "common/group/wildcard.h"

// The first Add for a name makes its position First. A later Add with a smaller position swaps
// them, so First always holds the lowest position. Adding 7 and then 3 gives First 3 and Later
// {7}.
void EntryNameIndex::Add(std::string_view name, std::size_t position) {
  const auto [slot, added] = Positions.try_emplace(EntryNameKey(name), Holders{position, {}});
  if (added) return;
  Holders& holders = slot->second;
  if (position < holders.First) std::swap(position, holders.First);
  holders.Later.insert(position);
}

// Removing a position that is not held changes nothing. Removing First promotes the smallest entry
// of the ordered Later set, and the name disappears only when no position is left.
void EntryNameIndex::Remove(std::string_view name, std::size_t position) {
  const auto slot = Positions.find(EntryNameKey(name));
  if (slot == Positions.end()) return;
  Holders& holders = slot->second;
  if (position != holders.First) {
    holders.Later.erase(position);
  } else if (holders.Later.empty()) {
    Positions.erase(slot);
  } else {
    holders.First = *holders.Later.begin();
    holders.Later.erase(holders.Later.begin());
  }
}

std::optional<std::size_t> EntryNameIndex::Find(std::string_view name) const {
  const auto slot = Positions.find(EntryNameKey(name));
  if (slot == Positions.end()) return std::nullopt;
  return slot->second.First;
}
