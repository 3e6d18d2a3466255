// group_fixture.h -- what the group tests share: group images built byte by byte (so a test can
// make them as broken as it likes), files and folder trees on disk, Python's zlib as a reader and
// writer that is not ours, and the library settings restored after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/group/buffered_file.h"
#include "common/group/group.h"
#include "common/group/group_format.h"
#include "common/group/group_library.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace grouptest {

namespace fs = std::filesystem;

// The time every test writes into groups, so headers and child entries are predictable.
inline constexpr std::int32_t FixedTime = 1700000000;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

inline std::vector<std::uint8_t> AsVector(std::string_view bytes) { return {bytes.begin(), bytes.end()}; }
inline std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Bytes that do not compress much and differ per seed (a small linear congruential generator).
inline std::string NoiseBytes(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// One entry of a hand-built group image. `ClaimedSize` puts a size into the table that differs
// from the bytes really stored.
struct ImageEntry {
  ImageEntry(std::string name, std::string bytes, bool packed = false)
      : Name(std::move(name)), Bytes(std::move(bytes)), Packed(packed) {}
  ImageEntry& Claiming(std::uint32_t size) {
    ClaimedSize = size;
    return *this;
  }

  std::string Name;
  std::string Bytes;
  bool Packed = false;
  std::int32_t Time = FixedTime;
  std::optional<std::uint32_t> ClaimedSize;
};

// The decompressed image of a group: scrambled header, table, contents. `claimedCount` puts an
// entry count into the header that differs from the records written.
inline std::string GroupImage(const std::vector<ImageEntry>& entries, Q7GroupHeader header = Q7GroupHeader(),
                              std::optional<std::uint32_t> claimedCount = std::nullopt) {
  header.Entries = claimedCount ? *claimedCount : static_cast<std::uint32_t>(entries.size());
  GroupHeaderBytes headerBytes = EncodeGroupHeader(header);
  ScrambleGroupHeader(headerBytes);
  std::string image(headerBytes.begin(), headerBytes.end());
  std::uint32_t offset = 0;
  for (const ImageEntry& entry : entries) {
    Q7GroupRecord record;
    record.FileName = entry.Name;
    record.Packed = entry.Packed;
    record.Size = entry.ClaimedSize ? *entry.ClaimedSize : static_cast<std::uint32_t>(entry.Bytes.size());
    record.Offset = offset;
    record.Time = entry.Time;
    offset += record.Size;
    const GroupRecordBytes recordBytes = EncodeGroupRecord(record);
    image.append(recordBytes.begin(), recordBytes.end());
  }
  for (const ImageEntry& entry : entries) image += entry.Bytes;
  return image;
}

// Changes bytes of the plain (unscrambled) header of an image.
inline std::string PatchHeader(std::string image, std::size_t offset, std::string_view bytes) {
  GroupHeaderBytes header;
  std::memcpy(header.data(), image.data(), header.size());
  ScrambleGroupHeader(header);
  std::memcpy(header.data() + offset, bytes.data(), bytes.size());
  ScrambleGroupHeader(header);
  std::memcpy(image.data(), header.data(), header.size());
  return image;
}

inline std::string Little32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

inline std::uint32_t ReadLittle32(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return value;
}

// Writes an image as a group file (our compressed writer; the stream tests check it independently).
inline void SaveCompressed(const fs::path& path, std::string_view image) {
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(BufferedFile::Save(path.string(), image.data(), image.size(), true)) << path;
}

// Every file and folder below `root`: relative path -> contents ("<folder>" for folders).
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(item.path(), root).generic_string();
    tree[relative] = item.is_directory() ? std::string("<folder>") : ReadBytes(item.path());
  }
  return tree;
}

inline std::vector<std::string> Names(const Q7Group& group) {
  std::vector<std::string> names;
  for (const Q7GroupEntry& entry : group.Entries())
    if (entry.Status != EntryStatus::Deleted) names.push_back(entry.FileName);
  return names;
}

// Runs a program found on PATH; its exit code.
inline int RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder = {}) {
  ChildProcess child("/usr/bin/env", arguments, {}, workingFolder);
  return child.Wait();
}

// Decompresses a file of ours with Python's zlib: raw deflate after our 10-byte header, then
// checks the trailer's CRC-32 and length against what came out. Empty when anything is wrong.
inline std::optional<std::string> PythonInflate(const fs::path& file, const fs::path& scratch) {
  static const char* const script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
if len(data) < 18 or data[3] != 0: sys.exit(3)
inflater = zlib.decompressobj(-15)
out = inflater.decompress(data[10:]) + inflater.flush()
if not inflater.eof or len(inflater.unused_data) != 8: sys.exit(4)
crc, length = struct.unpack('<II', inflater.unused_data)
if crc != zlib.crc32(out) or length != len(out) & 0xFFFFFFFF: sys.exit(5)
open(sys.argv[2], 'wb').write(out)
)";
  const fs::path out = scratch / "inflated.bin";
  fs::create_directories(scratch);
  if (RunProgram({"python3", "-S", "-c", script, file.string(), out.string()}) != 0) return std::nullopt;
  std::string image = ReadBytes(out);
  fs::remove(out);
  return image;
}

// The library settings are process-wide: each test starts from known ones and gives them back.
class LibrarySettingsGuard {
 public:
  LibrarySettingsGuard() : Saved(GroupLibrary()) {
    GroupLibrary() = GroupLibrarySettings();
    GroupLibrary().FixedTime = FixedTime;
  }
  ~LibrarySettingsGuard() { GroupLibrary() = Saved; }
  LibrarySettingsGuard(const LibrarySettingsGuard&) = delete;
  LibrarySettingsGuard& operator=(const LibrarySettingsGuard&) = delete;

 private:
  GroupLibrarySettings Saved;
};

class CurrentFolderGuard {
 public:
  CurrentFolderGuard() : Saved(fs::current_path()) {}
  ~CurrentFolderGuard() { fs::current_path(Saved); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  fs::path Saved;
};

// A private folder with a work area ("work") and the library's temporary folder ("scratch/").
class GroupTest : public ::testing::Test {
 protected:
  GroupTest() {
    fs::create_directories(Work());
    fs::create_directories(Scratch());
    GroupLibrary().TempPath = Scratch().string() + "/";
  }

  fs::path Work() const { return Temp.Path() / "work"; }
  fs::path Scratch() const { return Temp.Path() / "scratch"; }
  std::string At(const std::string& relative) const { return (Work() / relative).string(); }
  std::optional<std::string> Inflate(const fs::path& file) const { return PythonInflate(file, Temp.Path() / "python"); }

  TempFolder Temp;
  LibrarySettingsGuard Settings;
};

}  // namespace grouptest
