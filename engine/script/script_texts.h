// script_texts.h -- Q7ScriptTexts, the round's table of text values. A script's quote is entered
// as (script owner, quote position), a text the engine made (an action's name, console input) by
// its content; each entry gets the next number the first time it is used, so every machine gives
// the same text the same handle. The table is saved with the round, so handles kept in variables
// still mean their texts after loading.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/core/id.h"

class DigestWriter;

class Q7ScriptTexts {
 public:
  struct Entry {
    bool Quote = false;
    Q7ID Owner = 0;             // a quote: the definition's ID, 0 for the scenario script
    std::int32_t Position = 0;  // a quote: its position in that script
    std::string Text;           // a made text
  };

  // The handle of a script's quote, or of a text the engine made; 0 once the table is full.
  std::int32_t Quote(Q7ID owner, std::int32_t position);
  std::int32_t Made(std::string_view text);
  // The entry of a handle; null for any other value.
  const Entry* Find(std::int32_t value) const;
  std::size_t Count() const { return Entries.size(); }
  // Changes whenever handles may change their meaning (cleared or read), so cached handles are
  // looked up again.
  std::uint32_t Generation() const { return CurrentGeneration; }

  void Clear();
  // "Text1=Q,OWNER,POSITION" and "Text2=T,HEX" lines in handle order.
  std::string Write() const;
  // The values of those lines in order; false when one is not understood (it keeps its number as
  // an empty text, so the handles after it still mean theirs).
  bool Read(const std::vector<std::string>& values);
  void AddToDigest(DigestWriter& digest) const;

 private:
  std::int32_t Add(Entry entry);

  std::deque<Entry> Entries;  // a deque: texts handed out as views stay where they are
  std::unordered_map<std::uint64_t, std::int32_t> QuoteHandles;
  std::unordered_map<std::string, std::int32_t> MadeHandles;
  std::uint32_t CurrentGeneration = NextGeneration();
  static std::uint32_t NextGeneration();
};
