// registry_tree.h -- the settings file in memory: keys in file order, each with typed values.
// Key and value names match without case, as registry names do. Texts are Windows-1252 in memory
// and UTF-8 in the file, which reads like a registry export:
//
//   [Software\Hobblequarters\Vexil 4\General]
//   "Language"="DE"
//   "DebugMode"=dword:00000000
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace os {

struct RegistryValue {
  enum class Kind { String, Dword, Other };
  Kind Type = Kind::String;
  std::string Text;         // String: the text; Other: the value as it stood in the file
  std::uint32_t Number = 0;  // Dword
};

class RegistryTree {
 public:
  const RegistryValue* Find(std::string_view key, std::string_view name) const;
  // False when a name or text cannot be stored: key names hold no ']', and no name or text holds
  // a control character (the file is line-based).
  bool SetString(std::string_view key, std::string_view name, std::string_view text);
  bool SetDword(std::string_view key, std::string_view name, std::uint32_t number);
  // True when the value existed.
  bool Remove(std::string_view key, std::string_view name);

  std::string Format() const;
  // Replaces the tree with the parsed text; false with a reason (and line number) for text that
  // is not a settings file.
  bool Parse(std::string_view fileText, std::string& error);

  bool Empty() const { return Keys.empty(); }

 private:
  struct Value {
    std::string Name;
    RegistryValue Data;
  };
  // Names are found through indices by case-folded name, so a file of many keys or values loads
  // and saves in time proportional to its size.
  struct Key {
    std::string Name;
    std::vector<Value> Values;
    // The first value of each name: a hand-edited file may hold a name twice, and the first counts.
    std::unordered_map<std::string, std::size_t> ValueIndex;

    // The position of the value in Values, Values.size() for none.
    std::size_t PositionOf(std::string_view name) const;
    void AddValue(std::string_view name, RegistryValue data);
  };
  const Key* FindKey(std::string_view key) const;
  Key& KeyFor(std::string_view key);
  bool Set(std::string_view key, std::string_view name, RegistryValue value);

  std::vector<Key> Keys;                                  // in file order
  std::unordered_map<std::string, std::size_t> KeyIndex;  // case-folded name -> position in Keys
};

}  // namespace os
