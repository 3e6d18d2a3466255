// compressed_stream.cpp -- the gzip framing of group files on zlib's raw deflate.
#include "common/group/compressed_stream.h"

#include <zlib.h>

#include <cstring>

#include "common/core/little_endian.h"

namespace {

// Sizes of the compressed-side buffers: Input for reading, Output for writing.
constexpr std::size_t InputSize = 1 << 16;
constexpr std::size_t OutputSize = 1 << 16;
// zlib level 1, its fastest compression.
constexpr int CompressionLevel = 1;
constexpr int RawWindowBits = -15;  // raw deflate: the framing is ours

// Header flag bits.
constexpr unsigned char FlagHeaderCrc = 0x02;
constexpr unsigned char FlagExtra = 0x04;
constexpr unsigned char FlagName = 0x08;
constexpr unsigned char FlagComment = 0x10;
// A header with any of these bits set is rejected by ReadHeader.
constexpr unsigned char FlagReserved = 0xE0;

// Each byte is checked on its own, so a mixed pair such as 0x1F 0x8C is also accepted.
bool MagicAccepted(unsigned char first, unsigned char second) {
  return (first == 0x1F || first == GroupMagic1) && (second == 0x8B || second == GroupMagic2);
}

}  // namespace

CompressedReader::CompressedReader() = default;
CompressedReader::~CompressedReader() { Close(); }

// The z_stream is zeroed before inflateInit2, so its allocator fields are null (zlib then uses its
// defaults) and avail_in is 0, which makes the first Fill read from the file. If initialisation
// fails, both the stream and the file are released, so IsOpen stays false.
bool CompressedReader::Open(std::string_view path) {
  Close();
  LastError.clear();
  if (!Source.Open(path, os::File::Mode::Read)) {
    LastError = "cannot open file";
    return false;
  }
  Input.resize(InputSize);
  Stream = std::make_unique<z_stream_s>();
  std::memset(Stream.get(), 0, sizeof(z_stream_s));
  if (inflateInit2(Stream.get(), RawWindowBits) != Z_OK) {
    Stream.reset();
    Source.Close();
    LastError = "cannot start decompression";
    return false;
  }
  return Start();
}

// inflateReset keeps the allocated state. Setting avail_in to 0 discards input already read ahead,
// so Fill starts again at the file's first byte.
bool CompressedReader::Rewind() {
  if (!Stream) return false;
  LastError.clear();
  if (!Source.SeekToStart() || inflateReset(Stream.get()) != Z_OK) {
    Close();
    LastError = "cannot rewind";
    return false;
  }
  Stream->next_in = Input.data();
  Stream->avail_in = 0;
  return Start();
}

// CRC and Length restart on every pass. After a bad header the reader is closed, so IsOpen reports
// false, and the generic message is used only when nothing more specific was recorded.
bool CompressedReader::Start() {
  Crc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
  Length = 0;
  Finished = false;
  SourceEnded = false;
  if (!ReadHeader()) {
    Close();
    if (LastError.empty()) LastError = "not a compressed stream";
    return false;
  }
  return true;
}

void CompressedReader::Close() {
  if (Stream) {
    inflateEnd(Stream.get());
    Stream.reset();
  }
  Source.Close();
}

// Reads only once zlib has used up all its input. SourceEnded keeps a reached end sticky. A zero
// read sets no message, and callers then report "truncated stream".
bool CompressedReader::Fill() {
  if (Stream->avail_in > 0) return true;
  if (SourceEnded) return false;
  const long long got = Source.Read(Input.data(), Input.size());
  if (got <= 0) {
    SourceEnded = true;
    if (got < 0) LastError = "read error";
    return false;
  }
  Stream->next_in = Input.data();
  Stream->avail_in = static_cast<uInt>(got);
  return true;
}

bool CompressedReader::ReadInputByte(unsigned char& byte) {
  if (!Fill()) return false;
  byte = *Stream->next_in++;
  --Stream->avail_in;
  return true;
}

