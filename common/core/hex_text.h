// hex_text.h -- bytes written as two lowercase hexadecimal digits each: how text files of the
// round keep data that may hold any byte (line ends, '=', '[').
#pragma once

#include <optional>
#include <string>
#include <string_view>

void AppendHex(std::string& text, std::string_view bytes);
// The bytes of hexadecimal text (either case); none when it is not pairs of hexadecimal digits.
std::optional<std::string> BytesFromHex(std::string_view hex);
