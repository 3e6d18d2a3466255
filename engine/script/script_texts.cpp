// script_texts.cpp -- the table of text values.
#include "engine/script/script_texts.h"

#include <atomic>
#include <charconv>

#include "common/core/digest_writer.h"
#include "common/core/hex_text.h"
#include "engine/script/script_values.h"

namespace {

// Owner in the high 32 bits, position in the low 32: owner 5 at position 3 gives
// 0x0000000500000003. A negative position would be cast to its unsigned bits, which is why Read
// rejects negative positions.
std::uint64_t QuoteKey(Q7ID owner, std::int32_t position) {
  return (static_cast<std::uint64_t>(owner) << 32) | static_cast<std::uint32_t>(position);
}

template <typename Number>
bool ReadField(std::string_view& text, Number& value) {
  // Parses one field up to the next comma, and the whole field must be a number, so "" or "12x"
  // fails. On "12,7" the value becomes 12 and text "7"; on "7" the value becomes 7 and text
  // becomes empty, which is how Read checks that no field is left.
  const std::size_t comma = text.find(',');
  const std::string_view field = text.substr(0, comma);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return false;
  text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  return true;
}

}  // namespace

std::uint32_t Q7ScriptTexts::NextGeneration() {
  // Shared by every table, so each call moves past the values that earlier calls on any table
  // handed out.
  static std::atomic<std::uint32_t> generation{0};
  return ++generation;
}

std::int32_t Q7ScriptTexts::Add(Entry entry) {
  // Handles are counted from TextHandleBase, so index 0 is the lowest int32. A full table returns
  // 0, which IsTextHandle rejects, so Find(0) is null.
  if (Entries.size() >= static_cast<std::size_t>(TextHandleCount)) return 0;
  Entries.push_back(std::move(entry));
  return TextHandle(static_cast<std::int32_t>(Entries.size() - 1));
}

std::int32_t Q7ScriptTexts::Quote(Q7ID owner, std::int32_t position) {
  // Add's handle replaces the 0 placeholder. When the table is full the placeholder stays 0, and
  // later calls for the same key also get 0 until Clear.
  const auto [found, added] = QuoteHandles.try_emplace(QuoteKey(owner, position), 0);
  if (added) found->second = Add(Entry{true, owner, position, {}});
  return found->second;
}

std::int32_t Q7ScriptTexts::Made(std::string_view text) {
  const auto [found, added] = MadeHandles.try_emplace(std::string(text), 0);
  if (added) found->second = Add(Entry{false, 0, 0, std::string(text)});
  return found->second;
}

const Q7ScriptTexts::Entry* Q7ScriptTexts::Find(std::int32_t value) const {
  if (!IsTextHandle(value)) return nullptr;
  const std::size_t index = static_cast<std::size_t>(TextIndexOf(value));
  // The handle range holds 2^30 indexes, far more than the entries added, so an index past the end
  // is null too.
  return index < Entries.size() ? &Entries[index] : nullptr;
}

void Q7ScriptTexts::Clear() {
  Entries.clear();
  QuoteHandles.clear();
  MadeHandles.clear();
  CurrentGeneration = NextGeneration();
}

std::string Q7ScriptTexts::Write() const {
  std::string text;
  std::size_t number = 1;
  for (const Entry& entry : Entries) {
    // Numbering starts at 1 while indexes start at 0, so the line Text1 holds index 0, which is
    // handle TextHandleBase.
    text += "Text" + std::to_string(number++) + "=";
    if (entry.Quote) {
      text += "Q," + std::to_string(entry.Owner) + "," + std::to_string(entry.Position);
    } else {
      text += "T,";
      // Hex keeps commas, line breaks and any other bytes of the text out of the line format.
      AppendHex(text, entry.Text);
    }
    text += "\r\n";
  }
  return text;
}

bool Q7ScriptTexts::Read(const std::vector<std::string>& values) {
  // Clears first, so the values fill indexes 0, 1, … in order and each gets back the handle it was
  // written with.
  Clear();
  bool understood = true;
  for (const std::string& value : values) {
    std::string_view rest = value;
    Entry entry;
    bool ok = false;
    if (rest.starts_with("Q,")) {
      rest.remove_prefix(2);
      entry.Quote = true;
      ok = ReadField(rest, entry.Owner) && ReadField(rest, entry.Position) && rest.empty() && entry.Position >= 0;
    } else if (rest.starts_with("T,")) {
      std::optional<std::string> text = BytesFromHex(rest.substr(2));
      ok = text.has_value();
      if (ok) entry.Text = std::move(*text);
    }
    if (!ok) {
      understood = false;
      // An unreadable value still takes its index as an empty entry, keeping the later handles in
      // place. It enters neither map, so a later Made("") gets a fresh handle.
      entry = Entry{};
    }
    const std::int32_t handle = Add(entry);
    // The table is full, and the remaining values are dropped.
    if (handle == 0) return false;
    if (!ok) continue;
    if (entry.Quote) {
      // try_emplace keeps the first handle when two lines hold the same quote or text, as Quote
      // and Made would have.
      QuoteHandles.try_emplace(QuoteKey(entry.Owner, entry.Position), handle);
    } else {
      MadeHandles.try_emplace(entry.Text, handle);
    }
  }
  return understood;
}

void Q7ScriptTexts::AddToDigest(DigestWriter& digest) const {
  // The count and each text's length mark where each field ends, so tables split differently do
  // not feed the same bytes. Every entry adds all its fields, whichever kind it is.
  digest.Add(static_cast<std::int64_t>(Entries.size()));
  for (const Entry& entry : Entries) {
    digest.Add(entry.Quote ? 1 : 0);
    digest.Add(entry.Owner);
    digest.Add(entry.Position);
    digest.Add(static_cast<std::int64_t>(entry.Text.size()));
    digest.AddSpan(std::span<const char>(entry.Text));
  }
}
