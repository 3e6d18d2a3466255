// group_format.cpp -- encoding and decoding group headers and entry records.
#include "common/group/group_format.h"

#include <algorithm>
#include <cstring>

#include "common/core/little_endian.h"

namespace {

// Header field offsets.
constexpr std::size_t IdOffset = 0, IdSize = 28;
// Converts headers and entry records between their structs and fixed byte arrays at the offsets
// below. Writing encodes and then scrambles a header. Reading unscrambles and then decodes it, and
// decoding also rejects foreign or unsupported headers. Records are neither scrambled nor
// validated. Reserved header bytes are copied through unchanged.
constexpr std::size_t Ver1Offset = 28, Ver2Offset = 32, EntriesOffset = 36;
// Each text field is 31 bytes: at most 30 characters plus the NUL that PutText always leaves.
constexpr std::size_t MakerOffset = 40, StampOffset = 71, TextFieldSize = 31;
constexpr std::size_t MiddleOffset = 102, CreationOffset = 104, OriginalOffset = 108, TailOffset = 112;
// Record field offsets.
constexpr std::size_t NameOffset = 0, NameFieldSize = 260;
// Only 257 of the 260 name bytes are used. Bytes 260 to 263 and 272 to 275 are left zero on
// encoding and are never read on decoding.
constexpr std::size_t PackedOffset = 264, SizeOffset = 268, ContentOffset = 276, TimeOffset = 280;

void PutText(std::uint8_t* field, std::size_t fieldSize, std::string_view text) {
  // One byte is always kept for the NUL, and the rest of the field is zeroed. For example, "abc"
  // in a 31-byte field gives 3 bytes followed by 28 zeros.
  const std::size_t length = std::min(text.size(), fieldSize - 1);
  std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, fieldSize - length);
}

// A text field read from a file ends at its first NUL or at the end of the field.
std::string GetText(const std::uint8_t* field, std::size_t fieldSize) {
  // The search covers all but the last byte, so text read back is never longer than what PutText
  // can write.
  const auto* end = std::find(field, field + fieldSize - 1, std::uint8_t{0});
  return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field));
}

}  // namespace

void ScrambleGroupHeader(GroupHeaderBytes& bytes) {
  // The same XOR is applied to every byte, and each triple then has its first and third bytes
  // exchanged. Because the XOR is uniform, the two steps commute, and each undoes itself. The 204
  // header bytes form exactly 68 triples.
  for (std::uint8_t& byte : bytes) byte ^= GroupHeaderXor;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) std::swap(bytes[i], bytes[i + 2]);
}

GroupHeaderBytes EncodeGroupHeader(const Q7GroupHeader& header) {
  GroupHeaderBytes bytes{};
  std::memcpy(&bytes[IdOffset], GroupIdText.data(), GroupIdText.size());
  // The 24-byte magic text, its NUL from the zeroed array and the 3 reserved bytes together fill
  // the 28-byte identifier field.
  std::memcpy(&bytes[IdOffset + GroupIdText.size() + 1], header.IdReserved.data(), header.IdReserved.size());
  WriteLE32(&bytes[Ver1Offset], static_cast<std::uint32_t>(header.Ver1));
  WriteLE32(&bytes[Ver2Offset], static_cast<std::uint32_t>(header.Ver2));
  WriteLE32(&bytes[EntriesOffset], header.Entries);
  PutText(&bytes[MakerOffset], TextFieldSize, header.Maker);
  PutText(&bytes[StampOffset], TextFieldSize, header.Stamp);
  std::memcpy(&bytes[MiddleOffset], header.MiddleReserved.data(), header.MiddleReserved.size());
  WriteLE32(&bytes[CreationOffset], static_cast<std::uint32_t>(header.Creation));
  WriteLE32(&bytes[OriginalOffset], static_cast<std::uint32_t>(header.Original));
  std::memcpy(&bytes[TailOffset], header.TailReserved.data(), header.TailReserved.size());
  return bytes;
}

bool DecodeGroupHeader(const GroupHeaderBytes& bytes, Q7GroupHeader& header) {
  // The compile-time checks keep the offsets consistent with the header size.
  static_assert(IdSize == 28 && GroupHeaderSize == TailOffset + 92);
  if (std::memcmp(&bytes[IdOffset], GroupIdText.data(), GroupIdText.size()) != 0 ||
      bytes[IdOffset + GroupIdText.size()] != 0)
    return false;
  header.Ver1 = static_cast<std::int32_t>(ReadLE32(&bytes[Ver1Offset]));
  header.Ver2 = static_cast<std::int32_t>(ReadLE32(&bytes[Ver2Offset]));
  // The magic text and its NUL must match first. Only Ver1 equal to 1 with Ver2 at most 2 is
  // accepted.
  if (header.Ver1 != 1 || header.Ver2 > 2) return false;
  std::memcpy(header.IdReserved.data(), &bytes[IdOffset + GroupIdText.size() + 1], header.IdReserved.size());
  header.Entries = ReadLE32(&bytes[EntriesOffset]);
  header.Maker = GetText(&bytes[MakerOffset], TextFieldSize);
  header.Stamp = GetText(&bytes[StampOffset], TextFieldSize);
  std::memcpy(header.MiddleReserved.data(), &bytes[MiddleOffset], header.MiddleReserved.size());
  header.Creation = static_cast<std::int32_t>(ReadLE32(&bytes[CreationOffset]));
  header.Original = static_cast<std::int32_t>(ReadLE32(&bytes[OriginalOffset]));
  std::memcpy(header.TailReserved.data(), &bytes[TailOffset], header.TailReserved.size());
  return true;
}

GroupRecordBytes EncodeGroupRecord(const Q7GroupRecord& record) {
  GroupRecordBytes bytes{};
  // Names longer than 256 characters are cut when encoded.
  PutText(&bytes[NameOffset], GroupNameLimit + 1, record.FileName);
  WriteLE32(&bytes[PackedOffset], record.Packed ? 1 : 0);
  WriteLE32(&bytes[SizeOffset], record.Size);
  WriteLE32(&bytes[ContentOffset], record.Offset);
  WriteLE32(&bytes[TimeOffset], static_cast<std::uint32_t>(record.Time));
  return bytes;
}

Q7GroupRecord DecodeGroupRecord(const GroupRecordBytes& bytes) {
  static_assert(NameFieldSize == 260);
  Q7GroupRecord record;
  record.FileName = GetText(&bytes[NameOffset], GroupNameLimit + 1);
  record.Packed = ReadLE32(&bytes[PackedOffset]) != 0;
  record.Size = ReadLE32(&bytes[SizeOffset]);
  record.Offset = ReadLE32(&bytes[ContentOffset]);
  record.Time = static_cast<std::int32_t>(ReadLE32(&bytes[TimeOffset]));
  return record;
}
