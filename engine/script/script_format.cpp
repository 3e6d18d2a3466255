// script_format.cpp -- formatted texts of scripts.
#include "engine/script/script_format.h"

#include "common/core/id.h"
#include "engine/script/script_engine.h"

// Scans the format once: a '%' is a directive only before d, i or s, and each directive takes the
// next argument, 0 once they run out. With {5}, "%d%%d" gives "5%0": the middle '%' is copied as
// it is, since a '%' follows it.
std::string FormatScriptText(Q7ScriptEngine& engine, std::string_view format, std::span<const std::int32_t> arguments) {
  std::string text;
  text.reserve(format.size());
  std::size_t next = 0;
  const auto argument = [&]() { return next < arguments.size() ? arguments[next++] : 0; };
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    const char kind = at + 1 < format.size() ? format[at + 1] : '\0';
    if (c != '%' || (kind != 'd' && kind != 'i' && kind != 's')) {
      text += c;
      continue;
    }
    ++at;
    if (kind == 'd') text += std::to_string(argument());
    if (kind == 'i') text += IdToText(static_cast<Q7ID>(argument()));
    if (kind == 's') text += engine.TextOf(argument());
  }
  return text;
}
