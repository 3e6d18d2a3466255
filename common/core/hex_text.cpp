// hex_text.cpp -- bytes as hexadecimal text and back.
#include "common/core/hex_text.h"

namespace {

// -1 marks a character that is not a hexadecimal digit, so BytesFromHex can reject the whole text.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void AppendHex(std::string& text, std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  for (const char c : bytes) {
    // The cast to unsigned char keeps each nibble in 0 … 15 even for bytes above 0x7F.
    text += Digits[static_cast<unsigned char>(c) >> 4];
    text += Digits[static_cast<unsigned char>(c) & 15];
  }
}

std::optional<std::string> BytesFromHex(std::string_view hex) {
  // Rejecting odd lengths first keeps hex[i + 1] inside the text.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = DigitValue(hex[i]), low = DigitValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}
