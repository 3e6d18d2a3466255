// charset.cpp -- Windows-1252 <-> UTF-8 and Windows-1252 case folding.
#include "common/os/charset.h"

#include <array>
#include <cstdint>

namespace os {
namespace {

// Code points of the bytes 0x80 ... 0x9F; the undefined ones keep their C1 value.
constexpr std::array<char32_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only the 32 bytes 0x80…0x9F go through the table. Every other byte is the code point of equal
// value, so 0x41 gives U+0041 and 0xE9 gives U+00E9.
char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return HighControlBlock[byte - 0x80];
  return byte;
}

// This is the inverse of CodePointOf. Values below 0x80 and from 0xA0 to 0xFF are their own byte;
// anything else is searched in the table, where the index plus 0x80 gives the byte. False means
// the character has no Windows-1252 form.
bool ByteOf(char32_t codePoint, unsigned char& byte) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    byte = static_cast<unsigned char>(codePoint);
    return true;
  }
  for (std::size_t i = 0; i < HighControlBlock.size(); ++i) {
    if (HighControlBlock[i] == codePoint) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

// Only values from CodePointOf arrive here, all below 0x10000, so the four-byte form is never
// needed. For 0xE9 the two-byte branch writes 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[pos]; returns false on a malformed sequence (pos then
// advances by one byte).
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    codePoint = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    ++pos;
    return false;
  }
  // A sequence cut off by the end of the text consumes only its lead byte, so the bytes after it
  // are decoded on their own.
  if (pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return false;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    // A byte that is not a continuation ends the sequence early. Only the lead is consumed, so
    // this byte is tried next as a lead of its own.
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Smallest holds the least value each length may carry, which rejects overlong forms: 0xC0 0x80
  // decodes to 0, which is below 0x80, so it fails.
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // A complete sequence whose value is refused (overlong, above 0x10FFFF or a surrogate) is
  // consumed whole, so it yields a single '?' in Cp1252FromUtf8.
  pos += static_cast<std::size_t>(length);
  if (value < Smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  codePoint = value;
  return true;
}

}  // namespace

std::string Utf8FromCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1252FromUtf8(std::string_view text, bool* lossless) {
  std::string out;
  out.reserve(text.size());
  bool exact = true;
  std::size_t pos = 0;
  // DecodeUtf8 advances pos by at least one byte on every call, so the loop ends. Each failure
  // adds one '?': the two bytes 0xC3 0xA9 become 0xE9, while a lone 0xFF becomes '?' and clears
  // exact.
  while (pos < text.size()) {
    char32_t codePoint = 0;
    unsigned char byte = 0;
    if (DecodeUtf8(text, pos, codePoint) && ByteOf(codePoint, byte)) {
      out += static_cast<char>(byte);
    } else {
      out += '?';
      exact = false;
    }
  }
  if (lossless) *lossless = exact;
  return out;
}

char FoldCaseCp1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 32);
  // À ... Þ except the multiplication sign fold onto à ... þ.
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 32);
  switch (byte) {
    case 0x8A: return static_cast<char>(0x9A);  // Š
    case 0x8C: return static_cast<char>(0x9C);  // Œ
    case 0x8E: return static_cast<char>(0x9E);  // Ž
    case 0x9F: return static_cast<char>(0xFF);  // Ÿ
    default: return c;
  }
}

std::string FoldCaseCp1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldCaseCp1252(c);
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Folded bytes compare as unsigned, so accented letters sort after all ASCII. When one text is a
// prefix of the other the shorter comes first, so "ab" sorts before "ABC".
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(FoldCaseCp1252(a[i]));
    const auto y = static_cast<unsigned char>(FoldCaseCp1252(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace os
