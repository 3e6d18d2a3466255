// scramble.cpp -- scrambling and descrambling of language strings. The walk covers the characters
// '0' ... 'z' (75 of them); a backslash protects the character after it, and a scrambled result
// that would be a backslash is stored as 0xF8, so escapes stay recognisable.
#include "common/lang/scramble.h"

namespace lang {
namespace {

constexpr int RangeFirst = 0x30;
constexpr int RangeLast = 0x7A;
constexpr int RangeSize = RangeLast - RangeFirst + 1;  // 75
constexpr unsigned char StoredBackslash = 0xF8;

int KeyValue(char k) {
  const int value = static_cast<unsigned char>(k);
  return value < RangeFirst ? RangeFirst : (value > RangeLast ? RangeLast : value);
}

bool InRange(unsigned char c) { return c >= RangeFirst && c <= RangeLast; }

}  // namespace

void Unscramble(std::string& text, std::string_view key) {
  if (key.empty()) return;
  std::size_t keyPos = 0;
  for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    if (text[i] == '\\') {
      // The escaped character stays as it is; a backslash at the very end escapes nothing.
      if (i + 1 < text.size() && text[i + 1] != '\0') ++i;
      continue;
    }
    auto c = static_cast<unsigned char>(text[i]);
    if (c == StoredBackslash) c = '\\';
    if (InRange(c)) {
      int result = c - KeyValue(key[keyPos]) + RangeFirst;
      if (result < RangeFirst) result += RangeSize;
      c = static_cast<unsigned char>(result);
      keyPos = (keyPos + 1) % key.size();
    }
    text[i] = static_cast<char>(c);
  }
}

std::string Scramble(std::string_view text, std::string_view key) {
  std::string out(1, ScrambledMarker);
  std::size_t keyPos = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += '\\';
      if (i + 1 < text.size()) out += text[++i];
      continue;
    }
    if (InRange(c) && !key.empty()) {
      int result = c + KeyValue(key[keyPos]) - RangeFirst;
      if (result > RangeLast) result -= RangeSize;
      c = result == '\\' ? StoredBackslash : static_cast<unsigned char>(result);
      keyPos = (keyPos + 1) % key.size();
    }
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace lang
