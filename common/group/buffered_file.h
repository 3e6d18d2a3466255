// buffered_file.h -- the file layer under every group: a plain or a compressed file, read or
// written through a buffer. Reading can only move forward; Rewind starts over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/group/compressed_stream.h"
#include "common/os/file.h"

class BufferedFile {
 public:
  static constexpr std::size_t BufferSize = 1 << 16;

  bool Create(std::string_view name, bool compressed);
  bool Open(std::string_view name, bool compressed);
  // Flushes when writing; false when the flush or the close failed.
  bool Close();
  // Gives up a file being written without finishing it.
  void Abandon();
  bool IsOpen() const { return Plain.IsOpen() || Reader.IsOpen() || Writer.IsOpen(); }
  bool IsCompressed() const { return Compressed; }
  const std::string& Name() const { return FileName; }
  // Reading: the identity of the file open, whatever its name names meanwhile.
  bool Identify(os::ItemIdentity& identity) const {
    return Compressed ? Reader.Identify(identity) : Plain.Identify(identity);
  }

  // False unless all `size` bytes were delivered.
  bool Read(void* buffer, std::size_t size);
  bool Write(const void* buffer, std::size_t size);
  // Read mode only: back to the first byte.
  bool Rewind();
  // Reads and discards `count` bytes.
  bool Advance(std::uint64_t count);
  // True when reading has reached the end (for a compressed file: with CRC and length checked).
  bool AtEnd();

  static bool Save(std::string_view name, const void* buffer, std::size_t size, bool compressed);
  // The whole file (uncompressed) plus `extra` zero bytes.
  static bool Load(std::string_view name, bool compressed, std::size_t extra, std::vector<std::uint8_t>& contents);
  // The number of bytes reading the compressed file delivers, counted by reading it.
  static bool UncompressedSize(std::string_view name, std::uint64_t& size);

 private:
  bool Refill();
  bool Flush();

  std::string FileName;
  bool Compressed = false;
  bool Writing = false;
  os::File Plain;
  CompressedReader Reader;
  CompressedWriter Writer;
  std::vector<std::uint8_t> Buffer;
  std::size_t Filled = 0;
  std::size_t Position = 0;
  bool EndReached = false;
};
