// control_items.cpp -- item layouts and checks.
#include "engine/players/control_items.h"

#include <algorithm>
#include <cstring>

#include "common/core/little_endian.h"

namespace {

// A text field of a fixed size: the text and zeros up to the field's end, the last byte a zero.
void PutField(std::string& data, std::string_view text, std::size_t field) {
  // At most field − 1 characters are copied, so at least one zero follows, and exactly `field`
  // bytes are always appended. For example, field 264 with a 300-character text gives 263
  // characters and one zero. A 10-character text gives 10 characters and 254 zeros.
  const std::size_t length = std::min(text.size(), field - 1);
  data.append(text.substr(0, length));
  data.append(field - length, '\0');
}
void PutInteger(std::string& data, std::int32_t value) {
  std::uint8_t bytes[4];
  // Written little-endian; a negative value goes in as its two's-complement bits.
  WriteLE32(bytes, static_cast<std::uint32_t>(value));
  data.append(reinterpret_cast<const char*>(bytes), 4);
}
bool EndsWithZero(const std::string& data, std::size_t from) {
  // True when a zero lies at or after `from`. A `from` at or past the end gives false, so empty
  // data never passes.
  return from < data.size() && data.find('\0', from) != std::string::npos;
}

}  // namespace

// The eleven types that Execute dispatches.
bool KnownItemType(std::int32_t type) {
  switch (type) {
    case ItemRuntimeJoin: case ItemRemoveClient: case ItemJoinPlayer: case ItemRemovePlayer: case ItemSyncCheck:
    case ItemMessage: case ItemPlayerControl: case ItemSurrender: case ItemHostility: case ItemControlRate:
    case ItemSyncRate:
      return true;
    default:
      return false;
  }
}

// No value means the item may be read; otherwise the reason is returned.
std::optional<std::string> ItemFault(const Q7ControlItem& item) {
  const std::size_t size = item.Data.size();
  const auto exactly = [&](std::size_t wanted) -> std::optional<std::string> {
    if (size == wanted) return std::nullopt;
    return "item " + std::to_string(item.Type) + " has " + std::to_string(size) + " bytes, not " +
           std::to_string(wanted);
  };
  switch (item.Type) {
    case ItemRuntimeJoin: return exactly(RuntimeJoinSize);
    // Each of these carries a single integer.
    case ItemRemovePlayer: case ItemSurrender: case ItemControlRate: case ItemSyncRate: return exactly(4);
    case ItemPlayerControl: return exactly(8);
    case ItemHostility: return exactly(12);
    // Nine integers, 36 bytes.
    case ItemSyncCheck: return exactly(4 * SyncRecordFields);
    case ItemRemoveClient:
      // The client integer plus a name terminated inside the item. Name "ab" gives 4 + 3 = 7
      // bytes.
      if (size >= 5 && EndsWithZero(item.Data, 4)) return std::nullopt;
      return std::string("item 13 without a client name that ends inside it");
    case ItemJoinPlayer:
      // Only the header is required; the player file after it may be empty.
      if (size >= JoinHeaderSize) return std::nullopt;
      return "item 14 has " + std::to_string(size) + " bytes, less than its header";
    case ItemMessage:
      if (EndsWithZero(item.Data, 0)) return std::nullopt;
      return std::string("item 21 without a text that ends inside it");
    // Unknown types pass here; callers check KnownItemType themselves.
    default:
      return std::nullopt;
  }
}

Q7ControlItem IntegersItem(std::int32_t type, std::initializer_list<std::int32_t> values) {
  Q7ControlItem item{type, {}};
  for (const std::int32_t value : values) PutInteger(item.Data, value);
  return item;
}

Q7ControlItem TextItem(std::int32_t type, std::string_view text) {
  // The text is cut at its first zero and one zero is appended, so "hi\0x" gives the three bytes
  // "hi\0".
  Q7ControlItem item{type, std::string(text.substr(0, text.find('\0')))};
  item.Data.push_back('\0');
  return item;
}

Q7ControlItem RemoveClientItem(std::int32_t client, std::string_view name) {
  Q7ControlItem item = IntegersItem(ItemRemoveClient, {client});
  item.Data += std::string(name.substr(0, name.find('\0')));
  item.Data.push_back('\0');
  return item;
}

