// buffered_file.cpp -- buffered plain and compressed files.
#include "common/group/buffered_file.h"

#include <algorithm>
#include <cstring>

// Calls Close first, so a file already open on this object is flushed and closed before it is
// reused. In write mode Filled counts the bytes waiting in the buffer.
bool BufferedFile::Create(std::string_view name, bool compressed) {
  Close();
  FileName = name;
  Compressed = compressed;
  Writing = true;
  Buffer.resize(BufferSize);
  Filled = Position = 0;
  return compressed ? Writer.Create(name) : Plain.Open(name, os::File::Mode::Create);
}

// In read mode Filled is the number of bytes in the buffer and Position is the next one to hand
// out. EndReached is cleared because it is set once the file delivered nothing, and Refill then
// stops asking.
bool BufferedFile::Open(std::string_view name, bool compressed) {
  Close();
  FileName = name;
  Compressed = compressed;
  Writing = false;
  Buffer.resize(BufferSize);
  Filled = Position = 0;
  EndReached = false;
  return compressed ? Reader.Open(name) : Plain.Open(name, os::File::Mode::Read);
}

// Filled is reset whether or not the write worked, so the bytes of a failed write are not retried
// by a later flush.
bool BufferedFile::Flush() {
  if (!Writing || Filled == 0) return true;
  const bool written = Compressed ? Writer.Write(Buffer.data(), Filled) : Plain.Write(Buffer.data(), Filled);
  Filled = 0;
  return written;
}

bool BufferedFile::Close() {
  bool ok = true;
  if (Writing) {
    ok = Flush();
    // The close runs before `&& ok` is evaluated, so the file is closed even when the flush
    // failed. Either failure makes the result false.
    ok = (Compressed ? Writer.Close() : Plain.Close()) && ok;
  } else {
    Reader.Close();
    Plain.Close();
  }
  Writing = false;
  Filled = Position = 0;
  return ok;
}

// Pending buffered bytes are dropped unwritten. Writer.Abandon leaves a compressed file without
// its trailer.
void BufferedFile::Abandon() {
  Writer.Abandon();
  Reader.Close();
  Plain.Close();
  Writing = false;
  Filled = Position = 0;
}

// Replaces the whole buffer with up to Buffer.size() new bytes. A result of 0 (end) and a negative
// one (error) both set EndReached, so after either one the file is not read again.
bool BufferedFile::Refill() {
  if (EndReached) return false;
  const long long got = Compressed ? Reader.Read(Buffer.data(), Buffer.size()) : Plain.Read(Buffer.data(), Buffer.size());
  Position = 0;
  Filled = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (got <= 0) EndReached = true;
  return got > 0;
}

// When the buffer is empty and at least a whole buffer is still wanted, it reads straight into the
// caller's memory. With a 65536-byte buffer, a request for 100000 goes direct, while a request for
// 100 refills and keeps the other bytes for later calls. On failure the bytes already copied stay
// in `buffer`.
bool BufferedFile::Read(void* buffer, std::size_t size) {
  if (Writing || !IsOpen()) return false;
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    if (Position == Filled) {
      // Large reads bypass the buffer.
      if (size >= Buffer.size()) {
        const long long got = Compressed ? Reader.Read(out, size) : Plain.Read(out, size);
        if (got <= 0) {
          EndReached = true;
          return false;
        }
        // A direct read can deliver fewer bytes than asked, so the loop goes round for the rest.
        out += got;
        size -= static_cast<std::size_t>(got);
        continue;
      }
      if (!Refill()) return false;
    }
    const std::size_t part = std::min(size, Filled - Position);
    std::memcpy(out, Buffer.data() + Position, part);
    Position += part;
    out += part;
    size -= part;
  }
  return true;
}

