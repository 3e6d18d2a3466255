// group_listing.h -- the entries of a group that match a pattern, listed before any is read (a
// read moves the group's search on).
#pragma once

#include <string_view>
#include <vector>

#include "common/group/group.h"

// In the group's order; size and packing as FindEntry reports them.
std::vector<GroupEntryInfo> ListEntries(Q7Group& group, std::string_view wildcard);
