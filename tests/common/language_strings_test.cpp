// language_strings_test.cpp -- the engine's language strings: the readable sources against the
// argument kinds their callers pass, the scrambled table built from them, and the lookup rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/lang/format.h"
#include "common/lang/language.h"
#include "common/lang/scramble.h"
#include "common/os/charset.h"

// Used both to install the active table and to inspect its entries directly.
const lang::LanguageTable* EngineLanguageTable();

namespace {

using TextFile = std::map<int, std::string>;

// NUMBER<TAB>TEXT lines; empty lines and lines starting with '#' are skipped, as the table
// generator does. Texts stay as they stand in the file (UTF-8).
TextFile ReadTextFile(const std::string& name) {
  // The path is built from VEXIL_SOURCE_DIR, so the files are found whatever the working directory
  // is.
  const std::string path = std::string(VEXIL_SOURCE_DIR) + "/engine/app/strings/" + name;
  // Binary mode keeps CRLF endings as they are, so the '\r' is removed below the same way on every
  // platform.
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  TextFile texts;
  std::string line;
  int lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    // A line with no number before the tab is reported and skipped instead of being passed to
    // std::stoi, which would throw on an empty string.
    if (tab == std::string::npos || tab == 0) {
      ADD_FAILURE() << path << ":" << lineNumber << ": expected NUMBER<TAB>TEXT";
      continue;
    }
    const int number = std::stoi(line.substr(0, tab));
    // emplace returns false for a number that is already present, so the first text is kept and
    // the duplicate is reported with its line.
    EXPECT_TRUE(texts.emplace(number, line.substr(tab + 1)).second) << path << ":" << lineNumber << ": twice";
  }
  return texts;
}

// std::map walks its keys in ascending order, so two of these vectors are equal exactly when their
// files hold the same set of numbers.
std::vector<int> Numbers(const TextFile& texts) {
  std::vector<int> numbers;
  for (const auto& entry : texts) numbers.push_back(entry.first);
  return numbers;
}

// gtest builds a fresh fixture for each test, so the three files are read again each time.
// TearDown clears the offset and the table, so later tests start with no table installed.
class EngineStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    lang::SetLanguageTable(EngineLanguageTable());
    lang::SetLanguageOffset(false);
  }
  void TearDown() override {
    lang::SetLanguageOffset(false);
    lang::SetLanguageTable(nullptr);
  }

  const TextFile German = ReadTextFile("German.txt");
  const TextFile English = ReadTextFile("English.txt");
  const TextFile Arguments = ReadTextFile("Arguments.txt");
};

TEST_F(EngineStrings, AllThreeFilesHaveTheSameNumbers) {
  ASSERT_FALSE(German.empty());
  EXPECT_EQ(Numbers(English), Numbers(German));
  EXPECT_EQ(Numbers(Arguments), Numbers(German));
}

// Every string's conversions, in both languages, match the arguments its callers pass.
TEST_F(EngineStrings, ConversionsMatchTheArgumentsCallersPass) {
  // Each entry in Arguments is a string of the letters i, s and f, in the order callers pass them,
  // or "-" for a string that takes no argument.
  for (const auto& [number, kinds] : Arguments) {
    ASSERT_TRUE(kinds == "-" || kinds.find_first_not_of("isf") == std::string::npos)
        << number << ": argument kinds \"" << kinds << "\"";
    const std::string expected = kinds == "-" ? "" : kinds;
    for (const TextFile* texts : {&German, &English}) {
      const auto text = texts->find(number);
      if (text == texts->end()) continue;  // reported by AllThreeFilesHaveTheSameNumbers
      // Texts are converted from UTF-8 to CP-1252 first, the form in which the table holds them,
      // before their conversions are read.
      EXPECT_EQ(lang::FormatKinds(os::Cp1252FromUtf8(text->second)), expected)
          << number << (texts == &German ? " German" : " English") << ": " << text->second;
    }
  }
}

TEST_F(EngineStrings, TableHoldsEverySourceTextInBothLanguages) {
  const lang::LanguageTable* table = EngineLanguageTable();
  ASSERT_NE(table, nullptr);
  // Each number appears once per language, so the count is the two files' sizes added together.
  EXPECT_EQ(table->Count, German.size() + English.size());
  // Lookup searches by halving: the numbers must rise strictly.
  EXPECT_TRUE(std::is_sorted(table->Entries, table->Entries + table->Count,
                             [](const lang::LanguageEntry& a, const lang::LanguageEntry& b) { return a.Number <= b.Number; }));

  for (const auto& [number, text] : German) {
    bool lossless = false;
    const std::string expected = os::Cp1252FromUtf8(text, &lossless);
    EXPECT_TRUE(lossless) << number;
    EXPECT_EQ(lang::LoadResStr(number), expected) << number << " German";
  }
  // With the offset set, the same numbers return the English texts.
  lang::SetLanguageOffset(true);
  for (const auto& [number, text] : English) {
    bool lossless = false;
    const std::string expected = os::Cp1252FromUtf8(text, &lossless);
    EXPECT_TRUE(lossless) << number;
    EXPECT_EQ(lang::LoadResStr(number), expected) << number << " English";
  }
}

