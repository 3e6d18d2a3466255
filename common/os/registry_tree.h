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
  struct Key {
    std::string Name;
    std::vector<Value> Values;
  };
  Key& KeyFor(std::string_view key);
  bool Set(std::string_view key, std::string_view name, RegistryValue value);

  std::vector<Key> Keys;
};

}  // namespace os
