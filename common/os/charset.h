// charset.h -- the system's texts are single-byte Windows-1252; the operating system and the UI
// speak UTF-8. These conversions sit exactly where the two meet.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Windows-1252 to UTF-8. The five bytes that the code page leaves undefined map to the C1
// control characters of the same value, so every byte has a UTF-8 form and the round trip is exact.
std::string Utf8FromCp1252(std::string_view text);

// UTF-8 to Windows-1252. A character without a Windows-1252 form, or a malformed byte sequence,
// becomes '?'; `lossless` (when given) reports whether that happened.
std::string Cp1252FromUtf8(std::string_view text, bool* lossless = nullptr);

// Case folding of Windows-1252 letters, including the accented ones (Ä/ä, Š/š, Ÿ/ÿ ...).
char FoldCaseCp1252(char c);
std::string FoldCaseCp1252(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
// Ordering of case-folded texts, byte by byte (the order of sorted folder listings).
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace os
