// shown_text.cpp -- escaping control characters for the terminal.
#include "common/core/shown_text.h"

#include <cstdio>

#include "common/os/charset.h"

bool IsControlCharacter(char c) {
  // Cast first: where char is signed, 0x81 would compare as a negative number and never match.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

std::string ShownText(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    if (!IsControlCharacter(c)) {
      safe += c;
      continue;
    }
    // Room for the four characters of "\x1b" and the closing NUL.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
    safe += escaped;
  }
  // The escapes are plain ASCII, which the conversion leaves as they are.
  return os::Utf8FromCp1252(safe);
}
