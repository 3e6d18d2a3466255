// crew_names.h -- names for new crew members, from a names file or a names list, and names made
// unique within a player's crew or among the players of a round.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Q7Random;

// A name from the names file: a random number of lines skipped (the round's pre-drawn table), then
// the next line that is neither empty nor a comment. "Vexil" when the file has none.
std::string RandomName(std::string_view namesFilePath, Q7Random& random);
// One line of a names list, chosen with a draw of the round's generator; "Vexil" when it is empty.
std::string NameFromList(std::string_view namesText, Q7Random& random);
// The name when it is free, else "NAME 2", "NAME 3", …, the base shortened to fit 30 characters.
std::string UniqueName(std::string_view name, const std::function<bool(std::string_view)>& taken);
// "NAME (number)", the base shortened to fit 30 characters.
std::string NumberedName(std::string_view name, int number);
