// registry_tree.cpp -- parsing and writing the settings file.
#include "common/os/registry_tree.h"

#include <cstdio>
#include <vector>

#include "common/os/charset.h"

namespace os {
namespace {

// Written as the first line by Format and skipped by Parse, as is "REGEDIT4".
constexpr std::string_view FileHeader = "Windows Registry Editor Version 5.00";

bool HasControlCharacter(std::string_view text) {
  // Bytes are compared unsigned, so Windows-1252 letters above 0x7F are not taken for control
  // characters; a line break in a name or text would split its line in the file.
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::string Quote(std::string_view text) {
  // The text is converted to UTF-8 before escaping, and only '\' and '"' get a backslash: a"b\c is
  // written as "a\"b\\c".
  std::string out = "\"";
  for (const char c : Utf8FromCp1252(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Reads a quoted text at line[pos] (pos at the opening quote); leaves pos after the closing one.
bool Unquote(std::string_view line, std::size_t& pos, std::string& text) {
  if (pos >= line.size() || line[pos] != '"') return false;
  std::string utf8;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      text = Cp1252FromUtf8(utf8);
      return true;
    }
    // A backslash takes the next byte as it stands; a backslash at the end of the line, or a
    // missing closing quote, fails.
    if (c == '\\') {
      if (++pos >= line.size()) return false;
      c = line[pos];
    }
    utf8 += c;
  }
  return false;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A trailing '\r' is dropped too, so files with CRLF line ends read the same.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

bool ParseDword(std::string_view digits, std::uint32_t& number) {
  // At most eight hex digits, so the number fits 32 bits without overflow; "1f" and "0000001F"
  // both give 31.
  if (digits.empty() || digits.size() > 8) return false;
  number = 0;
  for (const char c : digits) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace

std::size_t RegistryTree::Key::PositionOf(std::string_view name) const {
  const auto found = ValueIndex.find(FoldCaseCp1252(name));
  // Values.size() stands for "not found"; the lookup goes through the case-folded index.
  return found == ValueIndex.end() ? Values.size() : found->second;
}

void RegistryTree::Key::AddValue(std::string_view name, RegistryValue data) {
  // try_emplace keeps the first index for a name, so when a hand-edited file holds a name twice,
  // lookups find the first copy while both are kept and written back.
  ValueIndex.try_emplace(FoldCaseCp1252(name), Values.size());
  Values.push_back(Value{std::string(name), std::move(data)});
}

const RegistryTree::Key* RegistryTree::FindKey(std::string_view key) const {
  const auto found = KeyIndex.find(FoldCaseCp1252(key));
  // A pointer into Keys stays valid only until KeyFor adds a key.
  return found == KeyIndex.end() ? nullptr : &Keys[found->second];
}

const RegistryValue* RegistryTree::Find(std::string_view key, std::string_view name) const {
  const Key* k = FindKey(key);
  if (!k) return nullptr;
  const std::size_t position = k->PositionOf(name);
  return position < k->Values.size() ? &k->Values[position].Data : nullptr;
}

RegistryTree::Key& RegistryTree::KeyFor(std::string_view key) {
  // A new key keeps the spelling first used; later spellings that differ only in case reach the
  // same key.
  const auto [found, added] = KeyIndex.try_emplace(FoldCaseCp1252(key), Keys.size());
  if (added) Keys.push_back(Key{std::string(key), {}, {}});
  return Keys[found->second];
}

bool RegistryTree::Set(std::string_view key, std::string_view name, RegistryValue value) {
  // An empty key is refused because Format would write "[]", which Parse rejects as too short;
  // control characters would break the one-entry-per-line format.
  if (key.empty() || key.find(']') != std::string_view::npos || HasControlCharacter(key) ||
      HasControlCharacter(name) || HasControlCharacter(value.Text))
    return false;
  Key& k = KeyFor(key);
  const std::size_t position = k.PositionOf(name);
  // An existing value is replaced in place, keeping its position and the spelling of its name.
  if (position < k.Values.size())
    k.Values[position].Data = std::move(value);
  else
    k.AddValue(name, std::move(value));
  return true;
}

bool RegistryTree::SetString(std::string_view key, std::string_view name, std::string_view text) {
  return Set(key, name, RegistryValue{RegistryValue::Kind::String, std::string(text), 0});
}

bool RegistryTree::SetDword(std::string_view key, std::string_view name, std::uint32_t number) {
  return Set(key, name, RegistryValue{RegistryValue::Kind::Dword, {}, number});
}

bool RegistryTree::Remove(std::string_view key, std::string_view name) {
  const auto found = KeyIndex.find(FoldCaseCp1252(key));
  if (found == KeyIndex.end()) return false;
  Key& k = Keys[found->second];
  // A name that is not there gives false and leaves the key as it was.
  if (k.PositionOf(name) == k.Values.size()) return false;
  // A hand-edited file may hold a name twice: every copy goes, so no older one resurfaces.
  std::erase_if(k.Values, [&](const Value& v) { return EqualNoCase(v.Name, name); });
  // Erasing shifts the later values, so the index is rebuilt from scratch.
  k.ValueIndex.clear();
  for (std::size_t i = 0; i < k.Values.size(); ++i) k.ValueIndex.try_emplace(FoldCaseCp1252(k.Values[i].Name), i);
  return true;
}

std::string RegistryTree::Format() const {
  std::string out(FileHeader);
  out += "\n";
  // Keys and values come out in the order they were first added, which keeps the order of a parsed
  // file.
  for (const Key& k : Keys) {
    out += "\n[" + Utf8FromCp1252(k.Name) + "]\n";
    for (const Value& v : k.Values) {
      out += Quote(v.Name) + "=";
      switch (v.Data.Type) {
        case RegistryValue::Kind::String:
          out += Quote(v.Data.Text);
          break;
        case RegistryValue::Kind::Dword: {
          char digits[16];
          // Eight lowercase hex digits, e.g. 31 gives "dword:0000001f"; 6 + 8 bytes and the
          // terminating zero fit the 16-byte buffer.
          std::snprintf(digits, sizeof digits, "dword:%08x", v.Data.Number);
          out += digits;
          break;
        }
        case RegistryValue::Kind::Other:
          // Other values are written back as Parse found them.
          out += Utf8FromCp1252(v.Data.Text);
          break;
      }
      out += "\n";
    }
  }
  return out;
}

bool RegistryTree::Parse(std::string_view fileText, std::string& error) {
  *this = RegistryTree();
  Key* current = nullptr;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  // A byte order mark is tolerated in front of the first line.
  if (fileText.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start < fileText.size()) {
    // Each '\n' ends a line; a last line without one is read to the end of the text.
    std::size_t end = fileText.find('\n', start);
    if (end == std::string_view::npos) end = fileText.size();
    const std::string_view line = Trim(fileText.substr(start, end - start));
    start = end + 1;
    // Line numbers count every line from 1, blank and comment lines included, so errors point at
    // the file's own lines.
    ++lineNumber;
    // On any failure the tree is emptied again, so a half-read file never counts as loaded.
    const auto fail = [&](const char* reason) {
      error = "line " + std::to_string(lineNumber) + ": " + reason;
      *this = RegistryTree();
      return false;
    };
    if (line.empty() || line.front() == ';' || line == FileHeader || line == "REGEDIT4") continue;
    if (line.front() == '[') {
      // "[]" is two bytes and fails, which matches Set's refusal of an empty key.
      if (line.back() != ']' || line.size() < 3) return fail("malformed key line");
      const std::string name = Cp1252FromUtf8(line.substr(1, line.size() - 2));
      // current points into Keys, which KeyFor may move; it is only used until the next key line,
      // which sets it anew.
      current = &KeyFor(name);
      continue;
    }
    // Values before the first key line have no key to go into.
    if (!current) return fail("value outside of any key");
    std::size_t pos = 0;
    std::string name;
    if (!Unquote(line, pos, name)) return fail("malformed value name");
    const std::string_view rest = Trim(line.substr(pos));
    if (rest.empty() || rest.front() != '=') return fail("missing '='");
    const std::string_view data = Trim(rest.substr(1));
    RegistryValue value;
    if (!data.empty() && data.front() == '"') {
      std::size_t dataPos = 0;
      // Text after the closing quote, as in "a"x, makes the line malformed.
      if (!Unquote(data, dataPos, value.Text) || dataPos != data.size())
        return fail("malformed text value");
      value.Type = RegistryValue::Kind::String;
    } else if (data.substr(0, 6) == "dword:") {
      // ParseDword rejects no digits, more than eight, or anything that is not a hex digit.
      if (!ParseDword(data.substr(6), value.Number)) return fail("malformed dword value");
      value.Type = RegistryValue::Kind::Dword;
    } else if (!data.empty()) {
      // Other value types are kept as they stand; they read as missing values.
      value.Type = RegistryValue::Kind::Other;
      value.Text = Cp1252FromUtf8(data);
    } else {
      return fail("missing value");
    }
    // A duplicate name is appended; see AddValue for which copy lookups see.
    current->AddValue(name, std::move(value));
  }
  return true;
}

}  // namespace os
