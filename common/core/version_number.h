// version_number.h -- a version (major, minor, sub) as one comparable number, 100 × major +
// 10 × minor + sub. In 64 bits: versions come from files and may hold any 32-bit value.
#pragma once

#include <cstdint>

constexpr long long VersionNumber(std::int32_t major, std::int32_t minor, std::int32_t sub) {
  return 100ll * major + 10ll * minor + sub;
}
