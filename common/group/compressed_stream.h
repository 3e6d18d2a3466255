// compressed_stream.h -- the compressed stream every group file is: a gzip member whose two magic
// bytes are written as 0x1E 0x8C. Reading also takes the standard magic 0x1F 0x8B, checks the
// header, and checks CRC-32 and length at the end; there is no pass-through of uncompressed data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/os/file.h"

struct z_stream_s;

inline constexpr unsigned char GroupMagic1 = 0x1E;
inline constexpr unsigned char GroupMagic2 = 0x8C;

class CompressedReader {
 public:
  CompressedReader();
  ~CompressedReader();
  CompressedReader(const CompressedReader&) = delete;
  CompressedReader& operator=(const CompressedReader&) = delete;

  // Opens the file and reads its header; false when it is not a compressed stream.
  bool Open(std::string_view path);
  // Back to the first byte of the file already open (never opened again by name: another program
  // may have put a different file there since).
  bool Rewind();
  void Close();
  bool IsOpen() const { return Stream != nullptr; }
  // The identity of the file being read.
  bool Identify(os::ItemIdentity& identity) const { return Source.Identify(identity); }
  // Reads up to `size` bytes: the number delivered (short only at the end), -1 on an error (corrupt
  // data, a CRC or length that does not match at the end, a read error).
  long long Read(void* buffer, std::size_t size);
  // True once the whole stream was read and its CRC and length were right.
  bool AtEnd() const { return Finished; }
  const std::string& Error() const { return LastError; }

 private:
  // Starts decompressing at the current position of the source: the header, then the data.
  bool Start();
  bool ReadHeader();
  bool Fill();
  bool ReadInputByte(unsigned char& byte);
  bool CheckTrailer();

  os::File Source;
  std::unique_ptr<z_stream_s> Stream;
  std::vector<unsigned char> Input;
  std::uint32_t Crc = 0;
  std::uint64_t Length = 0;
  bool Finished = false;
  bool SourceEnded = false;
  std::string LastError;
};

class CompressedWriter {
 public:
  CompressedWriter();
  ~CompressedWriter();
  CompressedWriter(const CompressedWriter&) = delete;
  CompressedWriter& operator=(const CompressedWriter&) = delete;

  // Creates the file (replacing one) and writes the header.
  bool Create(std::string_view path);
  bool Write(const void* buffer, std::size_t size);
  // Writes the rest and the trailer; false when anything failed.
  bool Close();
  // Gives up: closes without finishing (the caller removes the file).
  void Abandon();
  bool IsOpen() const { return Stream != nullptr; }

 private:
  bool Deflate(int flush);

  os::File Target;
  std::unique_ptr<z_stream_s> Stream;
  std::vector<unsigned char> Output;
  std::uint32_t Crc = 0;
  std::uint64_t Length = 0;
  bool Failed = false;
};

// The uncompressed length a stream claims in its trailer (modulo 2^32), without reading it; false
// when the file is no compressed stream.
bool ClaimedUncompressedLength(std::string_view path, std::uint32_t& length);
