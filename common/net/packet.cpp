// packet.cpp -- packets, their header layout, nested items and packet files.
#include "common/net/packet.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/core/little_endian.h"
#include "common/os/file.h"
#include "common/os/replace_file.h"

namespace {

// The largest byte count the int32 Size can hold. Set and Append refuse to go beyond it.
constexpr std::size_t MaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
// Files are read in 64 KB steps.
constexpr std::size_t FileReadChunk = 64 << 10;

}  // namespace

// Control, GameFile and ReferenceFile packets get FilePacketLimit. Every other type gets
// SmallPacketLimit.
std::int32_t PacketSizeLimit(std::int32_t type) {
  const bool large = type == PacketType::Control || type == PacketType::GameFile || type == PacketType::ReferenceFile;
  return large ? FilePacketLimit : SmallPacketLimit;
}

// The text ends at the first zero byte or at Size, whichever comes first. strnlen is bounded by
// Size because borrowed data need not have a trailing zero.
std::string_view Q7Packet::Text() const {
  const std::uint8_t* data = Data();
  if (data == nullptr || Size <= 0) return {};
  const auto* text = reinterpret_cast<const char*>(data);
  return std::string_view(text, ::strnlen(text, static_cast<std::size_t>(Size)));
}

// Clear runs first, so earlier content is dropped even when size <= 0. With Borrow only the
// pointer is kept, and the caller's bytes must outlive this packet's use of them.
void Q7Packet::Set(std::int32_t type, const void* data, std::int32_t size, PacketData how) {
  Clear();
  Type = type;
  if (size <= 0) return;
  Size = size;
  if (how == PacketData::Borrow) {
    Borrowed = static_cast<const std::uint8_t*>(data);
    return;
  }
  if (data == nullptr) return;  // a size without data stays so, for Send to refuse
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  Owned.assign(bytes, bytes + size);
  // The zero after the data is not counted in Size. It gives owned data an end for readers that
  // stop at zero.
  Owned.push_back(0);
  OwnsData = true;
}

// Takes the vector without copying it. A vector longer than MaxCount is refused before Clear runs,
// so the packet stays unchanged.
bool Q7Packet::Set(std::int32_t type, std::vector<std::uint8_t>&& data) {
  if (data.size() > MaxCount) return false;
  Clear();
  Type = type;
  if (data.empty()) return true;
  Size = static_cast<std::int32_t>(data.size());
  Owned = std::move(data);
  Owned.push_back(0);
  OwnsData = true;
  return true;
}

void Q7Packet::Clear() {
  Owned.clear();
  Owned.shrink_to_fit();
  Borrowed = nullptr;
  OwnsData = false;
  Type = 0;
  Size = 0;
}

// The count is limited so that Size stays within int32. With Size 100, at most MaxCount - 100
// bytes can be added. On refusal the packet stays unchanged.
bool Q7Packet::Append(const void* bytes, std::size_t count) {
  const std::size_t size = Size > 0 ? static_cast<std::size_t>(Size) : 0;
  if (count > MaxCount - size) return false;
  if (count == 0) return true;
  if (size > 0 && Data() == nullptr) return false;
  // Borrowed bytes are copied into Owned first, so the caller's buffer is never written and Data()
  // then reads Owned.
  if (!OwnsData) {
    const std::uint8_t* old = Data();
    std::vector<std::uint8_t> copy(old, old + size);
    copy.push_back(0);
    Owned = std::move(copy);
    Borrowed = nullptr;
    OwnsData = true;
  }
  const auto* added = static_cast<const std::uint8_t*>(bytes);
  Owned.pop_back();  // the zero after the data moves to the new end
  Owned.insert(Owned.end(), added, added + count);
  Owned.push_back(0);
  Size = static_cast<std::int32_t>(size + count);
  return true;
}

// Nests the item as its 17-byte header followed by its data. The header carries the item's Type,
// Size and Sequence.
bool Q7Packet::AddPacket(const Q7Packet& item) {
  const std::size_t itemSize = item.Size > 0 ? static_cast<std::size_t>(item.Size) : 0;
  if (itemSize > 0 && item.Data() == nullptr) return false;
  const std::size_t size = Size > 0 ? static_cast<std::size_t>(Size) : 0;
  // For example, an item of 10 bytes adds 27 bytes to this packet.
  if (itemSize + HeaderSize > MaxCount - size) return false;
  std::vector<std::uint8_t> bytes(HeaderSize + itemSize);
  const auto header = item.Header();
  std::copy(header.begin(), header.end(), bytes.begin());
  if (itemSize > 0) std::memcpy(bytes.data() + HeaderSize, item.Data(), itemSize);
  return Append(bytes.data(), bytes.size());
}

