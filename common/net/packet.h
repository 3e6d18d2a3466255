// packet.h -- Q7Packet, the unit of all network traffic: a type, a size, a sequence number and the
// data, behind a 17-byte header beginning "Q7PK". Packets nest: a container's data is items laid
// out as packets back to back (the control queue is one), and so is a packet file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The packet types this layer itself sends or sizes; the rest belong to the protocol above it.
namespace PacketType {
constexpr std::int32_t Name = 2;       // a machine's name (handshake)
constexpr std::int32_t FileName = 4;   // the name of the file whose packet follows
constexpr std::int32_t GameFile = 10;  // a whole round
constexpr std::int32_t ReferenceFile = 11;
constexpr std::int32_t Control = 20;  // a control frame's queue of items
constexpr std::int32_t Address = 27;  // the host's address as its client sees it (handshake)
}  // namespace PacketType

// The most data a packet may carry. Sizes come from other machines and are never trusted: files
// and control queues get room for a whole round, every other packet is small.
constexpr std::int32_t FilePacketLimit = 64 << 20;
constexpr std::int32_t SmallPacketLimit = 1 << 20;
std::int32_t PacketSizeLimit(std::int32_t type);

// What Set does with the bytes it is given.
enum class PacketData {
  Copy,    // the packet keeps a copy of its own
  Borrow,  // the packet refers to them; they must outlive it
};

// One step of a walk over a container's items.
enum class ItemStep { Item, End, Malformed };

struct PacketHeader {
  std::int32_t Type = 0;
  std::int32_t Size = 0;
  std::int32_t Sequence = 0;
};

class Q7Packet {
 public:
  static constexpr std::size_t HeaderSize = 17;
  static constexpr std::array<std::uint8_t, 5> Id = {'Q', '7', 'P', 'K', 0};

  std::int32_t Type = 0;
  std::int32_t Size = 0;
  std::int32_t Sequence = 0;

  // The data, or null when there is none. Data the packet owns is followed by a zero byte, so a
  // received text can be read up to its end.
  const std::uint8_t* Data() const { return OwnsData ? Owned.data() : Borrowed; }
  bool HasOwnData() const { return OwnsData; }
  // The data as text: up to its first zero byte, at most Size bytes.
  std::string_view Text() const;

  // Replaces type and data; the sequence number stays. A negative size counts as none.
  void Set(std::int32_t type, const void* data, std::int32_t size, PacketData how);
  // Takes the bytes over; false (and nothing changed) when there are more than a size can count.
  bool Set(std::int32_t type, std::vector<std::uint8_t>&& data);
  void SetText(std::int32_t type, std::string_view text) {
    Set(type, text.data(), static_cast<std::int32_t>(text.size()), PacketData::Copy);
  }
  // Type, size and data become 0 and none; the sequence number stays.
  void Clear();
  // Appends bytes to the data (which the packet then owns); false when the size would overflow.
  bool Append(const void* bytes, std::size_t count);

  // Appends `item` with its header as a nested item. False when its data is missing or the
  // container would grow beyond what a size can count.
  bool AddPacket(const Q7Packet& item);
  // The index-th nested item (0 first) into `out`, which refers to this packet's data; false when
  // there are fewer items or one before it is malformed.
  bool GetPacket(int index, Q7Packet& out) const;
  // The checked walk: reads the item at `offset` into `out` (referring to this packet's data) and
  // moves `offset` past it. At a malformed item `offset` stays at its start and `reason` says what
  // is wrong; nothing after it is read.
  ItemStep NextItem(std::size_t& offset, Q7Packet& out, std::string& reason) const;

  // Reads a whole regular file (at most FilePacketLimit bytes) as the data of a packet of `type`.
  // On failure the packet is left as it was.
  bool LoadFromFile(std::string_view filename, std::int32_t type);
  // Writes the data alone as a file, replacing any file there in one step.
  bool SaveToFile(std::string_view filename) const;

  // The 17 header bytes of this packet as they go on the wire.
  std::array<std::uint8_t, HeaderSize> Header() const;
  // Whether `bytes` (17 of them) begin with the id, and the header they hold.
  static bool StartsWithId(const std::uint8_t* bytes);
  static PacketHeader ReadHeader(const std::uint8_t* bytes);

 private:
  std::vector<std::uint8_t> Owned;  // owned data and the zero byte after it
  const std::uint8_t* Borrowed = nullptr;
  bool OwnsData = false;
};