TEST_F(EngineStrings, TextsAreStoredScrambled) {
  const lang::LanguageTable* table = EngineLanguageTable();
  ASSERT_NE(table, nullptr);
  for (std::size_t i = 0; i < table->Count; ++i) {
    const lang::LanguageEntry& entry = table->Entries[i];
    // Every entry must be non-empty and begin with ScrambledMarker; the remaining bytes hold the
    // scrambled text.
    ASSERT_GT(entry.Length, 0u) << entry.Number;
    EXPECT_EQ(entry.Text[0], lang::ScrambledMarker) << entry.Number;
  }
  // A long text reads nowhere in plain form.
  const std::string plain = os::Cp1252FromUtf8(German.at(50128));
  const lang::LanguageEntry* entry = std::find_if(table->Entries, table->Entries + table->Count,
                                                  [](const lang::LanguageEntry& e) { return e.Number == 50128; });
  ASSERT_NE(entry, table->Entries + table->Count);
  EXPECT_NE(std::string(entry->Text + 1, entry->Length - 1), plain);
}

TEST_F(EngineStrings, FormatResStrFillsInTheSelectedLanguage) {
  // With the offset off, 50110 formats in German; after SetLanguageOffset(true) the same number
  // and argument give the English text. The 50402 case shows the string's own %02d-style padding
  // producing "1:02:03".
  EXPECT_EQ(lang::FormatResStr(50110, {3}), "Ausgew\xE4hlte Objekte: 3");
  lang::SetLanguageOffset(true);
  EXPECT_EQ(lang::FormatResStr(50110, {3}), "Objects selected: 3");
  EXPECT_EQ(lang::FormatResStr(50402, {1, 2, 3}), "Playing time: 1:02:03");
}

// The text of 50700 is split at each '|', keeping a trailing piece, so a doubled or trailing bar
// produces an empty name and fails.
TEST_F(EngineStrings, RankNamesAreAListInBothLanguages) {
  for (const bool english : {false, true}) {
    lang::SetLanguageOffset(english);
    const std::string ranks = lang::LoadResStr(50700);
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = ranks.find('|', start);
      names.push_back(ranks.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    EXPECT_GE(names.size(), 10u) << (english ? "English" : "German");
    for (const std::string& name : names) EXPECT_FALSE(name.empty()) << ranks;
  }
}

// A small table of its own: German 50001 and 50002, English only for 50001, one text unscrambled.
class LanguageLookup : public ::testing::Test {
 protected:
  // Entries point into the member strings, which are initialized before SetUp runs and live as
  // long as the fixture, so the pointers stay valid until TearDown.
  void SetUp() override {
    Entries = {
        {50001, GermanOne.data(), GermanOne.size()},
        {50002, PlainTwo.data(), PlainTwo.size()},
        {50003, Empty.data(), Empty.size()},
        {50001 + lang::EnglishOffset, EnglishOne.data(), EnglishOne.size()},
    };
    // Table points into the vector's storage, so Entries must not grow or be reassigned while the
    // table is installed.
    Table = {Entries.data(), Entries.size()};
    lang::SetLanguageTable(&Table);
    lang::SetLanguageOffset(false);
  }
  void TearDown() override {
    lang::SetLanguageOffset(false);
    lang::SetLanguageTable(nullptr);
  }

  // GermanOne and EnglishOne carry the scrambled marker, PlainTwo does not and is returned as
  // stored, and Empty has length 0.
  const std::string GermanOne = lang::Scramble("Eins: %d");
  const std::string PlainTwo = "Zwei ohne Marke";
  const std::string Empty;
  const std::string EnglishOne = lang::Scramble("One: %d");
  std::vector<lang::LanguageEntry> Entries;
  lang::LanguageTable Table{};
};

// 50002 has no English entry, so with the offset set it falls back to the German text.
TEST_F(LanguageLookup, SelectedLanguageWithGermanFallback) {
  EXPECT_EQ(lang::LoadResStr(50001), "Eins: %d");
  EXPECT_EQ(lang::LoadResStr(50002), "Zwei ohne Marke");
  lang::SetLanguageOffset(true);
  EXPECT_EQ(lang::LoadResStr(50001), "One: %d");
  EXPECT_EQ(lang::FormatResStr(50001, {4}), "One: 4");
  EXPECT_EQ(lang::LoadResStr(50002), "Zwei ohne Marke");
  lang::SetLanguageOffset(false);
  EXPECT_EQ(lang::LoadResStr(50001), "Eins: %d");
}

// A number that is present with an empty text, absent numbers both above and below the stored
// ones, 0, and a null table all give "".
TEST_F(LanguageLookup, MissingTextsAreEmpty) {
  EXPECT_EQ(lang::LoadResStr(50003), "");
  EXPECT_EQ(lang::LoadResStr(50004), "");
  EXPECT_EQ(lang::LoadResStr(49999), "");
  EXPECT_EQ(lang::LoadResStr(0), "");
  lang::SetLanguageOffset(true);
  EXPECT_EQ(lang::LoadResStr(50004), "");
  EXPECT_EQ(lang::FormatResStr(50004, {1}), "");
  lang::SetLanguageTable(nullptr);
  EXPECT_EQ(lang::LoadResStr(50001), "");
}

// Only the two letters U and S, in any case, count as English; a null pointer is accepted and
// counts as not English.
TEST(IsEnglishLanguage, OnlyUsInAnyCase) {
  const struct {
    const char* Code;
    bool English;
  } cases[] = {{"US", true}, {"us", true}, {"Us", true}, {"uS", true},   {"DE", false},
               {"", false},  {"U", false}, {"USA", false}, {nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(lang::IsEnglishLanguage(c.Code), c.English) << (c.Code ? c.Code : "(null)");
}

}  // namespace
