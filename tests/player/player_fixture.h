// player_fixture.h -- what the player file tests share: player and crew info groups built as
// images (so entries may be named as hostilely as a test likes), portraits as real bitmaps, and a
// reader of group files written in Python, not ours, that lists every entry down through the
// child groups.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/group/group_fixture.h"
#include "tests/support/bitmap_bytes.h"

namespace playertest {

using namespace grouptest;

// A small portrait that differs per seed.
inline std::string Portrait(std::uint32_t seed) {
  std::vector<std::uint8_t> pixels(10 * 7);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7 + seed * 13) % 256);
  return HandBitmap8(10, 7, pixels, [seed](int i) { return static_cast<std::uint32_t>(i) * 0x010203u + seed; });
}

inline std::string InfoText(const std::string& name, const std::string& more = {}) {
  return "[ObjectInfo]\r\nid=VXIL\r\nName=" + name + "\r\n" + more;
}

// The image of a crew info group: its core and, when given, a portrait.
inline std::string InfoImage(const std::string& infoText, const std::string& portrait = {}) {
  std::vector<ImageEntry> entries{{"ObjectInfo.txt", infoText}};
  if (!portrait.empty()) entries.emplace_back("Portrait.bmp", portrait);
  return GroupImage(entries);
}

// An entry holding a crew info group.
inline ImageEntry InfoEntry(const std::string& entryName, const std::string& infoText, const std::string& portrait = {}) {
  return ImageEntry(entryName, InfoImage(infoText, portrait), true);
}

// Every entry of a group file as Python reads it: "Child.q7i/Entry.txt" -> bytes, in stored order.
using EntryList = std::vector<std::pair<std::string, std::string>>;

inline std::optional<EntryList> PythonEntries(const fs::path& file, const fs::path& scratch) {
  // Raw deflate after the 10-byte header, CRC and length checked; the header unscrambled (each
  // byte XOR 0x5A, then every three bytes reversed); child groups are images inside the image.
  static const char* const script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
inflater = zlib.decompressobj(-15)
image = inflater.decompress(data[10:]) + inflater.flush()
crc, length = struct.unpack('<II', inflater.unused_data[:8])
if crc != zlib.crc32(image) or length != len(image): sys.exit(5)
out = open(sys.argv[2], 'w')
def walk(image, prefix):
    head = bytearray(b ^ 0x5A for b in image[:204])
    for i in range(0, 202, 3): head[i], head[i + 2] = head[i + 2], head[i]
    if not head.startswith(b'Hobblequarters GrpFolder\0'): sys.exit(6)
    count = struct.unpack_from('<I', head, 36)[0]
    contents = 204 + 316 * count
    for k in range(count):
        record = image[204 + 316 * k:204 + 316 * (k + 1)]
        name = record[:257].split(b'\0')[0].decode('latin-1')
        packed, size = struct.unpack_from('<II', record, 264)
        offset = struct.unpack_from('<I', record, 276)[0]
        body = image[contents + offset:contents + offset + size]
        if packed: walk(body, prefix + name + '/')
        else: out.write(prefix + name + '\t' + body.hex() + '\n')
walk(image, '')
)";
  fs::create_directories(scratch);
  const fs::path listing = scratch / "entries.txt";
  if (RunProgram({"python3", "-S", "-c", script, file.string(), listing.string()}) != 0) return std::nullopt;
  EntryList entries;
  std::istringstream lines(ReadBytes(listing));
  fs::remove(listing);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    std::string bytes;
    for (std::size_t i = tab + 1; i + 1 < line.size(); i += 2)
      bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
    entries.emplace_back(line.substr(0, tab), bytes);
  }
  return entries;
}

inline std::map<std::string, std::string> AsMap(const EntryList& entries) { return {entries.begin(), entries.end()}; }

inline std::vector<std::string> EntryNames(const EntryList& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.first);
  return names;
}

}  // namespace playertest
