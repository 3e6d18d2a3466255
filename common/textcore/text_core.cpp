// text_core.cpp -- compiling and writing core texts.
#include "common/textcore/text_core.h"

#include <cstdint>
#include <cstring>

#include "common/core/id.h"
#include "common/textcore/id_list.h"
#include "common/textcore/text_values.h"

namespace {

// Limits on the parsed text: section names and keys are cut to 100 characters, a value line to
// 4096, and an ID piece to 30 before its length is checked.
constexpr std::size_t SectionLimit = 100;
constexpr std::size_t KeyLimit = 100;
constexpr std::size_t ValueLimit = 4096;
constexpr std::size_t IdPieceLimit = 30;

// The table row's Offset must match the record's layout, since the field is reached by plain byte
// arithmetic with no type check.
template <typename T>
T* Field(void* record, const CoreRow& row) {
  return reinterpret_cast<T*>(static_cast<char*>(record) + row.Offset);
}

template <typename T>
const T* Field(const void* record, const CoreRow& row) {
  return reinterpret_cast<const T*>(static_cast<const char*>(record) + row.Offset);
}

// Lines that start with any other character, such as ';', '#' or a blank, are ignored by
// CompileCore.
bool StartsValueLine(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '~' ||
         c == '+' || c == '-';
}

// Calls visit(piece) for the first `limit` comma-separated pieces.
template <typename Visit>
void ForPieces(std::string_view value, std::size_t limit, Visit visit) {
  // An empty value still visits one empty piece, and a trailing comma visits an empty last piece.
  // Example: "1,,3" with limit 2 visits "1" and "" and then stops. Elements beyond the visited
  // pieces are not touched.
  std::size_t start = 0;
  for (std::size_t n = 0; n < limit && start <= value.size(); ++n) {
    std::size_t end = value.find(',', start);
    if (end == std::string_view::npos) end = value.size();
    visit(n, value.substr(start, end - start));
    if (end == value.size()) break;
    start = end + 1;
  }
}

// Text copies at most Size characters and writes the NUL at index Size, so the field needs Size +
// 1 bytes.
void StoreValue(const CoreRow& row, std::string_view value, void* record) {
  switch (row.Kind) {
    case CoreKind::Text: {
      char* field = Field<char>(record, row);
      const std::size_t length = std::min(value.size(), row.Size);
      std::memcpy(field, value.data(), length);
      field[length] = '\0';
      break;
    }
    case CoreKind::IdArray: {
      Q7ID* field = Field<Q7ID>(record, row);
      ForPieces(value, row.Size, [&](std::size_t n, std::string_view piece) {
        piece = piece.substr(0, IdPieceLimit);
        // A piece that is not four characters long, or is "NONE", stores 0. Unlike IntArray, a
        // visited piece always overwrites its element.
        field[n] = piece.size() == 4 && piece != "NONE" ? IdFromText(piece) : 0;
      });
      break;
    }
    case CoreKind::IntArray: {
      std::int32_t* field = Field<std::int32_t>(record, row);
      ForPieces(value, row.Size, [&](std::size_t n, std::string_view piece) {
        std::int32_t number = 0;
        // A piece that does not parse keeps the element's previous value. Example: "5,x" with Size
        // 3 sets element 0 to 5 and leaves elements 1 and 2 as they were.
        if (ParseCInteger(piece, number)) field[n] = number;
      });
      break;
    }
    case CoreKind::NameList:
      // Read clears the list first, so a repeated key replaces the earlier list instead of adding
      // to it.
      Field<Q7NameList>(record, row)->Read(value);
      break;
    case CoreKind::IdList:
      Field<Q7IDList>(record, row)->Read(value);
      break;
    case CoreKind::ObjectList: {
      // The numbers are kept as text until the round's objects exist.
      char* field = Field<char>(record, row);
      const std::size_t length = std::min(value.size(), row.Size);
      std::memcpy(field, value.data(), length);
      field[length] = '\0';
      break;
    }
    default:
      break;
  }
}

// Each Section row's name is formatted with the argument and compared exactly with the line's
// section, as are keys, so case matters. Rows before any Section row match only lines before any
// header. The first matching row wins.
const CoreRow* FindRow(const CoreRow* table, std::string_view section, std::string_view key,
                       std::string_view argument) {
  std::string expected;
  for (const CoreRow* row = table; row->Kind != CoreKind::End; ++row) {
    if (row->Kind == CoreKind::Section) {
      expected = FormatSectionName(row->Name, argument);
      continue;
    }
    if (expected == section && key == row->Name) return row;
  }
  return nullptr;
}

// Text fields compare as strings, so bytes after the NUL are ignored. Arrays and lists compare
// bytewise, including Capacity and Padding.
bool Differs(const CoreRow& row, const void* record, const void* defaults) {
  switch (row.Kind) {
    case CoreKind::Text:
    case CoreKind::ObjectList:
      return std::strcmp(Field<char>(record, row), Field<char>(defaults, row)) != 0;
    case CoreKind::IdArray:
      return std::memcmp(Field<Q7ID>(record, row), Field<Q7ID>(defaults, row), row.Size * sizeof(Q7ID)) != 0;
    case CoreKind::IntArray:
      return std::memcmp(Field<std::int32_t>(record, row), Field<std::int32_t>(defaults, row),
                         row.Size * sizeof(std::int32_t)) != 0;
    case CoreKind::NameList:
      return std::memcmp(Field<Q7NameList>(record, row), Field<Q7NameList>(defaults, row), sizeof(Q7NameList)) != 0;
    case CoreKind::IdList:
      return std::memcmp(Field<Q7IDList>(record, row), Field<Q7IDList>(defaults, row), sizeof(Q7IDList)) != 0;
    default:
      return false;
  }
}

// IdArray writes all Size elements, zero IDs included. Only IntArray trims trailing defaults.
std::string ValueText(const CoreRow& row, const void* record, const void* defaults) {
  std::string text;
  switch (row.Kind) {
    case CoreKind::Text:
      return Field<char>(record, row);
    case CoreKind::IdArray:
      for (std::size_t n = 0; n < row.Size; ++n) {
        if (n) text += ',';
        text += IdToText(Field<Q7ID>(record, row)[n]);
      }
      return text;
    case CoreKind::IntArray: {
      // Trailing elements equal to their defaults are left out.
      const std::int32_t* values = Field<std::int32_t>(record, row);
      const std::int32_t* standard = Field<std::int32_t>(defaults, row);
      // `last` stays 0 when every element equals its default, so element 0 is always written.
      // Example: values {0,7,0} against defaults {0,0,0} give "0,7".
      std::size_t last = 0;
      for (std::size_t n = 0; n < row.Size; ++n)
        if (values[n] != standard[n]) last = n;
      for (std::size_t n = 0; n <= last; ++n) {
        if (n) text += ',';
        text += std::to_string(values[n]);
      }
      return text;
    }
    case CoreKind::NameList:
      return Field<Q7NameList>(record, row)->Write();
    case CoreKind::IdList:
      return Field<Q7IDList>(record, row)->Write();
    case CoreKind::ObjectList:
      return Field<char>(record, row);
    default:
      return text;
  }
}

}  // namespace