Q7ControlItem JoinPlayerItem(std::string_view filename, std::int32_t client, std::string_view clientName,
                             std::string_view file) {
  // Layout: filename field (264) | client (4) | client name field (516) | player file bytes.
  Q7ControlItem item{ItemJoinPlayer, {}};
  PutField(item.Data, filename, FilenameField);
  PutInteger(item.Data, client);
  PutField(item.Data, clientName, ClientNameField);
  item.Data.append(file);
  return item;
}

Q7ControlItem RuntimeJoinItem(std::string_view clientName, std::int32_t ticket) {
  Q7ControlItem item{ItemRuntimeJoin, {}};
  PutField(item.Data, clientName, ClientNameField);
  PutInteger(item.Data, ticket);
  return item;
}

Q7ControlItem SyncItem(const Q7SyncRecord& r) {
  // The field order must match ReadSyncItem's list, index 0 being Client.
  return IntegersItem(ItemSyncCheck, {r.Client, r.Frame, r.Random100, r.Random3Index, r.RandomCount,
                                      r.CrewPositionSum, r.LoosePixelCount, r.MassMoverCreatePosition, r.ObjectCount});
}

std::int32_t ItemInteger(const Q7ControlItem& item, std::size_t index) {
  // An index past the data reads 0 instead of beyond it. In an 8-byte item, index 1 is read, while
  // index 2 needs 12 bytes and gives 0.
  if ((index + 1) * 4 > item.Data.size()) return 0;
  return static_cast<std::int32_t>(ReadLE32(reinterpret_cast<const std::uint8_t*>(item.Data.data()) + index * 4));
}

void SetItemInteger(Q7ControlItem& item, std::size_t index, std::int32_t value) {
  // A write past the data is ignored.
  if ((index + 1) * 4 > item.Data.size()) return;
  WriteLE32(reinterpret_cast<std::uint8_t*>(item.Data.data()) + index * 4, static_cast<std::uint32_t>(value));
}

std::string ItemText(const Q7ControlItem& item, std::size_t offset, std::size_t field) {
  // substr keeps the read inside both the field and the data. Without a zero, the first field − 1
  // characters are returned, matching PutField, so "abcd" in a field of 4 gives "abc". Data ending
  // earlier returns all that remains.
  if (offset >= item.Data.size() || field == 0) return {};
  const std::string_view rest = std::string_view(item.Data).substr(offset, field);
  const std::size_t zero = rest.find('\0');
  return std::string(rest.substr(0, zero != std::string_view::npos ? zero : std::min(rest.size(), field - 1)));
}

Q7JoinItem ReadJoinItem(const Q7ControlItem& item) {
  Q7JoinItem join;
  join.Filename = ItemText(item, 0, FilenameField);
  // The client stays 0 when the data is too short to hold it.
  if (item.Data.size() >= FilenameField + 4)
    join.Client = static_cast<std::int32_t>(
        ReadLE32(reinterpret_cast<const std::uint8_t*>(item.Data.data()) + FilenameField));
  join.ClientName = ItemText(item, FilenameField + 4, ClientNameField);
  // File views into item.Data, so it is only valid while that item lives unchanged.
  if (item.Data.size() > JoinHeaderSize) join.File = std::string_view(item.Data).substr(JoinHeaderSize);
  return join;
}

Q7RuntimeJoinItem ReadRuntimeJoinItem(const Q7ControlItem& item) {
  Q7RuntimeJoinItem join;
  join.ClientName = ItemText(item, 0, ClientNameField);
  if (item.Data.size() >= RuntimeJoinSize)
    join.Ticket = static_cast<std::int32_t>(
        ReadLE32(reinterpret_cast<const std::uint8_t*>(item.Data.data()) + ClientNameField));
  return join;
}

Q7SyncRecord ReadSyncItem(const Q7ControlItem& item) {
  Q7SyncRecord r;
  std::int32_t* fields[] = {&r.Client,       &r.Frame,           &r.Random100,
                            &r.Random3Index, &r.RandomCount,     &r.CrewPositionSum,
                            &r.LoosePixelCount, &r.MassMoverCreatePosition, &r.ObjectCount};
  // Missing trailing integers read as 0.
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = ItemInteger(item, i);
  return r;
}
