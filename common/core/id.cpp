// id.cpp -- Q7ID text forms.
#include "common/core/id.h"

#include <cstdio>

Q7ID IdFromText(std::string_view text) {
  if (text.size() != 4 || text == "NONE") return 0;
  bool digits = true;
  Q7ID number = 0;
  for (const char c : text) {
    // The sum keeps growing even after a non-digit, but it is then discarded.
    if (c < '0' || c > '9') digits = false;
    number = number * 10 + static_cast<Q7ID>(c - '0');
  }
  if (digits) return number;
  Q7ID packed = 0;
  // The first character goes into the lowest byte: text[3] is shifted in first and ends highest.
  for (int i = 3; i >= 0; --i) packed = (packed << 8) | static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
  return packed;
}

std::string IdToText(Q7ID id) {
  if (id == 0) return "NONE";
  if (id <= 9999) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(id));
    return digits;
  }
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((id >> (8 * i)) & 0xFF);
    // A zero byte ends the text early, so an id with high bytes of 0 gives fewer than four
    // characters.
    if (c == '\0') break;
    text += c;
  }
  return text;
}
