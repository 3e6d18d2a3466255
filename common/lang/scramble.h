// scramble.h -- the scrambling of the language string table. Texts are stored scrambled, behind
// the marker 0xA3, so they do not stand in the program file as plain text.
#pragma once

#include <string>
#include <string_view>

namespace lang {

// The key both directions walk; any 21 characters serve, as long as the table was scrambled with
// the same ones.
inline constexpr std::string_view ScrambleKey = "Tk4mWq9ZrB2xLp7Hv5NcJ";
inline constexpr char ScrambledMarker = '\xA3';

// Descrambles `text` in place, stopping at the end of the text or at a zero byte.
void Unscramble(std::string& text, std::string_view key = ScrambleKey);
// The inverse: the stored form, marker included.
std::string Scramble(std::string_view text, std::string_view key = ScrambleKey);

}  // namespace lang
