// language_code.cpp -- texts chosen by a language code.
#include "common/lang/language_code.h"

#include "common/os/charset.h"

namespace lang {

// Lines end at CR or LF. The empty piece between "\r" and "\n" never matches. The colon must
// follow the code directly, so "DE:x" matches "de" but "DEU:x" does not.
std::string TextForLanguage(std::string_view component, std::string_view languageCode) {
  std::size_t start = 0;
  while (start < component.size()) {
    std::size_t end = component.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = component.size();
    const std::string_view line = component.substr(start, end - start);
    // The size test makes sure the colon position exists. "DE:" still matches "DE" and yields "".
    if (line.size() > languageCode.size() && line[languageCode.size()] == ':' &&
        os::EqualNoCase(line.substr(0, languageCode.size()), languageCode))
      return std::string(line.substr(languageCode.size() + 1));
    start = end + 1;
  }
  return {};
}

// Only ASCII a-z are raised. Any other byte stays as it is.
std::string EntryLanguageCode(std::string_view languageCode) {
  std::string code(languageCode);
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

}  // namespace lang
