// group_library.h -- process-wide settings of the group code, set once at start by each program.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GroupSortRule {
  std::string GroupPattern;  // groups whose name matches ...
  std::string SortList;      // ... get their entries ordered by this '|'-separated list
};

struct GroupLibrarySettings {
  // Written into every rewritten group's Maker when not empty (at most 30 characters).
  std::string Maker;
  // Where temporary files and packed folders go (with a trailing separator), or empty.
  std::string TempPath;
  // Applied when a group is rewritten (the frontend and the tools install the standard table).
  std::vector<GroupSortRule> SortTable;
  // Progress texts of long operations, with a percentage.
  std::function<void(std::string_view text, int percent)> Notify;
  // The time written into groups instead of the clock (reproducible content builds).
  std::optional<std::int32_t> FixedTime;
  // How long a change waits for another program that is changing the same group file.
  std::chrono::milliseconds LockPatience{60000};
};

GroupLibrarySettings& GroupLibrary();
// The order in which readers need the entries of each kind of group.
const std::vector<GroupSortRule>& StandardSortTable();
// The time a rewrite stamps (the fixed time when one is set).
std::int32_t GroupTimeNow();
void GroupNotify(std::string_view text, int percent);
