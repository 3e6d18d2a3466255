// core_test_support.h -- what the core tests share: filling every field a description table names
// with non-default values (remembering the text each value must be written as), comparing records
// field by field, the text the writer must produce for them, and Python's configparser as a reader
// of core texts that is not ours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/core/id.h"
#include "common/textcore/id_list.h"
#include "common/textcore/text_core.h"

namespace coretest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes a row's field takes in its record.
inline std::size_t FieldBytes(const CoreRow& row) {
  switch (row.Kind) {
    case CoreKind::Text:
      return row.Size + 1;
    case CoreKind::IdArray:
      return row.Size * sizeof(Q7ID);
    case CoreKind::IntArray:
      return row.Size * sizeof(std::int32_t);
    case CoreKind::NameList:
      return sizeof(Q7NameList);
    case CoreKind::IdList:
      return sizeof(Q7IDList);
    default:
      return 0;
  }
}

inline std::size_t CountRows(const CoreRow* table) {
  std::size_t count = 0;
  while (table[count].Kind != CoreKind::End) ++count;
  return count;
}

// One filled row: its section and the value text it must be written with.
struct FilledRow {
  const CoreRow* Row = nullptr;
  std::string Section;
  std::string Value;
};

// A four-character ID that is neither digits nor "NONE", different for every (row, element).
inline std::string LetterId(std::size_t row, std::size_t element) {
  const std::string text{static_cast<char>('A' + row % 26), static_cast<char>('a' + element % 26),
                         static_cast<char>('0' + row / 26 % 10), '_'};
  return text;
}

// Gives every field the table names a value that differs from its default and records the text
// form the writer must give it. Texts fill their whole length; arrays get distinct numbers in
// every element; lists get a few items.
inline std::vector<FilledRow> FillAllRows(const CoreRow* table, void* record, std::size_t salt = 0) {
  static constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ=;,.#%0123456789";
  std::vector<FilledRow> filled;
  std::string section;
  char* base = static_cast<char*>(record);
  for (std::size_t index = 0; table[index].Kind != CoreKind::End; ++index) {
    const CoreRow& row = table[index];
    const std::size_t seed = index + 97 * salt;
    if (row.Kind == CoreKind::Section) {
      section = row.Name;
      continue;
    }
    FilledRow entry{&row, section, {}};
    switch (row.Kind) {
      case CoreKind::Text: {
        std::string text(row.Size, 'x');
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = Alphabet[(i * 7 + seed) % Alphabet.size()];
        text.front() = static_cast<char>('A' + seed % 26);
        text.back() = 'z';  // no blank at either end, which other readers would trim
        std::memcpy(base + row.Offset, text.c_str(), text.size() + 1);
        entry.Value = text;
        break;
      }
      case CoreKind::IntArray: {
        auto* values = reinterpret_cast<std::int32_t*>(base + row.Offset);
        for (std::size_t n = 0; n < row.Size; ++n) {
          const auto magnitude = static_cast<std::int32_t>(1000 + 37 * seed + 11 * n);
          values[n] = n % 2 ? -magnitude : magnitude;
          entry.Value += (n ? "," : "") + std::to_string(values[n]);
        }
        break;
      }
      case CoreKind::IdArray: {
        auto* ids = reinterpret_cast<Q7ID*>(base + row.Offset);
        for (std::size_t n = 0; n < row.Size; ++n) {
          // Letters packed into bytes, and numbers written with four digits.
          std::string text = LetterId(seed, n);
          Q7ID id = 0;
          if (n % 2) {
            const auto number = static_cast<unsigned>(100 + seed + n);
            char digits[8];
            std::snprintf(digits, sizeof digits, "%04u", number);
            text = digits;
            id = number;
          } else {
            id = static_cast<Q7ID>(text[0]) | static_cast<Q7ID>(text[1]) << 8 | static_cast<Q7ID>(text[2]) << 16 |
                 static_cast<Q7ID>(text[3]) << 24;
          }
          ids[n] = id;
          entry.Value += (n ? "," : "") + text;
        }
        break;
      }
      case CoreKind::IdList: {
        auto* list = reinterpret_cast<Q7IDList*>(base + row.Offset);
        const std::string letters = LetterId(seed, 3);
        const Q7ID lettersId = static_cast<Q7ID>(letters[0]) | static_cast<Q7ID>(letters[1]) << 8 |
                               static_cast<Q7ID>(letters[2]) << 16 | static_cast<Q7ID>(letters[3]) << 24;
        const Q7ID number = static_cast<Q7ID>(17 + seed);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(number));
        list->Ids[0] = lettersId, list->Counts[0] = 3;
        list->Ids[1] = number, list->Counts[1] = 0;
        list->Ids[2] = 0x5A5A5A5Au, list->Counts[2] = -5;  // "ZZZZ"
        entry.Value = letters + "=3;" + digits + "=0;ZZZZ=-5;";
        break;
      }
      case CoreKind::NameList: {
        auto* list = reinterpret_cast<Q7NameList*>(base + row.Offset);
        const std::string longName = "Granite" + std::string(23, static_cast<char>('a' + seed % 26));
        std::strcpy(list->Names[0], "Earth");
        list->Counts[0] = 5;
        std::strcpy(list->Names[1], "Rock Big");
        list->Counts[1] = 0;
        std::strcpy(list->Names[2], longName.c_str());  // 30 characters, the most a name holds
        list->Counts[2] = -2;
        entry.Value = "Earth=5; Rock Big=0; " + longName + "=-2; ";
        break;
      }
      default:
        ADD_FAILURE() << "unexpected row kind in " << row.Name;
        break;
    }
    filled.push_back(entry);
  }
  return filled;
}

