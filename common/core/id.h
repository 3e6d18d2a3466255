// id.h -- Q7ID, the 32-bit identifier of an object definition, and its four-character text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using Q7ID = std::uint32_t;

// Four decimal digits give their number ("0012" is 12); other texts pack their four character
// codes with the first one in the lowest byte. "NONE" and texts of another length give 0.
Q7ID IdFromText(std::string_view text);
// 0 is "NONE", 1 ... 9999 four digits with leading zeros, anything else its bytes lowest first,
// up to the first zero byte (a text of at most four characters).
std::string IdToText(Q7ID id);
