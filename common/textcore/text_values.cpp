// text_values.cpp -- numbers and list items in core texts.
#include "common/textcore/text_values.h"

#include <cstdint>

namespace {

constexpr std::size_t ListPieceLimit = 50;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// 99 is not below any base, so non-alphanumeric characters always end a number.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

std::int32_t Clamp(long long value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Follows C prefixes: a leading 0 means octal, and "0x" followed by a hex digit means hex.
// Example: "010" gives 8, "0x1F" gives 31, and "08" gives 0, stopping at '8'.
bool ParseCInteger(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '0') {
    base = 8;
    if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && DigitValue(text[i + 2]) < 16) {
      base = 16;
      i += 2;
    }
  }
  const std::size_t start = i;
  long long magnitude = 0;
  while (i < text.size() && DigitValue(text[i]) < base) {
    // Digits past 2^40 are still consumed but no longer added, so the long long cannot overflow.
    // Clamp then settles on the int32 limit.
    if (magnitude < (1ll << 40)) magnitude = magnitude * base + DigitValue(text[i]);
    ++i;
  }
  // A bare sign, or text with no digits, gives false and leaves `value` unchanged.
  if (i == start) return false;
  value = Clamp(negative ? -magnitude : magnitude);
  return true;
}

// Leading zeros are decimal here. Text with no digits gives 0.
std::int32_t ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (magnitude < (1ll << 40)) magnitude = magnitude * 10 + (text[i] - '0');
    ++i;
  }
  return Clamp(negative ? -magnitude : magnitude);
}

// Each piece between ';' is cut to 50 characters, then trimmed. Empty pieces are skipped. Example:
// "AB=3; ;CD" gives AB with count 3, then CD without a count.
std::vector<ListItem> SplitListItems(std::string_view text) {
  std::vector<ListItem> items;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = TrimBlanks(text.substr(start, std::min(end - start, ListPieceLimit)));
    start = end + 1;
    if (piece.empty()) continue;
    ListItem item;
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      item.Name = piece;
    } else {
      item.Name = TrimBlanks(piece.substr(0, equals));
      item.HasCount = true;
      item.Count = ParseDecimal(piece.substr(equals + 1));
    }
    items.push_back(item);
  }
  return items;
}
