// group_format.h -- the layout of a group file once decompressed: a 204-byte header (stored
// scrambled), one 316-byte record per entry, then the entries' bytes in table order. Integers are
// 32-bit little-endian; texts are NUL-terminated in fixed fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t GroupHeaderSize = 204;
inline constexpr std::size_t GroupRecordSize = 316;
inline constexpr std::string_view GroupIdText = "Hobblequarters GrpFolder";
inline constexpr std::size_t GroupNameLimit = 256;   // characters of an entry name
inline constexpr std::size_t GroupTextLimit = 30;    // characters of Maker and Stamp
// The most entries a group may claim: far above any real content, low enough that a hostile count
// cannot make the table reading run away.
inline constexpr std::uint32_t GroupEntryLimit = 1u << 20;
// How deep groups may nest inside groups.
inline constexpr int GroupDepthLimit = 64;
// The byte every header byte is combined with before storing.
inline constexpr std::uint8_t GroupHeaderXor = 0x5A;

struct Q7GroupHeader {
  std::int32_t Ver1 = 1;
  std::int32_t Ver2 = 2;
  std::uint32_t Entries = 0;
  std::string Maker = "New Q7Group";
  std::string Stamp;
  std::int32_t Creation = 0;
  std::int32_t Original = 0;
  // Reserved bytes are written back as read.
  std::array<std::uint8_t, 3> IdReserved{};    // after the magic text and its NUL
  std::array<std::uint8_t, 2> MiddleReserved{};
  std::array<std::uint8_t, 92> TailReserved{};
};

struct Q7GroupRecord {
  std::string FileName;
  bool Packed = false;
  std::uint32_t Size = 0;
  std::uint32_t Offset = 0;
  std::int32_t Time = 0;
};

using GroupHeaderBytes = std::array<std::uint8_t, GroupHeaderSize>;
using GroupRecordBytes = std::array<std::uint8_t, GroupRecordSize>;

// The stored form is its own inverse: the same routine scrambles and unscrambles.
void ScrambleGroupHeader(GroupHeaderBytes& bytes);

// Plain (unscrambled) header bytes.
GroupHeaderBytes EncodeGroupHeader(const Q7GroupHeader& header);
// False when the bytes are no valid header (magic text, Ver1 1, Ver2 at most 2).
bool DecodeGroupHeader(const GroupHeaderBytes& bytes, Q7GroupHeader& header);

GroupRecordBytes EncodeGroupRecord(const Q7GroupRecord& record);
Q7GroupRecord DecodeGroupRecord(const GroupRecordBytes& bytes);
