// control.cpp -- queuing and executing control items.
#include "engine/players/control.h"

#include <algorithm>

#include "common/core/digest_writer.h"
#include "common/core/hex_text.h"
#include "common/core/little_endian.h"
#include "common/lang/format.h"
#include "common/log/log.h"
#include "common/net/packet.h"

namespace {

// The 64-bit FNV prime that Mixed multiplies by after each byte.
constexpr std::uint64_t FnvPrime = 1099511628211ull;

// Folds the bytes into a running 64-bit value one at a time: xor the byte, then multiply by the
// prime, wrapping modulo 2^64 (the FNV-1a step order). Bytes are read as unsigned, so a char above
// 127 mixes as 128…255 rather than sign-extended. The result continues from the caller's value, so
// calls chain, and reordering any bytes changes the result.
std::uint64_t Mixed(std::uint64_t value, std::string_view bytes) {
  for (const char c : bytes) value = (value ^ static_cast<std::uint8_t>(c)) * FnvPrime;
  return value;
}

}  // namespace

// The outer packet has no data of its own and carries the sequence. Each item becomes a nested
// packet that borrows the item's bytes, which outlive the loop because `items` is held by
// reference. If the nested packet ends up with no data although the item has bytes, that item is
// left out rather than sent empty. An empty item is set again with a null pointer and a copy, so
// an empty string's buffer is never borrowed.
Q7Packet ControlPacket(const std::vector<Q7ControlItem>& items, std::int32_t sequence) {
  Q7Packet packet;
  packet.Set(PacketType::Control, nullptr, 0, PacketData::Copy);
  packet.Sequence = sequence;
  for (const Q7ControlItem& item : items) {
    Q7Packet nested;
    nested.Set(item.Type, item.Data.data(), static_cast<std::int32_t>(item.Data.size()), PacketData::Borrow);
    if (!nested.Data() && !item.Data.empty()) continue;
    if (item.Data.empty()) nested.Set(item.Type, nullptr, 0, PacketData::Copy);
    packet.AddPacket(nested);
  }
  return packet;
}

// NextItem advances `offset` and fills the reused `item`. An End stops the walk quietly. A
// Malformed step logs the offset it reached and the reason, then stops, and the items read before
// it are kept.
std::vector<Q7ControlItem> ControlItems(const Q7Packet& packet) {
  std::vector<Q7ControlItem> items;
  std::size_t offset = 0;
  Q7Packet item;
  std::string reason;
  for (;;) {
    const ItemStep step = packet.NextItem(offset, item, reason);
    if (step == ItemStep::End) break;
    if (step == ItemStep::Malformed) {
      LogNet("Control packet cut short at byte " + std::to_string(offset) + ": " + reason);
      break;
    }
    const auto* data = reinterpret_cast<const char*>(item.Data());
    // The bytes are copied into an owned string because `item` is overwritten by the next step. A
    // null data pointer becomes an empty item.
    items.push_back({item.Type, data ? std::string(data, static_cast<std::size_t>(item.Size)) : std::string()});
  }
  return items;
}

// Always succeeds; every wrapper below returns its result.
bool Q7Control::Add(Q7ControlItem item) {
  Queue.push_back(std::move(item));
  return true;
}
bool Q7Control::AddPlayerControl(std::int32_t player, std::int32_t control) {
  return Add(IntegersItem(ItemPlayerControl, {player, control}));
}
bool Q7Control::AddMessage(std::string_view text) { return Add(TextItem(ItemMessage, text)); }
bool Q7Control::RemovePlayer(std::int32_t player) { return Add(IntegersItem(ItemRemovePlayer, {player})); }
bool Q7Control::Surrender(std::int32_t player) { return Add(IntegersItem(ItemSurrender, {player})); }
// Stored as 0 or 1; Execute treats any nonzero value as hostile.
bool Q7Control::SetHostility(std::int32_t player, std::int32_t target, bool hostile) {
  return Add(IntegersItem(ItemHostility, {player, target, hostile ? 1 : 0}));
}
bool Q7Control::RemoveClient(std::int32_t client, std::string_view name) { return Add(RemoveClientItem(client, name)); }
bool Q7Control::ControlRate(std::int32_t rate) { return Add(IntegersItem(ItemControlRate, {rate})); }
bool Q7Control::SyncRate(std::int32_t rate) { return Add(IntegersItem(ItemSyncRate, {rate})); }
bool Q7Control::AddRuntimeJoin(std::string_view clientName, std::int32_t ticket) {
  return Add(RuntimeJoinItem(clientName, ticket));
}
bool Q7Control::DoSyncCheck(const Q7SyncRecord& record) { return Add(SyncItem(record)); }

