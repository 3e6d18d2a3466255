// wildcard.cpp -- wildcard matching of entry names.
#include "common/group/wildcard.h"

namespace {

// Longest extension SplitName keeps. Extensions that agree in their first ten characters compare
// as equal.
constexpr std::size_t ExtensionLimit = 10;

// Upper case of a-z and of the Latin-1 umlauts ä, ö, ü; other characters stay.
char Upper(char c) {
  // ASCII lower and upper case letters are 32 apart, so 'a' (97) becomes 'A' (65).
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  switch (static_cast<unsigned char>(c)) {
    case 0xE4: return static_cast<char>(0xC4);
    case 0xF6: return static_cast<char>(0xD6);
    case 0xFC: return static_cast<char>(0xDC);
    default: return c;
  }
}

// Drops everything up to and including the last forward slash or backslash, so "a/b\c.txt" gives
// "c.txt". A name without either separator comes back whole.
std::string_view LastComponent(std::string_view text) {
  const std::size_t slash = text.find_last_of("\\/");
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

// Splits at the last dot; the dot stays with the base.
void SplitName(std::string_view name, std::string_view& base, std::string_view& extension) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    base = name;
    extension = {};
    return;
  }
  // The dot stays in the base, so "x.tar.gz" splits into base "x.tar." and extension "gz". A name
  // without a dot gets an empty extension.
  base = name.substr(0, dot + 1);
  extension = name.substr(dot + 1, ExtensionLimit);
}

// Compares position by position and stops with a match at the first '*' on either side, so a '*'
// in the name counts as well. For example, "da*" against "data" matches at index 2, while "data"
// against "dat" fails at index 3 because only the name has ended.
bool MatchPart(std::string_view pattern, std::string_view name) {
  std::size_t i = 0;
  for (;; ++i) {
    const bool patternEnd = i >= pattern.size();
    const bool nameEnd = i >= name.size();
    if (!patternEnd && pattern[i] == '*') return true;
    if (!nameEnd && name[i] == '*') return true;
    if (patternEnd && nameEnd) return true;
    if (patternEnd || nameEnd) return false;
    if (Upper(pattern[i]) != Upper(name[i])) return false;
  }
}

}  // namespace

// Paths are stripped from both sides, so a directory in the pattern is ignored. Base and extension
// must each match on their own. For "*.*", the base "*." and the extension "*" both start with
// '*', so every name matches, even one without a dot.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::string_view patternBase, patternExtension, nameBase, nameExtension;
  SplitName(LastComponent(pattern), patternBase, patternExtension);
  SplitName(LastComponent(name), nameBase, nameExtension);
  return MatchPart(patternBase, nameBase) && MatchPart(patternExtension, nameExtension);
}

bool SameEntryName(std::string_view first, std::string_view second) {
  // Unlike WildcardMatch, the lengths must be equal and '*' is an ordinary character.
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (Upper(first[i]) != Upper(second[i])) return false;
  return true;
}

std::string EntryNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = Upper(c);
  return key;
}

// Empty pieces are skipped. With '|', "a||b" gives "a" and "b", a leading or trailing separator
// adds nothing, and an empty list gives no patterns.
std::vector<std::string_view> SplitPatternList(std::string_view list, char separator) {
  std::vector<std::string_view> patterns;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(separator, start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) patterns.push_back(list.substr(start, end - start));
    // start can pass the size by one after the last separator, and that ends the loop.
    start = end + 1;
  }
  return patterns;
}