// Each "%s", "%d" or "%i" is replaced by the whole argument, and any other '%' is kept. Example:
// "Player%d" with argument "1" gives "Player1".
std::string FormatSectionName(const char* name, std::string_view argument) {
  std::string formatted;
  for (const char* c = name; *c; ++c) {
    if (c[0] == '%' && (c[1] == 's' || c[1] == 'd' || c[1] == 'i')) {
      formatted += argument;
      ++c;
    } else {
      formatted += *c;
    }
  }
  return formatted;
}

// The current section lasts until the next header line. Lines under a section the table does not
// know find no row and are dropped.
void CompileCore(const CoreRow* table, std::string_view text, void* record, std::string_view sectionArgument) {
  if (!table || !record) return;
  std::string section;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // A line ends at its CR or LF, so texts with either line end read alike.
    if (const std::size_t cr = line.find('\r'); cr != std::string_view::npos) line = line.substr(0, cr);
    if (line.empty()) continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']', 1);
      // Without a ']', the rest of the line becomes the section name.
      section = std::string(line.substr(1, std::min(close == std::string_view::npos ? line.size() - 1 : close - 1, SectionLimit)));
      continue;
    }
    if (!StartsValueLine(line.front())) continue;
    // The line is cut before '=' is searched, so an '=' past 4096 characters counts as none.
    line = line.substr(0, ValueLimit);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The key is not trimmed, so "Key =" does not match a row named "Key".
    const std::string_view key = line.substr(0, std::min(equals, KeyLimit));
    if (const CoreRow* row = FindRow(table, section, key, sectionArgument))
      StoreValue(*row, line.substr(equals + 1), record);
  }
}

void WriteCore(const CoreRow* table, const void* record, const void* defaults, std::string& out,
               std::string_view sectionArgument) {
  // A section's header waits until its first differing row, so all-default sections are left out.
  // A blank line goes before every header except at the start of `out`.
  std::string pendingHeader;
  for (const CoreRow* row = table; row->Kind != CoreKind::End; ++row) {
    if (row->Kind == CoreKind::Section) {
      pendingHeader = "[" + FormatSectionName(row->Name, sectionArgument) + "]\r\n";
      continue;
    }
    if (!Differs(*row, record, defaults)) continue;
    // An empty ObjectList is never written, even when it differs from the default.
    if (row->Kind == CoreKind::ObjectList && !*Field<char>(record, *row)) continue;
    if (!pendingHeader.empty()) {
      if (!out.empty()) out += "\r\n";
      out += pendingHeader;
      pendingHeader.clear();
    }
    out += row->Name;
    out += '=';
    out += ValueText(*row, record, defaults);
    out += "\r\n";
  }
}

std::string WriteCoreText(const CoreRow* table, const void* record, const void* defaults,
                          std::string_view sectionArgument) {
  std::string text;
  WriteCore(table, record, defaults, text, sectionArgument);
  text += ' ';
  return text;
}
