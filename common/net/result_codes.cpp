// result_codes.cpp -- the names of the packet stream's result codes.
#include "common/net/result_codes.h"

#include <array>

const char* ResultName(int code) {
  // The array is indexed by code, holding HighestResultCode + 1 (14) names in the enum's order.
  static constexpr std::array<const char*, HighestResultCode + 1> Names = {
      "No error",        "No good",       "No packet",
      "No data",         "No memory",     "Data error",
      "Send error",      "Receive error", "Packet out of order",
      "Stream not open", "Break",         "Incorrect packet type received",
      "File error",      "Data mismatch",
  };
  // Negative or too-large codes are refused before indexing.
  if (code < 0 || code > HighestResultCode) return "Undefined result";
  return Names[static_cast<std::size_t>(code)];
}
