// item_identity.h -- what makes a file or folder the same one however it is reached: its device
// and inode number. Links lead many paths to one item, and renaming a new file over a path gives
// the path another item; neither changes an identity.
#pragma once

#include <cstdint>
#include <string_view>

namespace os {

struct ItemIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  bool operator==(const ItemIdentity&) const = default;
};

// The identity of the item the path names, links followed; false when nothing is there.
bool IdentifyItem(std::string_view path, ItemIdentity& identity);

}  // namespace os
