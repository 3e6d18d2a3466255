// format.cpp -- checked printf-style formatting.
#include "common/lang/format.h"

#include <cstdio>
#include <vector>

// The formats handed to snprintf below are single conversions checked against their argument.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace lang {
namespace {

// The span of one '%' specification in the format. Valid is set only when a supported letter
// closes the span.
struct Conversion {
  std::size_t Begin = 0;
  std::size_t End = 0;  // one past the conversion letter
  char Letter = 0;
  bool Valid = false;
};

// Parses the conversion that starts at format[pos] == '%'.
Conversion ParseConversion(std::string_view format, std::size_t pos) {
  Conversion conversion;
  conversion.Begin = pos;
  std::size_t i = pos + 1;
  while (i < format.size() && std::string_view("-+ 0#").find(format[i]) != std::string_view::npos) ++i;
  // Width and precision each take at most three digits. In "%1234d" the fourth digit '4' is read
  // as the letter, so the conversion is not Valid.
  int digits = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9' && digits < 3) ++i, ++digits;
  if (i < format.size() && format[i] == '.') {
    ++i;
    digits = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && digits < 3) ++i, ++digits;
  }
  // A '%' at the very end of the format leaves Letter 0 and Valid false, with End at the format's
  // end.
  if (i < format.size()) {
    conversion.Letter = format[i];
    conversion.Valid = std::string_view("diuxXcsfegEG%").find(conversion.Letter) != std::string_view::npos;
    ++i;
  }
  conversion.End = i;
  return conversion;
}

// Gives the argument kind a letter needs. '%' and unsupported letters give '?', which no
// FormatArgument::Kind returns, so such a conversion never takes an argument's value.
char KindOf(char letter) {
  switch (letter) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'c': return 'i';
    case 'f': case 'e': case 'g': case 'E': case 'G': return 'f';
    case 's': return 's';
    default: return '?';
  }
}

}  // namespace

// The cases follow the variant's order of alternatives: long long, double, string_view.
char FormatArgument::Kind() const {
  switch (Value.index()) {
    case 0: return 'i';
    case 1: return 'f';
    default: return 's';
  }
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  std::string out;
  auto next = arguments.begin();
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos) {
      out += format.substr(pos);
      break;
    }
    out += format.substr(pos, percent - pos);
    const Conversion conversion = ParseConversion(format, percent);
    pos = conversion.End;
    const std::string_view spec = format.substr(conversion.Begin, conversion.End - conversion.Begin);
    // An unsupported specification is copied as it stands and takes no argument.
    if (!conversion.Valid) {
      out += spec;
      continue;
    }
    // Any specification ending in '%' prints one '%', so "%5%" does too.
    if (conversion.Letter == '%') {
      out += '%';
      continue;
    }
    // Arguments are taken in order. A conversion without one prints nothing, and extra arguments
    // are ignored.
    if (next == arguments.end()) continue;
    const FormatArgument& argument = *next++;
    // The argument is used up even on a mismatch. For example, "%d" with a text prints "%d".
    if (argument.Kind() != KindOf(conversion.Letter)) {
      out += spec;
      continue;
    }
    const std::string specText(spec);
    // snprintf returns the full length it needs, so a second pass with that length plus one always
    // fits.
    std::vector<char> buffer(64);
    for (;;) {
      int written = 0;
      // The conversion was validated above and its argument has the matching type.
      if (const auto* text = std::get_if<std::string_view>(&argument.Get())) {
        // The value is copied into a std::string so that snprintf gets a zero-terminated string,
        // which a string_view need not be.
        const std::string value(*text);
        written = std::snprintf(buffer.data(), buffer.size(), specText.c_str(), value.c_str());
      } else if (const auto* number = std::get_if<long long>(&argument.Get())) {
        std::string wide = specText;
        // "ll" goes before the letter, turning "%5d" into "%5lld" to match long long. %c takes an
        // int instead.
        if (conversion.Letter != 'c') wide.insert(wide.size() - 1, "ll");
        if (conversion.Letter == 'c')
          written = std::snprintf(buffer.data(), buffer.size(), wide.c_str(), static_cast<int>(*number));
        else
          written = std::snprintf(buffer.data(), buffer.size(), wide.c_str(), *number);
      } else {
        written = std::snprintf(buffer.data(), buffer.size(), specText.c_str(), std::get<double>(argument.Get()));
      }
      // On an encoding error nothing is appended for this conversion.
      if (written < 0) break;
      if (static_cast<std::size_t>(written) < buffer.size()) {
        out.append(buffer.data(), static_cast<std::size_t>(written));
        break;
      }
      // For example, a result of 100 characters with a 64-byte buffer resizes to 101 and formats
      // again.
      buffer.resize(static_cast<std::size_t>(written) + 1);
    }
  }
  return out;
}

std::string FormatKinds(std::string_view format) {
  std::string kinds;
  std::size_t pos = 0;
  while ((pos = format.find('%', pos)) != std::string_view::npos) {
    const Conversion conversion = ParseConversion(format, pos);
    pos = conversion.End;
    // Only a bare "%%" is skipped. "%5%" is Valid with the letter '%', and KindOf turns that into
    // '?'.
    if (conversion.Letter == '%' && conversion.End == conversion.Begin + 2) continue;
    kinds += conversion.Valid ? KindOf(conversion.Letter) : '?';
  }
  return kinds;
}

}  // namespace lang
