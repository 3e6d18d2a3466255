// language.cpp -- language string lookup.
#include "common/lang/language.h"

#include <algorithm>

#include "common/lang/scramble.h"
#include "common/os/charset.h"

namespace lang {
namespace {

// Process-wide state set by the two setters below and read by every lookup.
const LanguageTable* Table = nullptr;
int Offset = 0;

const LanguageEntry* Find(int number) {
  if (!Table) return nullptr;
  const LanguageEntry* end = Table->Entries + Table->Count;
  // The binary search depends on Entries being sorted ascending by Number. If a number appears
  // twice, the first one is found.
  const LanguageEntry* found = std::lower_bound(
      Table->Entries, end, number, [](const LanguageEntry& entry, int n) { return entry.Number < n; });
  return found != end && found->Number == number ? found : nullptr;
}

}  // namespace

void SetLanguageTable(const LanguageTable* table) { Table = table; }

void SetLanguageOffset(bool english) { Offset = english ? EnglishOffset : 0; }

bool IsEnglishLanguage(const char* languageCode) {
  return languageCode && os::EqualNoCase(languageCode, "US");
}

std::string LoadResStr(int number) {
  // The number is reduced modulo 65536 before the offset is added, so 70000 looks up 4464, or 9464
  // for English.
  const int base = number % 65536;
  const LanguageEntry* entry = Find(base + Offset);
  if (!entry) entry = Find(base);
  if (!entry) return {};
  std::string text(entry->Text, entry->Length);
  // Text without the marker is returned as stored. Marked text loses the marker and is unscrambled
  // with the default key.
  if (text.empty() || text.front() != ScrambledMarker) return text;
  text.erase(0, 1);
  Unscramble(text);
  return text;
}

std::string FormatResStr(int number, std::initializer_list<FormatArgument> arguments) {
  return FormatText(LoadResStr(number), arguments);
}

}  // namespace lang
