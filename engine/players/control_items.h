// control_items.h -- the items of the control queue: their types, their exact byte layouts (32-bit
// little-endian integers, zero-terminated texts) and the checks every item passes before it runs.
// Items come from other machines and from recordings, so each is read as untrusted bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum ControlItemType : std::int32_t {
  ItemRuntimeJoin = 12,
  ItemRemoveClient = 13,
  ItemJoinPlayer = 14,
  ItemRemovePlayer = 15,
  ItemSyncCheck = 19,
  ItemMessage = 21,
  ItemPlayerControl = 22,
  ItemSurrender = 23,
  ItemHostility = 24,
  ItemControlRate = 25,
  ItemSyncRate = 26,
};

struct Q7ControlItem {
  std::int32_t Type = 0;
  std::string Data;
  bool operator==(const Q7ControlItem&) const = default;
};

// Fixed text fields and the join item's header before the player file.
inline constexpr std::size_t ClientNameField = 516, FilenameField = 264;
inline constexpr std::size_t JoinHeaderSize = FilenameField + 4 + ClientNameField;  // 784
inline constexpr std::size_t RuntimeJoinSize = ClientNameField + 4;                  // 520
inline constexpr int SyncRecordFields = 9;

// The synchronisation record, in the order of its fields.
struct Q7SyncRecord {
  std::int32_t Client = 0, Frame = 0, Random100 = 0, Random3Index = 0, RandomCount = 0, CrewPositionSum = 0,
               LoosePixelCount = 0, MassMoverCreatePosition = 0, ObjectCount = 0;
  bool operator==(const Q7SyncRecord&) const = default;
};

struct Q7JoinItem {
  std::string Filename, ClientName;
  std::int32_t Client = 0;
  std::string_view File;  // the player file's bytes, inside the item
};

struct Q7RuntimeJoinItem {
  std::string ClientName;
  std::int32_t Ticket = 0;  // the host's number for the waiting connection; never an address
};

// Whether an item of a known type has its exact size and its texts end inside it; the reason
// when it has not. Unknown types are not checked here (they are logged when they run).
std::optional<std::string> ItemFault(const Q7ControlItem& item);
bool KnownItemType(std::int32_t type);

// Building items.
Q7ControlItem IntegersItem(std::int32_t type, std::initializer_list<std::int32_t> values);
Q7ControlItem TextItem(std::int32_t type, std::string_view text);
Q7ControlItem RemoveClientItem(std::int32_t client, std::string_view name);
Q7ControlItem JoinPlayerItem(std::string_view filename, std::int32_t client, std::string_view clientName,
                             std::string_view file);
Q7ControlItem RuntimeJoinItem(std::string_view clientName, std::int32_t ticket);
Q7ControlItem SyncItem(const Q7SyncRecord& record);

// Reading checked items (call ItemFault first).
std::int32_t ItemInteger(const Q7ControlItem& item, std::size_t index);
void SetItemInteger(Q7ControlItem& item, std::size_t index, std::int32_t value);
// A zero-terminated text from `offset`, at most `field` bytes of the item (without a zero in the
// field, its first field − 1 characters).
std::string ItemText(const Q7ControlItem& item, std::size_t offset, std::size_t field);
Q7JoinItem ReadJoinItem(const Q7ControlItem& item);
Q7RuntimeJoinItem ReadRuntimeJoinItem(const Q7ControlItem& item);
Q7SyncRecord ReadSyncItem(const Q7ControlItem& item);
