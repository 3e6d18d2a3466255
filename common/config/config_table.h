// config_table.h -- the description of every configuration value: read in order by loading,
// saving and resetting.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ConfigEntryType : int {
  End = 0,
  String = 1,  // a text of at most 1024 characters in a fixed-size field
  Integer = 2,
  List = 3,    // a ';'-separated text of any length in a std::string field; stored as a string
  Company = 10,
  Product = 11,
  Section = 12,
};

struct ConfigEntry {
  ConfigEntryType Type;
  const char* Name;         // value name, or company/product/section name; "" for no value name
  std::size_t Offset;       // position of the field in Q7Config
  const char* TextDefault;  // String and List entries
  std::int32_t IntDefault;  // Integer entries
};

// The table, closed by an End entry.
extern const ConfigEntry ConfigTable[];