// Each call walks from the first item, so index n takes n+1 steps. A negative index runs no step
// and gives false. out borrows this packet's bytes and is only usable while this packet is
// unchanged.
bool Q7Packet::GetPacket(int index, Q7Packet& out) const {
  std::size_t offset = 0;
  std::string reason;
  for (int at = 0; at <= index; ++at)
    if (NextItem(offset, out, reason) != ItemStep::Item) return false;
  return index >= 0;
}

// Moves offset past one item. End comes only when offset is exactly at Size, and reason is set
// only for Malformed.
ItemStep Q7Packet::NextItem(std::size_t& offset, Q7Packet& out, std::string& reason) const {
  const std::size_t size = Size > 0 ? static_cast<std::size_t>(Size) : 0;
  const std::uint8_t* data = Data();
  if (offset == size) return ItemStep::End;
  const auto malformed = [&reason](std::string why) {
    reason = std::move(why);
    return ItemStep::Malformed;
  };
  if (data == nullptr) return malformed("the container's data is missing");
  if (offset > size) return malformed("the walk is past the end of the data");
  const std::size_t left = size - offset;
  if (left < HeaderSize) return malformed("header cut short: " + std::to_string(left) + " of 17 bytes");
  const std::uint8_t* bytes = data + offset;
  if (!StartsWithId(bytes)) return malformed("header does not begin with Q7PK and a zero byte");
  const PacketHeader header = ReadHeader(bytes);
  if (header.Size < 0) return malformed("negative size " + std::to_string(header.Size));
  // Comparing against the bytes left avoids adding a large header.Size to offset, which could
  // overflow.
  if (static_cast<std::size_t>(header.Size) > left - HeaderSize)
    return malformed("size " + std::to_string(header.Size) + " beyond the " + std::to_string(left - HeaderSize) +
                     " bytes left");
  // The item borrows the container's bytes instead of copying them.
  out.Set(header.Type, bytes + HeaderSize, header.Size, PacketData::Borrow);
  out.Sequence = header.Sequence;
  offset += HeaderSize + static_cast<std::size_t>(header.Size);
  return ItemStep::Item;
}

bool Q7Packet::LoadFromFile(std::string_view filename, std::int32_t type) {
  // A file too large is refused before it is read; the limit holds while reading too, should it grow.
  if (os::GetFileInfo(filename).Size > static_cast<std::uint64_t>(FilePacketLimit)) return false;
  os::File file;
  if (!file.Open(filename, os::File::Mode::Read)) return false;
  std::vector<std::uint8_t> data;
  for (;;) {
    const std::size_t before = data.size();
    // The vector grows by a whole chunk for the read, then shrinks to what was actually read.
    data.resize(before + FileReadChunk);
    const long long got = file.Read(data.data() + before, FileReadChunk);
    if (got < 0) return false;
    data.resize(before + static_cast<std::size_t>(got));
    // The limit is checked after each chunk, so a file that grew after the size check still fails
    // once it passes FilePacketLimit.
    if (data.size() > static_cast<std::size_t>(FilePacketLimit)) return false;
    // A read of 0 bytes marks the end of the file.
    if (got == 0) break;
  }
  return Set(type, std::move(data));
}

// Only the data goes to the file, without a header, and the file is replaced in one step.
bool Q7Packet::SaveToFile(std::string_view filename) const {
  const std::size_t size = Size > 0 ? static_cast<std::size_t>(Size) : 0;
  if (size > 0 && Data() == nullptr) return false;
  const std::string_view contents(reinterpret_cast<const char*>(Data()), size);
  std::string error;
  return os::ReplaceFile(filename, contents, os::FileAccess::Default, error);
}

// The layout is the Id in bytes 0-4, then Type at 5, Size at 9 and Sequence at 13, each 4 bytes
// little-endian, 17 bytes in all.
std::array<std::uint8_t, Q7Packet::HeaderSize> Q7Packet::Header() const {
  std::array<std::uint8_t, HeaderSize> bytes{};
  std::copy(Id.begin(), Id.end(), bytes.begin());
  WriteLE32(&bytes[5], static_cast<std::uint32_t>(Type));
  WriteLE32(&bytes[9], static_cast<std::uint32_t>(Size));
  WriteLE32(&bytes[13], static_cast<std::uint32_t>(Sequence));
  return bytes;
}

bool Q7Packet::StartsWithId(const std::uint8_t* bytes) { return std::equal(Id.begin(), Id.end(), bytes); }

// The reverse of Header. The caller must supply at least 17 bytes. NextItem checks the length and
// the Id before calling it.
PacketHeader Q7Packet::ReadHeader(const std::uint8_t* bytes) {
  return {static_cast<std::int32_t>(ReadLE32(bytes + 5)), static_cast<std::int32_t>(ReadLE32(bytes + 9)),
          static_cast<std::int32_t>(ReadLE32(bytes + 13))};
}