bool Q7Control::JoinPlayer(const std::string& filename, std::int32_t client, std::string_view clientName) {
  // A file no control packet could carry is refused here, not by every machine it is sent to.
  Q7Packet file;
  // The file must fit in a control packet after the join header (784 bytes) and one nested packet
  // header. With a limit L, a file of up to L − 784 − HeaderSize bytes is accepted.
  if (!file.LoadFromFile(filename, PacketType::GameFile) ||
      file.Size >
          PacketSizeLimit(PacketType::Control) - static_cast<std::int32_t>(JoinHeaderSize + Q7Packet::HeaderSize))
    return false;
  // An empty file gives a null data pointer, and with it an empty view.
  const auto* bytes = reinterpret_cast<const char*>(file.Data());
  return Add(JoinPlayerItem(filename, client, clientName,
                            bytes ? std::string_view(bytes, static_cast<std::size_t>(file.Size)) : std::string_view()));
}

void Q7Control::Execute(ControlTarget& target) {
  // Items added while these run (a synchronisation check made afterwards) wait for the next frame.
  std::vector<Q7ControlItem> items;
  // Iterating over Queue directly would break when a callback calls Add: push_back can reallocate
  // and invalidate the loop's references. Swapping also leaves Queue empty for the next frame.
  items.swap(Queue);
  for (const Q7ControlItem& item : items) {
    target.Executing(item);
    std::uint8_t type[4];
    WriteLE32(type, static_cast<std::uint32_t>(item.Type));
    // Every item is mixed in before any check, including unknown or faulty ones. The number
    // therefore follows what was received, not what ran. The type goes in as four little-endian
    // bytes, and then the data; for example, type 22 gives 16 00 00 00.
    Executed = Mixed(Mixed(Executed, std::string_view(reinterpret_cast<const char*>(type), 4)), item.Data);
    if (!KnownItemType(item.Type)) {
      LogNet(lang::FormatText("Undefined packet %i in control packet", {item.Type}));
      continue;
    }
    // The fault check comes before any reader, so the reads below see items of their exact size
    // with terminated texts.
    if (const auto fault = ItemFault(item)) {
      LogNet("Control item skipped: " + *fault);
      continue;
    }
    switch (item.Type) {
      case ItemRuntimeJoin:
        target.RuntimeJoin(ReadRuntimeJoinItem(item));
        break;
      case ItemRemoveClient:
        // ItemFault guarantees at least 5 bytes and a zero from byte 4 on, so size − 4 cannot
        // underflow.
        target.RemoveClient(ItemInteger(item, 0), ItemText(item, 4, item.Data.size() - 4));
        break;
      case ItemJoinPlayer:
        target.JoinPlayer(ReadJoinItem(item));
        break;
      case ItemRemovePlayer:
        target.RemovePlayer(ItemInteger(item, 0));
        break;
      case ItemSyncCheck:
        target.SyncCheck(ReadSyncItem(item));
        break;
      case ItemMessage:
        target.Message(ItemText(item, 0, item.Data.size()));
        break;
      case ItemPlayerControl:
        // Only the low byte reaches the game, for example 0x185 & 0xFF = 0x85, which is Throw with
        // the double bit.
        target.PlayerControl(ItemInteger(item, 0), ItemInteger(item, 1) & 0xFF);
        break;
      case ItemSurrender:
        target.Surrender(ItemInteger(item, 0));
        break;
      case ItemHostility:
        target.Hostility(ItemInteger(item, 0), ItemInteger(item, 1), ItemInteger(item, 2) != 0);
        break;
      case ItemControlRate:
        // The rate is kept in 1…10, so 0 becomes 1 and 15 becomes 10.
        target.ControlRate(std::clamp(ItemInteger(item, 0), 1, 10));
        break;
      case ItemSyncRate:
        // The rate is kept in 1…20.
        target.SyncRate(std::clamp(ItemInteger(item, 0), 1, 20));
        break;
      default:
        break;
    }
  }
}

// Lines are numbered from 1 in queue order, with the type in decimal and the data in hex. An empty
// queue writes an empty string.
std::string Q7Control::WriteQueue() const {
  std::string text;
  int number = 1;
  for (const Q7ControlItem& item : Queue) {
    text += "Item" + std::to_string(number++) + "=" + std::to_string(item.Type) + ",";
    AppendHex(text, item.Data);
    text += "\r\n";
  }
  return text;
}

// The queue is cleared first. A bad value returns at once, keeping the items before it.
void Q7Control::ReadQueue(const std::vector<std::string>& values) {
  Queue.clear();
  for (const std::string_view value : values) {
    const std::size_t comma = value.find(',');
    // The type must be 1 to 3 characters, so it is at most 999. A leading comma (an empty type) is
    // refused.
    if (comma == std::string_view::npos || comma == 0 || comma > 3) return;
    Q7ControlItem item;
    for (const char c : value.substr(0, comma)) {
      if (c < '0' || c > '9') return;
      // Digits only, with no sign, so "22,…" gives type 22.
      item.Type = item.Type * 10 + (c - '0');
    }
    std::optional<std::string> data = BytesFromHex(value.substr(comma + 1));
    if (!data) return;
    item.Data = std::move(*data);
    Queue.push_back(std::move(item));
  }
}

// The digest gets the executed number's bits as a signed 64-bit value; waiting items are not part
// of it.
void Q7Control::AddToDigest(DigestWriter& digest) const { digest.Add(static_cast<std::int64_t>(Executed)); }