// A request at least as large as the buffer first flushes what is pending, which keeps the bytes
// in order, then goes to the file directly. Smaller requests fill the buffer and flush each time
// it is full. With 30000 bytes pending, a 40000-byte write copies 35536, flushes them, and leaves
// 4464 buffered.
bool BufferedFile::Write(const void* buffer, std::size_t size) {
  if (!Writing) return false;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  if (size >= Buffer.size()) {
    if (!Flush()) return false;
    return Compressed ? Writer.Write(in, size) : Plain.Write(in, size);
  }
  while (size > 0) {
    const std::size_t part = std::min(size, Buffer.size() - Filled);
    std::memcpy(Buffer.data() + Filled, in, part);
    Filled += part;
    in += part;
    size -= part;
    if (Filled == Buffer.size() && !Flush()) return false;
  }
  return true;
}

bool BufferedFile::Rewind() {
  if (Writing) return false;
  // Clearing Filled and Position drops anything read ahead, so the next Read refills from the
  // first byte.
  Filled = Position = 0;
  EndReached = false;
  // Through the descriptor already open: the name may lead to another file by now.
  return Compressed ? Reader.Rewind() : Plain.SeekToStart();
}

// Bytes already buffered are skipped by moving Position. The rest are read through Read into a 16
// KiB stack array and dropped, so a compressed stream is still inflated and counted into its CRC.
bool BufferedFile::Advance(std::uint64_t count) {
  std::uint8_t scratch[1 << 14];
  while (count > 0) {
    if (Position < Filled) {
      const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(count, Filled - Position));
      Position += part;
      count -= part;
      continue;
    }
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof scratch));
    if (!Read(scratch, part)) return false;
    count -= part;
  }
  return true;
}

// For a compressed file EndReached alone is not enough: the result is true only once the reader
// has also checked the trailer. Without EndReached, it probes by reading one byte.
bool BufferedFile::AtEnd() {
  if (Position < Filled) return false;
  if (EndReached) return !Compressed || Reader.AtEnd();
  std::uint8_t probe = 0;
  if (Compressed) {
    const long long got = Reader.Read(&probe, 1);
    // A negative result is an error, not the end, so it also gives false.
    if (got != 0) {
      if (got > 0) {  // keep the byte for the next read
        Buffer[0] = probe;
        Position = 0;
        Filled = 1;
      }
      return false;
    }
    EndReached = true;
    return Reader.AtEnd();
  }
  // For a plain file the probe is a Refill, whose bytes stay buffered for the next Read.
  if (!Refill()) return true;
  return false;
}

// On a create or write failure the file is abandoned rather than finished. Otherwise the result is
// Close's, which covers the final flush and the trailer.
bool BufferedFile::Save(std::string_view name, const void* buffer, std::size_t size, bool compressed) {
  BufferedFile file;
  if (!file.Create(name, compressed) || !file.Write(buffer, size)) {
    file.Abandon();
    return false;
  }
  return file.Close();
}

// Reads in BufferSize blocks straight through Reader or Plain, bypassing the object's own buffer.
// A negative read fails and leaves `contents` partly filled. The `extra` zero bytes are appended
// only after a complete read.
bool BufferedFile::Load(std::string_view name, bool compressed, std::size_t extra, std::vector<std::uint8_t>& contents) {
  contents.clear();
  BufferedFile file;
  if (!file.Open(name, compressed)) return false;
  std::vector<std::uint8_t> block(BufferSize);
  for (;;) {
    const long long got = compressed ? file.Reader.Read(block.data(), block.size()) : file.Plain.Read(block.data(), block.size());
    if (got < 0) return false;
    if (got == 0) break;
    contents.insert(contents.end(), block.begin(), block.begin() + got);
  }
  contents.resize(contents.size() + extra, 0);
  return true;
}

// Inflates the whole stream just to count its bytes. A CRC or length mismatch at the end makes
// Read return -1, so the result is false, with `size` holding the bytes counted so far.
bool BufferedFile::UncompressedSize(std::string_view name, std::uint64_t& size) {
  size = 0;
  CompressedReader reader;
  if (!reader.Open(name)) return false;
  std::vector<std::uint8_t> block(BufferSize);
  for (;;) {
    const long long got = reader.Read(block.data(), block.size());
    if (got < 0) return false;
    if (got == 0) return true;
    size += static_cast<std::uint64_t>(got);
  }
}
