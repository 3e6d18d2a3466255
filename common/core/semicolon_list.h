// semicolon_list.h -- lists of files held in one text, separated by ';', as the command line and
// the settings pass them. Items compare without case, as file names do; duplicates are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Adds an item to a ';'-separated list unless the list has it already (compared without case).
void AddToSemicolonList(std::string& list, std::string_view item);
// The non-empty items of a ';'-separated list.
std::vector<std::string_view> SplitSemicolonList(std::string_view list);
// The number of items of a ';'-separated list.
int SemicolonListCount(std::string_view list);
