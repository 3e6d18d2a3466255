// format.h -- printf-style formatting of texts that come from tables (language strings), with the
// arguments checked against the conversions: a text whose conversion does not fit its argument
// prints the conversion as it stands instead of reading the wrong type.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace lang {

class FormatArgument {
 public:
  FormatArgument(int value) : Value(static_cast<long long>(value)) {}
  FormatArgument(unsigned value) : Value(static_cast<long long>(value)) {}
  FormatArgument(long value) : Value(static_cast<long long>(value)) {}
  FormatArgument(long long value) : Value(value) {}
  FormatArgument(double value) : Value(value) {}
  FormatArgument(const char* value) : Value(std::string_view(value ? value : "")) {}
  FormatArgument(std::string_view value) : Value(value) {}
  FormatArgument(const std::string& value) : Value(std::string_view(value)) {}

  char Kind() const;  // 'i', 'f' or 's'
  const std::variant<long long, double, std::string_view>& Get() const { return Value; }

 private:
  std::variant<long long, double, std::string_view> Value;
};

// Formats like snprintf. Supported conversions: d i u x X c s f e g E G and %%, with the flags
// "-+ 0#", a width and a precision. Missing arguments print nothing.
std::string FormatText(std::string_view format, std::initializer_list<FormatArgument> arguments);

// The argument kinds a format asks for, one letter per conversion ('i', 'f', 's'); '?' stands for
// a conversion that is not supported.
std::string FormatKinds(std::string_view format);

}  // namespace lang
