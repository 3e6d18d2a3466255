// language_code.h -- texts chosen by a two-letter language code ("DE", "US"). Content writes the
// codes in upper case, users set them in any case: codes compare without case everywhere.
#pragma once

#include <string>
#include <string_view>

namespace lang {

// The text of a component with one line per language ("DE:Goldrausch", "US:Gold Rush"): the rest
// of the first line that starts with the code and a colon, "" when no line does.
std::string TextForLanguage(std::string_view component, std::string_view languageCode);
// The code as content writes it in entry names ("DescUS.rtf"): upper case.
std::string EntryLanguageCode(std::string_view languageCode);

}  // namespace lang
