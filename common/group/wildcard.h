// wildcard.h -- matching entry names against patterns, the way every group search does: without
// case, base name and extension compared apart, "*" matching the rest (only its first occurrence
// counts; "?" is an ordinary character), so "*.*" matches every name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

bool WildcardMatch(std::string_view pattern, std::string_view name);
// Whether two entry names are the same name: compared whole, without case as searches compare.
// An entry is replaced, renamed, deleted or read by its name with this, never by WildcardMatch,
// under which "data.description2" matches "data.description1" (extensions count to ten characters).
bool SameEntryName(std::string_view first, std::string_view second);
// The form in which SameEntryName compares a name: two names are the same exactly when their keys
// are equal.
std::string EntryNameKey(std::string_view name);
// Splits a pattern list at `separator` ("|" for sort lists, ";" for add and delete lists).
std::vector<std::string_view> SplitPatternList(std::string_view list, char separator);
