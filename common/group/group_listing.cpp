// group_listing.cpp -- a pattern's entries of a group.
#include "common/group/group_listing.h"

std::vector<GroupEntryInfo> ListEntries(Q7Group& group, std::string_view wildcard) {
  std::vector<GroupEntryInfo> entries;
  GroupEntryInfo info;
  // FindEntry starts the search and FindNextEntry continues it; collecting everything first keeps
  // later reads from disturbing the listing.
  for (bool found = group.FindEntry(wildcard, &info); found; found = group.FindNextEntry(wildcard, &info))
    entries.push_back(info);
  return entries;
}