// Reads the fixed 10-byte header: magic, method (must be Z_DEFLATED) and a flag byte without
// reserved bits. Bytes 4 to 9 are not examined. Then the optional parts are skipped in gzip order:
// the extra field, the zero-terminated name and comment, and the 2-byte header CRC, which is not
// checked.
bool CompressedReader::ReadHeader() {
  unsigned char header[10];
  for (unsigned char& byte : header)
    if (!ReadInputByte(byte)) return false;
  if (!MagicAccepted(header[0], header[1]) || header[2] != Z_DEFLATED || (header[3] & FlagReserved) != 0)
    return false;
  const unsigned char flags = header[3];
  unsigned char byte = 0;
  if (flags & FlagExtra) {
    unsigned char lengthBytes[2];
    if (!ReadInputByte(lengthBytes[0]) || !ReadInputByte(lengthBytes[1])) return false;
    // The extra field's length is little-endian. The bytes 0x05 0x01 skip 5 + 256 = 261 bytes.
    for (unsigned length = lengthBytes[0] | lengthBytes[1] << 8u; length > 0; --length)
      if (!ReadInputByte(byte)) return false;
  }
  for (const unsigned char textFlag : {FlagName, FlagComment}) {
    if (!(flags & textFlag)) continue;
    do {
      if (!ReadInputByte(byte)) return false;
    } while (byte != 0);
  }
  if (flags & FlagHeaderCrc) {
    if (!ReadInputByte(byte) || !ReadInputByte(byte)) return false;
  }
  return true;
}

// The 8 bytes after the deflate data are taken from the input zlib left unconsumed, reading the
// file further if needed. They hold the CRC-32 and then the length modulo 2^32, both
// little-endian, and Length is truncated to 32 bits before the comparison.
bool CompressedReader::CheckTrailer() {
  unsigned char trailer[8];
  for (unsigned char& byte : trailer) {
    if (!ReadInputByte(byte)) {
      LastError = "truncated stream";
      return false;
    }
  }
  if (ReadLE32(trailer) != Crc || ReadLE32(trailer + 4) != static_cast<std::uint32_t>(Length)) {
    LastError = "CRC or length mismatch";
    return false;
  }
  Finished = true;
  return true;
}

// Inflates directly into the caller's buffer until it is full or the stream ends. Z_BUF_ERROR is
// not treated as corruption because it only reports that no progress was made; the loop then
// fetches more input. CRC and Length count just the delivered bytes.
long long CompressedReader::Read(void* buffer, std::size_t size) {
  if (!Stream) return -1;
  if (Finished || size == 0) return 0;
  Stream->next_out = static_cast<Bytef*>(buffer);
  Stream->avail_out = static_cast<uInt>(size);
  while (Stream->avail_out > 0) {
    if (Stream->avail_in == 0 && !Fill()) {
      if (LastError.empty()) LastError = "truncated stream";
      return -1;
    }
    const int result = inflate(Stream.get(), Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK && result != Z_BUF_ERROR) {
      LastError = "corrupt data";
      return -1;
    }
  }
  const std::size_t delivered = size - Stream->avail_out;
  Crc = static_cast<std::uint32_t>(crc32(Crc, static_cast<const Bytef*>(buffer), static_cast<uInt>(delivered)));
  Length += delivered;
  // A short delivery means the deflate data ended, so the trailer is checked at once. A mismatch
  // turns the whole call into -1, even though bytes were already written to `buffer`.
  if (Stream->avail_out > 0 && !CheckTrailer()) return -1;
  return static_cast<long long>(delivered);
}

CompressedWriter::CompressedWriter() = default;
CompressedWriter::~CompressedWriter() { Abandon(); }

