// text_core.h -- the compiler of core texts: ini-like texts of "[Section]" headers and "Key=Value"
// lines, read into and written from plain fixed-size records by static description tables. Records
// are defaulted first; only values that differ from a default record are written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class CoreKind : int {
  End = 0,
  Text = 1,        // character array of Size characters and a NUL
  IdArray = 2,     // Size × Q7ID, comma-separated
  IntArray = 3,    // Size × int32, comma-separated
  NameList = 4,    // Q7NameList
  IdList = 5,      // Q7IDList
  ObjectList = 6,  // object numbers; resolved by the round's object list
  Section = 10,    // the row's name is the section name (may hold one %s or %d for the argument)
};

struct CoreRow {
  const char* Name;
  CoreKind Kind;
  std::size_t Offset;  // of the field in the record
  std::size_t Size;    // characters (Text) or elements (arrays)
};

// Reads `text` into `record` (already defaulted). Unknown sections and keys, malformed lines and
// unreadable numbers are skipped.
void CompileCore(const CoreRow* table, std::string_view text, void* record, std::string_view sectionArgument = {});
// Appends the rows of `record` that differ from `defaults` to `out`.
void WriteCore(const CoreRow* table, const void* record, const void* defaults, std::string& out,
               std::string_view sectionArgument = {});
// A whole core text: WriteCore into an empty text, then the closing blank.
std::string WriteCoreText(const CoreRow* table, const void* record, const void* defaults,
                          std::string_view sectionArgument = {});

// The section name of a Section row with its argument filled in.
std::string FormatSectionName(const char* name, std::string_view argument);
