// charset_test.cpp -- Windows-1252 <-> UTF-8 conversion and Windows-1252 case folding.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/os/charset.h"

namespace {

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[3];
  for (const char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

TEST(Charset, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int value = 0; value < 256; ++value) {
    all += Byte(value);
    bool lossless = false;
    EXPECT_EQ(os::Cp1252FromUtf8(os::Utf8FromCp1252(Byte(value)), &lossless), Byte(value))
        << "byte " << value;
    EXPECT_TRUE(lossless) << "byte " << value;
  }
  EXPECT_EQ(os::Cp1252FromUtf8(os::Utf8FromCp1252(all)), all);
}

TEST(Charset, KnownCharactersConvertBothWays) {
  const struct {
    int Byte;
    const char* Utf8;
  } cases[] = {
      {0x41, "A"},          {0x80, "\u20AC"},  // euro sign
      {0x8A, "\u0160"},     {0x9A, "\u0161"},  // Š š
      {0x9F, "\u0178"},     {0xA0, "\u00A0"},  // Ÿ, no-break space
      {0xE4, "\u00E4"},     {0xFF, "\u00FF"},  // ä ÿ
      {0x81, "\xC2\x81"},                      // undefined in the code page: its C1 control
  };
  for (const auto& c : cases) {
    EXPECT_EQ(os::Utf8FromCp1252(Byte(c.Byte)), c.Utf8) << "byte " << c.Byte;
    EXPECT_EQ(os::Cp1252FromUtf8(c.Utf8), Byte(c.Byte)) << "byte " << c.Byte;
  }
}

// Characters outside the code page and malformed sequences become '?' without swallowing the
// characters around them (an overlong '/' must never come out as '/').
TEST(Charset, UnconvertibleInputGivesQuestionMarks) {
  const struct {
    const char* Utf8;
    const char* Expected;  // nullptr: "x", only '?'s, "y"
  } cases[] = {
      {"\u20AC5", "\x80" "5"},
      {"x\u03A9y", "x?y"},                // Omega
      {"x\U0001F600y", "x?y"},            // outside the basic plane
      {"x\xC3(y", "x?(y"},                // lead byte without continuation
      {"x\x80y", "x?y"},                  // lone continuation byte
      {"x\xFFy", "x?y"},                  // never valid in UTF-8
      {"x\xC0\xAFy", nullptr},            // overlong '/'
      {"x\xE0\x80\xAFy", nullptr},        // overlong '/'
      {"x\xED\xA0\x80y", nullptr},        // surrogate
      {"x\xF4\x90\x80\x80y", nullptr},    // beyond U+10FFFF
      {"x\xE2\x82y", nullptr},            // truncated euro sign
      {"x\xE2\x82", "x?" "?"},            // truncated at the end of the text
  };
  for (const auto& c : cases) {
    bool lossless = true;
    const std::string out = os::Cp1252FromUtf8(c.Utf8, &lossless);
    const bool expectLossless = std::string(c.Utf8) == "\u20AC5";
    EXPECT_EQ(lossless, expectLossless) << Hex(c.Utf8);
    if (c.Expected) {
      EXPECT_EQ(out, c.Expected) << Hex(c.Utf8);
    } else {
      ASSERT_GE(out.size(), 3u) << Hex(c.Utf8);
      EXPECT_EQ(out.front(), 'x') << Hex(c.Utf8);
      EXPECT_EQ(out.back(), 'y') << Hex(c.Utf8);
      EXPECT_EQ(out.substr(1, out.size() - 2).find_first_not_of('?'), std::string::npos)
          << Hex(c.Utf8) << " gave " << Hex(out);
    }
  }
}

// Python's codec as an independent table of the 251 bytes the code page defines.
TEST(Charset, MatchesPythonCodec) {
  FILE* pipe = ::popen(
      "python3 -c \"\n"
      "for b in range(256):\n"
      "    try:\n"
      "        print(b, bytes([b]).decode('cp1252').encode('utf-8').hex())\n"
      "    except UnicodeDecodeError:\n"
      "        print(b, '-')\n"
      "\" 2>/dev/null",
      "r");
  if (!pipe) GTEST_SKIP() << "cannot run python3";
  std::map<int, std::string> python;
  int value = 0;
  char hex[16];
  while (std::fscanf(pipe, "%d %15s", &value, hex) == 2) python[value] = hex;
  ::pclose(pipe);
  if (python.size() != 256) GTEST_SKIP() << "python3 with the cp1252 codec is not available";

  int defined = 0;
  for (const auto& [byte, utf8] : python) {
    if (utf8 == "-") continue;
    ++defined;
    EXPECT_EQ(Hex(os::Utf8FromCp1252(Byte(byte))), utf8) << "byte " << byte;
  }
  EXPECT_EQ(defined, 251);
}

TEST(Charset, CaseFolding) {
  const struct {
    int Upper, Lower;
  } pairs[] = {
      {'A', 'a'}, {'Z', 'z'}, {0xC4, 0xE4} /* Ä */, {0xD6, 0xF6} /* Ö */, {0xDC, 0xFC} /* Ü */,
      {0xC0, 0xE0} /* À */, {0xDE, 0xFE} /* Þ */, {0x8A, 0x9A} /* Š */, {0x8C, 0x9C} /* Œ */,
      {0x8E, 0x9E} /* Ž */, {0x9F, 0xFF} /* Ÿ */,
  };
  for (const auto& p : pairs) {
    const std::string upper = Byte(p.Upper), lower = Byte(p.Lower);
    EXPECT_EQ(os::FoldCaseCp1252(upper), lower) << "byte " << p.Upper;
    EXPECT_EQ(os::FoldCaseCp1252(lower), lower) << "byte " << p.Lower;
    EXPECT_TRUE(os::EqualNoCase("x" + upper + "y", "X" + lower + "Y")) << "byte " << p.Upper;
  }
  // Neither letters with a case nor neighbours of letters that have one.
  for (const int unchanged : {0x40 /* @ */, 0x5B /* [ */, 0x60 /* ` */, 0x7B /* { */, 0x30,
                              0x80, 0xD7 /* × */, 0xDF /* ß */, 0xF7 /* ÷ */, 0xBF, 0x9B}) {
    EXPECT_EQ(os::FoldCaseCp1252(static_cast<char>(unchanged)), static_cast<char>(unchanged))
        << "byte " << unchanged;
  }
  EXPECT_FALSE(os::EqualNoCase("\xD7", "\xF7"));  // × is not the capital of ÷
  EXPECT_FALSE(os::EqualNoCase("abc", "abcd"));
  EXPECT_FALSE(os::EqualNoCase("@", "`"));
  EXPECT_FALSE(os::EqualNoCase("Stra\xDF" "e", "STRASSE"));
  EXPECT_LT(os::CompareNoCase("apple", "BANANA"), 0);
  EXPECT_LT(os::CompareNoCase("ABC", "abcd"), 0);
  EXPECT_GT(os::CompareNoCase("\xC4", "z"), 0);  // Ä after the ASCII letters
  EXPECT_EQ(os::CompareNoCase("\xC4pfel", "\xE4PFEL"), 0);
}

}  // namespace
