// language.h -- numbered language strings. Each program has its own table: German texts under
// their number, English ones under the number plus 5000, all stored scrambled.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "common/lang/format.h"

namespace lang {

inline constexpr int EnglishOffset = 5000;

struct LanguageEntry {
  int Number;
  const char* Text;  // stored form: marker and scrambled text, or plain text
  std::size_t Length;
};

struct LanguageTable {
  const LanguageEntry* Entries;  // sorted by number
  std::size_t Count;
};

// The program's table; until one is set every lookup gives "".
void SetLanguageTable(const LanguageTable* table);
// English texts when `english`, German ones otherwise.
void SetLanguageOffset(bool english);
// Whether a configured language code selects the English texts ("US" in any case).
bool IsEnglishLanguage(const char* languageCode);

// The text of a number in the selected language; the German text when the English one is
// missing; "" when both are.
std::string LoadResStr(int number);
// LoadResStr with its conversions filled in from the arguments.
std::string FormatResStr(int number, std::initializer_list<FormatArgument> arguments);

}  // namespace lang
