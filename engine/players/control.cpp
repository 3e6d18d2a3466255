// control.cpp -- the control queue's place in the round; its items arrive with the player
// control code.
#include "engine/players/control.h"

#include "common/core/digest_writer.h"
#include "common/core/hex_text.h"

namespace {
constexpr int JoinPlayerItem = 1;
constexpr int SyncCheckItem = 19;
}  // namespace

void Q7Control::JoinPlayer(const std::string& filename) { Queue.push_back({JoinPlayerItem, filename}); }
void Q7Control::DoSyncCheck() { Queue.push_back({SyncCheckItem, {}}); }
void Q7Control::Execute() { Queue.clear(); }

std::string Q7Control::WriteQueue() const {
  std::string text;
  int number = 1;
  for (const Item& item : Queue) {
    text += "Item" + std::to_string(number++) + "=" + std::to_string(item.Type) + ",";
    AppendHex(text, item.Data);
    text += "\r\n";
  }
  return text;
}

void Q7Control::ReadQueue(const std::vector<std::string>& values) {
  Queue.clear();
  for (const std::string_view value : values) {
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma > 3) return;
    Item item;
    for (const char c : value.substr(0, comma)) {
      if (c < '0' || c > '9') return;
      item.Type = item.Type * 10 + (c - '0');
    }
    std::optional<std::string> data = BytesFromHex(value.substr(comma + 1));
    if (!data) return;
    item.Data = std::move(*data);
    Queue.push_back(std::move(item));
  }
}

void Q7Control::AddToDigest(DigestWriter& digest) const {
  digest.Add(static_cast<std::int64_t>(Queue.size()));
  for (const Item& item : Queue) digest.Add(item.Type);
}
