// scramble_test.cpp -- the stored form of language strings: round trips, escapes, the stored
// backslash, and where descrambling stops.
#include "common/lang/scramble.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stored form without its marker, as the lookup hands it to Unscramble.
std::string StoredBody(std::string_view text) {
  const std::string stored = lang::Scramble(text);
  EXPECT_FALSE(stored.empty());
  if (stored.empty()) return {};
  EXPECT_EQ(stored.front(), lang::ScrambledMarker);
  return stored.substr(1);
}

std::string RoundTrip(std::string_view text) {
  std::string body = StoredBody(text);
  lang::Unscramble(body);
  return body;
}

std::string WalkedRange() {
  std::string text;
  for (char c = '0'; c <= 'z'; ++c) text += c;
  return text;
}

TEST(Scramble, RoundTripRestoresTheText) {
  const std::string longText =
      "Ein Text, der deutlich länger ist als der Schlüssel, damit dieser mehrmals umläuft: 0123456789 "
      "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string cases[] = {
      "",
      "Hello, World! (plain ASCII) 12:34",
      WalkedRange(),
      "a\\b",
      "\\\\",
      "x\\",
      "\\",
      "Stra\xDF" "e \xE4\xF6\xFC \x80 100%",  // cp1252: ß ä ö ü €
      "8",  // scrambles to the stored backslash with the first key character
      longText,
      longText + "\\" + longText,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    ASSERT_GT(lang::ScrambleKey.size(), 0u);
    EXPECT_EQ(RoundTrip(text), text);
  }
  EXPECT_GT(longText.size(), lang::ScrambleKey.size());
}

TEST(Scramble, ScramblingChangesTheWalkedCharactersOnly) {
  // '0' is the zero of the walk, so a run of them scrambles to the key itself.
  const std::string zeros(lang::ScrambleKey.size(), '0');
  EXPECT_EQ(StoredBody(zeros), lang::ScrambleKey);
  // Characters outside '0' ... 'z' pass unchanged and use up no key character.
  EXPECT_EQ(StoredBody(" !\"#$%&'()*+,-./{|}~\xE4\x80"), " !\"#$%&'()*+,-./{|}~\xE4\x80");
  EXPECT_EQ(StoredBody(". 0 ,0"), ". T ,k");
}

TEST(Scramble, EscapedCharacterIsKeptAndUsesNoKeyCharacter) {
  const std::string plain = StoredBody("ab");
  const std::string escaped = StoredBody("\\Aab");
  ASSERT_EQ(escaped.size(), 4u);
  EXPECT_EQ(escaped.substr(0, 2), "\\A");
  EXPECT_EQ(escaped.substr(2), plain);

  // An escaped backslash likewise.
  EXPECT_EQ(StoredBody("\\\\ab").substr(2), plain);
}

TEST(Scramble, ScrambledBackslashIsStoredAsF8) {
  // Whatever the key position, no scrambled character is a backslash: escapes stay recognisable.
  bool hitStoredBackslash = false;
  for (std::size_t position = 0; position < lang::ScrambleKey.size(); ++position) {
    for (int code = 1; code < 256; ++code) {
      const char c = static_cast<char>(code);
      // A backslash escapes; 0xF8 itself is refused by the table generator.
      if (c == '\\' || c == '\xF8') continue;
      const std::string text = std::string(position, '0') + c;
      const std::string body = StoredBody(text);
      ASSERT_EQ(body.find('\\'), std::string::npos) << "position " << position << " code " << code;
      if (body.back() == '\xF8') hitStoredBackslash = true;
      std::string back = body;
      lang::Unscramble(back);
      ASSERT_EQ(back, text) << "position " << position << " code " << code;
    }
  }
  EXPECT_TRUE(hitStoredBackslash);

  // One found by trying every single character with the first key character.
  int found = -1;
  for (int code = '0'; code <= 'z' && found < 0; ++code)
    if (StoredBody(std::string(1, static_cast<char>(code))) == "\xF8") found = code;
  ASSERT_GE(found, 0);
  std::string body = "\xF8";
  lang::Unscramble(body);
  EXPECT_EQ(body, std::string(1, static_cast<char>(found)));
}

TEST(Scramble, UnscrambleStopsAtTheEnd) {
  // A trailing backslash escapes nothing; the text before it descrambles as usual.
  std::string trailing = StoredBody("ab") + "\\";
  lang::Unscramble(trailing);
  EXPECT_EQ(trailing, "ab\\");

  // A text that is only a backslash.
  std::string lone = "\\";
  lang::Unscramble(lone);
  EXPECT_EQ(lone, "\\");
}

TEST(Scramble, UnscrambleStopsAtAZeroByte) {
  const std::string after = StoredBody("xyz");
  std::string text = StoredBody("ab") + std::string(1, '\0') + after;
  lang::Unscramble(text);
  EXPECT_EQ(text, std::string("ab") + std::string(1, '\0') + after);

  // A backslash right before the zero byte escapes nothing, and the zero byte still ends the walk.
  std::string escaped = StoredBody("ab") + "\\" + std::string(1, '\0') + after;
  lang::Unscramble(escaped);
  EXPECT_EQ(escaped, std::string("ab\\") + std::string(1, '\0') + after);
}

}  // namespace
