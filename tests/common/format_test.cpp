// format_test.cpp -- checked printf-style formatting and the argument kinds of a format.
#include "common/lang/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// The cross-check below hands generated formats to snprintf on purpose.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace {

// Streams the format into the failure message, so a failing case among the many below names its
// format, and EXPECT_EQ lets the other cases still run.
void ExpectFormat(std::string_view format, std::initializer_list<lang::FormatArgument> arguments,
                  std::string_view expected) {
  EXPECT_EQ(lang::FormatText(format, arguments), expected) << "format \"" << format << "\"";
}

// These cases show that int, long, unsigned, long long, const char*, std::string and double
// arguments are all accepted, and that a null char pointer given to %s prints nothing.
TEST(FormatText, FormatsLikePrintf) {
  ExpectFormat("%d", {42}, "42");
  ExpectFormat("%d", {-7}, "-7");
  ExpectFormat("%i", {3L}, "3");
  // 4000000000 does not fit in a 32-bit int, so the unsigned literal must keep its own kind to
  // print in full.
  ExpectFormat("%u", {4000000000u}, "4000000000");
  ExpectFormat("%d", {1234567890123LL}, "1234567890123");
  ExpectFormat("%5d", {42}, "   42");
  ExpectFormat("%-5d|", {42}, "42   |");
  ExpectFormat("%02d:%02d", {7, 5}, "07:05");
  ExpectFormat("%+d", {5}, "+5");
  ExpectFormat("%s", {"Vexil"}, "Vexil");
  ExpectFormat("%s", {std::string("text")}, "text");
  ExpectFormat("%s", {static_cast<const char*>(nullptr)}, "");
  ExpectFormat("%10s", {"abc"}, "       abc");
  ExpectFormat("%-4s|", {"ab"}, "ab  |");
  ExpectFormat("%.2s", {"abcdef"}, "ab");
  ExpectFormat("%.1f", {3.14159}, "3.1");
  ExpectFormat("%6.2f", {-2.5}, " -2.50");
  ExpectFormat("%x", {255}, "ff");
  ExpectFormat("%X", {255}, "FF");
  ExpectFormat("%#x", {255}, "0xff");
  ExpectFormat("%c", {65}, "A");
  ExpectFormat("100%%", {}, "100%");
  ExpectFormat("%d%%", {50}, "50%");
  ExpectFormat("%s hat %d Punkte.", {"Anna", 12}, "Anna hat 12 Punkte.");
  // Arguments left over after the last conversion are ignored without error.
  ExpectFormat("no conversions", {1, "x"}, "no conversions");
  ExpectFormat("", {}, "");
}

// 8 flags times 8 sizes give 64 prefixes, each tried with d, X, g and s, so 256 comparisons; for
// example "[%08.2d]" with -1234 yields "[   -1234]", because a precision turns off the 0 flag for
// integers.
TEST(FormatText, AgreesWithSnprintfOnFlagsWidthsAndPrecisions) {
  const char* flags[] = {"", "-", "+", " ", "0", "#", "-+", "0#"};
  const char* sizes[] = {"", "1", "7", "12", ".0", ".3", "8.2", "15.10"};
  for (const char* flag : flags) {
    for (const char* size : sizes) {
      const std::string prefix = std::string("[%") + flag + size;
      char expected[256];
      const std::string integer = prefix + "d]";
      std::snprintf(expected, sizeof expected, integer.c_str(), -1234);
      EXPECT_EQ(lang::FormatText(integer, {-1234}), expected) << integer;
      const std::string hex = prefix + "X]";
      std::snprintf(expected, sizeof expected, hex.c_str(), 0xBEEF);
      EXPECT_EQ(lang::FormatText(hex, {0xBEEF}), expected) << hex;
      const std::string real = prefix + "g]";
      std::snprintf(expected, sizeof expected, real.c_str(), 2.718281828);
      EXPECT_EQ(lang::FormatText(real, {2.718281828}), expected) << real;
      const std::string text = prefix + "s]";
      std::snprintf(expected, sizeof expected, text.c_str(), "Gr\xE4" "ber");
      EXPECT_EQ(lang::FormatText(text, {"Gr\xE4" "ber"}), expected) << text;
    }
  }
}

// Width 300 gives 299 spaces before the "1", and a 5000-character %s argument comes back whole
// between the brackets, so long results are not cut short.
TEST(FormatText, LongOutputIsComplete) {
  const std::string wide = lang::FormatText("%300d|", {1});
  EXPECT_EQ(wide, std::string(299, ' ') + "1|");
  const std::string text(5000, 'q');
  EXPECT_EQ(lang::FormatText("<%s>", {text}), "<" + text + ">");
}

// When the argument's kind does not fit the conversion, the conversion text is copied as it
// stands: %5.1f with the int 3 gives "%5.1f", so an int is not widened to double.
TEST(FormatText, MismatchedArgumentPrintsTheConversion) {
  ExpectFormat("%d", {"abc"}, "%d");
  ExpectFormat("%s", {5}, "%s");
  ExpectFormat("%5.1f", {3}, "%5.1f");
  ExpectFormat("%c", {"A"}, "%c");
  ExpectFormat("%d", {2.5}, "%d");
  // The mismatched argument is used up: the next conversion takes the next argument.
  ExpectFormat("%d and %s", {"x", "y"}, "%d and y");
}

// A conversion that finds no argument left prints nothing, while %% still prints "%": "%d-%d-%d"
// with {1} gives "1--".
TEST(FormatText, MissingArgumentsPrintNothing) {
  ExpectFormat("%d", {}, "");
  ExpectFormat("[%s]", {}, "[]");
  ExpectFormat("%d-%d-%d", {1}, "1--");
  ExpectFormat("%s %% %s", {"a"}, "a % ");
}

// The star width, length modifiers, %n, %p and a lone trailing % are copied unchanged.
TEST(FormatText, UnsupportedConversionsArePrintedLiterally) {
  ExpectFormat("%n", {1}, "%n");
  ExpectFormat("%p", {1}, "%p");
  ExpectFormat("%*d", {5, 6}, "%*d");
  ExpectFormat("%ld", {5}, "%ld");
  ExpectFormat("50%", {}, "50%");
  // They take no argument.
  ExpectFormat("%n%d", {7}, "%n7");
}

// Integer conversions (d i u x X c) map to 'i', floating ones (f e g E G) to 'f', s to 's' and
// unsupported ones to '?'. %% adds nothing, so "%%d" is empty because its second % is escaped.
TEST(FormatKinds, OneLetterPerConversion) {
  const struct {
    const char* Format;
    const char* Kinds;
  } cases[] = {
      {"", ""},
      {"plain text", ""},
      {"%d", "i"},
      {"%5d", "i"},
      {"%-05d", "i"},
      {"%i%u%x%X%c", "iiiii"},
      {"%f%e%g%E%G", "fffff"},
      {"%.1f", "f"},
      {"%s", "s"},
      {"%10s", "s"},
      {"%s hat %d Punkte (%.1f%%)", "sif"},
      {"%d.%d%d", "iii"},
      {"100%%", ""},
      {"%d%%", "i"},
      {"%%d", ""},
      {"%n", "?"},
      {"%p", "?"},
      {"%*d", "?"},
      {"%ld", "?"},
      {"%s %n %d", "s?i"},
      {"50%", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(lang::FormatKinds(c.Format), c.Kinds) << "format \"" << c.Format << "\"";
}

}  // namespace
