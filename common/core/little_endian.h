// little_endian.h -- reading and writing the little-endian integers of the system's file formats.
#pragma once

#include <cstdint>

inline std::uint16_t ReadLE16(const std::uint8_t* bytes) {
  // bytes[1] is promoted to int before the shift, so a shift by 8 cannot overflow.
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t ReadLE32(const std::uint8_t* bytes) {
  // Each byte is widened to 32 bits before shifting, so a top byte of 0x80 or more never shifts
  // into the sign bit of an int.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline void WriteLE16(std::uint8_t* bytes, std::uint32_t value) {
  // Only the low 16 bits of value are written; higher bits are dropped.
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteLE32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