// The text the writer must produce for filled rows: "[Section]" headers, an empty line between
// sections, "Key=Value" lines, CR LF line ends and one closing blank.
inline std::string ExpectedCoreText(const std::vector<FilledRow>& rows) {
  std::string text;
  std::string section;
  bool first = true;
  for (const FilledRow& row : rows) {
    if (first || row.Section != section) {
      if (!first) text += "\r\n";
      text += "[" + row.Section + "]\r\n";
      section = row.Section;
      first = false;
    }
    text += std::string(row.Row->Name) + "=" + row.Value + "\r\n";
  }
  return text + " ";
}

// Every field of the table equal in both records, and every byte no row names unchanged from
// `untouched` (the compiler writes nowhere else).
template <typename Record>
void ExpectSameFields(const CoreRow* table, const Record& expected, const Record& actual, const Record* untouched) {
  const auto* want = reinterpret_cast<const unsigned char*>(&expected);
  const auto* got = reinterpret_cast<const unsigned char*>(&actual);
  std::vector<bool> covered(sizeof(Record), false);
  std::string section;
  for (const CoreRow* row = table; row->Kind != CoreKind::End; ++row) {
    if (row->Kind == CoreKind::Section) {
      section = row->Name;
      continue;
    }
    const std::size_t bytes = FieldBytes(*row);
    ASSERT_LE(row->Offset + bytes, sizeof(Record)) << section << "/" << row->Name;
    std::size_t compared = bytes;
    // A text is equal up to its NUL.
    if (row->Kind == CoreKind::Text) compared = std::strlen(reinterpret_cast<const char*>(want + row->Offset)) + 1;
    EXPECT_EQ(std::memcmp(want + row->Offset, got + row->Offset, compared), 0) << section << "/" << row->Name;
    for (std::size_t i = 0; i < bytes; ++i) covered[row->Offset + i] = true;
  }
  if (!untouched) return;
  const auto* original = reinterpret_cast<const unsigned char*>(untouched);
  for (std::size_t i = 0; i < sizeof(Record); ++i)
    if (!covered[i]) {
      EXPECT_EQ(got[i], original[i]) << "byte " << i << " belongs to no row but changed";
    }
}

// No two rows of a table share a byte of the record, and every row lies inside it.
inline void ExpectDisjointFields(const CoreRow* table, std::size_t recordSize) {
  std::vector<std::string> owner(recordSize);
  std::string section;
  for (const CoreRow* row = table; row->Kind != CoreKind::End; ++row) {
    if (row->Kind == CoreKind::Section) {
      section = row->Name;
      continue;
    }
    const std::string name = section + "/" + row->Name;
    ASSERT_LE(row->Offset + FieldBytes(*row), recordSize) << name;
    for (std::size_t i = row->Offset; i < row->Offset + FieldBytes(*row); ++i) {
      EXPECT_TRUE(owner[i].empty()) << name << " overlaps " << owner[i];
      owner[i] = name;
    }
  }
}

// --- Python's configparser as an independent reader ---------------------------------------------

inline bool PythonAvailable() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

// (section, key) → value as configparser reads the file.
using ReadValues = std::map<std::pair<std::string, std::string>, std::string>;

inline std::optional<ReadValues> ReadWithConfigParser(const fs::path& file, const fs::path& scratch) {
  const fs::path script = scratch / "read_core.py";
  WriteFile(script,
            "import configparser, sys\n"
            "parser = configparser.ConfigParser(delimiters=('=',), interpolation=None, strict=False)\n"
            "parser.optionxform = str\n"
            "with open(sys.argv[1], encoding='latin-1') as f:\n"
            "    parser.read_file(f)\n"
            "lines = []\n"
            "for section in parser.sections():\n"
            "    for key in parser[section]:\n"
            "        lines.append(section + '\\x1f' + key + '\\x1f' + parser[section][key])\n"
            "sys.stdout.buffer.write('\\n'.join(lines).encode('latin-1'))\n");
  const std::string command = "python3 '" + script.string() + "' '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  if (::pclose(pipe) != 0) return std::nullopt;
  ReadValues values;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    const std::size_t first = line.find('\x1f');
    const std::size_t second = line.find('\x1f', first + 1);
    if (first == std::string::npos || second == std::string::npos) return std::nullopt;
    values[{line.substr(0, first), line.substr(first + 1, second - first - 1)}] = line.substr(second + 1);
  }
  return values;
}

// What another reader must report for filled rows: their values, trailing blanks trimmed.
inline ReadValues ExpectedReadValues(const std::vector<FilledRow>& rows) {
  ReadValues values;
  for (const FilledRow& row : rows) {
    std::string value = row.Value;
    while (!value.empty() && value.back() == ' ') value.pop_back();
    values[{row.Section, row.Row->Name}] = value;
  }
  return values;
}

}  // namespace coretest
