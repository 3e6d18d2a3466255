// text_values.h -- the small readers the core compiler shares: numbers the way C's "%i" and
// "atoi" read them, and the "name=count;" items of lists.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Reads a number like C's "%i": leading blanks, a sign, "0x" hexadecimal, a leading "0" octal,
// else decimal. False when the text does not start a number. Values beyond 32 bits are clamped.
bool ParseCInteger(std::string_view text, std::int32_t& value);
// Reads a decimal number like "atoi": 0 when there is none.
std::int32_t ParseDecimal(std::string_view text);

struct ListItem {
  std::string_view Name;  // trimmed
  bool HasCount = false;
  std::int32_t Count = 0;
};

// Splits a list value at ';': each piece (at most 50 characters) trimmed of blanks, with an
// optional "=count".
std::vector<ListItem> SplitListItems(std::string_view text);