// Mirrors the reader's setup. The header is the fixed 10 bytes with no flag bits set, so a reader
// skips no optional fields.
bool CompressedWriter::Create(std::string_view path) {
  Abandon();
  if (!Target.Open(path, os::File::Mode::Create)) return false;
  Stream = std::make_unique<z_stream_s>();
  std::memset(Stream.get(), 0, sizeof(z_stream_s));
  if (deflateInit2(Stream.get(), CompressionLevel, Z_DEFLATED, RawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    Stream.reset();
    Target.Close();
    return false;
  }
  Output.resize(OutputSize);
  Crc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
  Length = 0;
  Failed = false;
  const unsigned char header[10] = {GroupMagic1, GroupMagic2, Z_DEFLATED, 0, 0, 0, 0, 0, 0, 0x0B};
  if (!Target.Write(header, sizeof header)) {
    Abandon();
    return false;
  }
  return true;
}

// Each round hands zlib the whole Output buffer and writes what it produced. With Z_NO_FLUSH it
// stops once all input is consumed and the output was not filled, since a full buffer may mean
// more output is pending. With Z_FINISH it loops until Z_STREAM_END.
bool CompressedWriter::Deflate(int flush) {
  for (;;) {
    Stream->next_out = Output.data();
    Stream->avail_out = static_cast<uInt>(Output.size());
    const int result = deflate(Stream.get(), flush);
    if (result == Z_STREAM_ERROR) return false;
    const std::size_t produced = Output.size() - Stream->avail_out;
    if (produced > 0 && !Target.Write(Output.data(), produced)) return false;
    if (flush == Z_FINISH) {
      if (result == Z_STREAM_END) return true;
    } else if (Stream->avail_in == 0 && Stream->avail_out > 0) {
      return true;
    }
  }
}

// CRC and Length cover the uncompressed bytes. Failed latches on the first error, so Close will
// not finish a stream that lost data.
bool CompressedWriter::Write(const void* buffer, std::size_t size) {
  if (!Stream || Failed) return false;
  const auto* bytes = static_cast<const Bytef*>(buffer);
  while (size > 0) {
    // zlib counts in 32 bits: feed very large buffers in parts.
    const std::size_t part = size < (1u << 30) ? size : (1u << 30);
    Crc = static_cast<std::uint32_t>(crc32(Crc, bytes, static_cast<uInt>(part)));
    Length += part;
    Stream->next_in = const_cast<Bytef*>(bytes);
    Stream->avail_in = static_cast<uInt>(part);
    if (!Deflate(Z_NO_FLUSH)) {
      Failed = true;
      return false;
    }
    bytes += part;
    size -= part;
  }
  return true;
}

// The trailer is written only if finishing succeeded, because `&&` short-circuits. The zlib state
// is freed and the target closed in every case. Length is stored modulo 2^32.
bool CompressedWriter::Close() {
  if (!Stream) return false;
  bool ok = !Failed && Deflate(Z_FINISH);
  unsigned char trailer[8];
  WriteLE32(trailer, Crc);
  WriteLE32(trailer + 4, static_cast<std::uint32_t>(Length));
  ok = ok && Target.Write(trailer, sizeof trailer);
  deflateEnd(Stream.get());
  Stream.reset();
  return Target.Close() && ok;
}

// Bytes written so far stay on disk; the file is not removed here.
void CompressedWriter::Abandon() {
  if (Stream) {
    deflateEnd(Stream.get());
    Stream.reset();
  }
  Target.Close();
}

// Checks only the two magic bytes, then reads the last four bytes of the file without inflating
// anything. The minimum of 18 is the 10-byte header plus the 8-byte trailer.
bool ClaimedUncompressedLength(std::string_view path, std::uint32_t& length) {
  os::File file;
  if (!file.Open(path, os::File::Mode::Read)) return false;
  unsigned char head[2];
  if (file.Read(head, 2) != 2 || !MagicAccepted(head[0], head[1])) return false;
  const os::FileInfo info = os::GetFileInfo(path);
  if (info.Size < 18) return false;
  unsigned char last[4];
  if (!file.SeekTo(info.Size - 4) || file.Read(last, 4) != 4) return false;
  length = ReadLE32(last);
  return true;
}
