// stream_test.cpp -- the compressed stream under every group file, checked against tools that are
// not ours (Python's zlib, gzip), and the buffered file layer on top of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/group/buffered_file.h"
#include "common/group/compressed_stream.h"
#include "common/group/group.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;

// Shares the work directory and helpers of GroupTest across these stream tests, and adds one
// reader loop that both the round-trip test and the damage test use to check the bytes and the end
// of stream together.
class GroupStream : public GroupTest {
 protected:
  // Reads a whole stream with our reader; false when any read failed or the end was not confirmed.
  static bool ReadAllOurs(const fs::path& path, std::string& contents) {
    // Cleared first, so the caller's string holds only what this call read, even when the call
    // returns false partway through.
    contents.clear();
    CompressedReader reader;
    if (!reader.Open(path.string())) return false;
    std::vector<char> block(7000);  // not a divisor of the internal buffer sizes
    for (;;) {
      // A negative count is a read error and zero is the end of data. Any positive count is
      // appended and the loop asks again, so a 300000-byte stream takes 42 full blocks, one of
      // 6000 bytes and a final call that returns 0.
      const long long got = reader.Read(block.data(), block.size());
      if (got < 0) return false;
      if (got == 0) break;
      contents.append(block.data(), static_cast<std::size_t>(got));
    }
    // Running out of bytes is not enough: the result depends on the reader confirming its end. The
    // damage test relies on this to tell a bad trailer from a good one.
    return reader.AtEnd();
  }
};

// Each case is written by our own saver, then inflated by Python's zlib and tested by gzip. This
// holds the format to outside implementations rather than to our own reader, and the empty case
// must still produce a complete member.
TEST_F(GroupStream, OurFilesAreGzipMembersThatOtherToolsRead) {
  const struct {
    const char* What;
    std::string Data;
  } cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"text", std::string(5000, 'a') + "end"},
      {"noise over several blocks", NoiseBytes(300000, 7)},
  };
  for (const auto& c : cases) {
    const fs::path path = Work() / "ours.bin";
    ASSERT_TRUE(BufferedFile::Save(path.string(), c.Data.data(), c.Data.size(), true)) << c.What;
    const std::string file = ReadBytes(path);
    // Only the first two bytes differ from a standard gzip header; replacing exactly those two
    // further down gives a file that gzip accepts.
    EXPECT_EQ(file.substr(0, 10), std::string("\x1E\x8C\x08\x00\x00\x00\x00\x00\x00\x0B", 10)) << c.What;
    const auto inflated = Inflate(path);
    ASSERT_TRUE(inflated) << c.What << ": Python's zlib refused the stream or its trailer";
    EXPECT_TRUE(*inflated == c.Data) << c.What;

    // With the standard magic, gzip itself accepts the member (it checks CRC and length).
    std::string standard = file;
    // Patching the two magic bytes alone is enough for gzip, so the rest of the header, the
    // deflate data and the trailer must already be standard.
    standard[0] = '\x1F';
    standard[1] = '\x8B';
    WriteBytes(Work() / "standard.gz", standard);
    EXPECT_EQ(RunProgram({"gzip", "-t", (Work() / "standard.gz").string()}), 0) << c.What;
  }
}

// Python builds each member by hand, so the reader meets header fields our writer never emits:
// both magics and their mixes, FEXTRA, FNAME, FCOMMENT and the header CRC. Reserved flag bits, a
// method other than 8 and a wrong magic byte must each make Open fail.
TEST_F(GroupStream, ReadsMembersWrittenByPythonWithEveryHeaderField) {
  const struct {
    const char* What;
    int Magic1, Magic2, Method, Flags;
    bool Opens;
  } cases[] = {
      {"standard magic", 0x1F, 0x8B, 8, 0, true},
      {"our magic, name", 0x1E, 0x8C, 8, 0x08, true},
      {"mixed magic 1F 8C, extra and comment", 0x1F, 0x8C, 8, 0x14, true},
      {"mixed magic 1E 8B, every field", 0x1E, 0x8B, 8, 0x1E, true},
      {"reserved flag", 0x1F, 0x8B, 8, 0x20, false},
      {"reserved flag 0x80", 0x1E, 0x8C, 8, 0x80, false},
      {"method 7", 0x1F, 0x8B, 7, 0, false},
      {"second magic byte wrong", 0x1F, 0x00, 8, 0, false},
      {"first magic byte wrong", 0x8B, 0x8B, 8, 0, false},
  };
  // Writes one gzip member per case by hand: magic, method and flags as given, the optional fields
  // the flags announce, raw deflate, then CRC-32 and length.
  static const char* const script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
for index, fields in enumerate(sys.argv[3:]):
    m1, m2, method, flags = (int(x) for x in fields.split(','))
    head = bytes([m1, m2, method, flags]) + struct.pack('<I', 1234567) + bytes([0, 3])
    if flags & 4: head += struct.pack('<H', 5) + b'extra'
    if flags & 8: head += b'Name.img\0'
    if flags & 16: head += b'A comment\0'
    if flags & 2: head += struct.pack('<H', zlib.crc32(head) & 0xFFFF)
    packer = zlib.compressobj(6, zlib.DEFLATED, -15)
    body = packer.compress(data) + packer.flush()
    trailer = struct.pack('<II', zlib.crc32(data), len(data) & 0xFFFFFFFF)
    open('%s/member%d.gz' % (sys.argv[2], index), 'wb').write(head + body + trailer)
)";
  // The data is 40000 bytes: 20000 of noise, then 20000 repeats of one byte, so the deflate body
  // has both incompressible and highly compressible parts.
  const std::string data = NoiseBytes(20000, 3) + std::string(20000, 'z');
  WriteBytes(Work() / "source.bin", data);
  // With -c, sys.argv[0] is "-c", so the script sees the source file as argv[1], the output
  // directory as argv[2], and then one "m1,m2,method,flags" string per case.
  std::vector<std::string> arguments = {"python3", "-S", "-c", script, (Work() / "source.bin").string(), Work().string()};
  for (const auto& c : cases)
    arguments.push_back(std::to_string(c.Magic1) + "," + std::to_string(c.Magic2) + "," + std::to_string(c.Method) +
                        "," + std::to_string(c.Flags));
  // One run writes every member, named member0.gz upward in case order; the loop below relies on
  // that order to pair each file with its case.
  ASSERT_EQ(RunProgram(arguments), 0);

  int index = 0;
  for (const auto& c : cases) {
    const fs::path path = Work() / ("member" + std::to_string(index++) + ".gz");
    CompressedReader reader;
    EXPECT_EQ(reader.Open(path.string()), c.Opens) << c.What;
    // A refused member is not read. An accepted one must decode to the exact source bytes and
    // confirm its end.
    if (!c.Opens) continue;
    std::string contents;
    EXPECT_TRUE(ReadAllOurs(path, contents)) << c.What;
    EXPECT_TRUE(contents == data) << c.What;
  }
}

// A real group image packed by the gzip tool must open both with our magic patched in and as plain
// gzip. Files that are not compressed members are refused with one and the same error.
TEST_F(GroupStream, GroupImageCompressedByGzipOpensAsAGroupButNotUncompressed) {
  const std::string image = GroupImage({{"DefCore.txt", "[DefCore]\nid=ABCD\n"}, {"Graphics.bmp", NoiseBytes(3000, 9)}});
  WriteBytes(Work() / "Packed.img", image);
  // -k keeps Packed.img and -N stores the original name, so the header carries an FNAME field that
  // the reader has to skip.
  ASSERT_EQ(RunProgram({"gzip", "-1", "-N", "-k", (Work() / "Packed.img").string()}), 0);
  const std::string gzipped = ReadBytes(Work() / "Packed.img.gz");
  ASSERT_GT(gzipped.size(), 10u);
  ASSERT_EQ(static_cast<unsigned char>(gzipped[3]) & 0x08, 0x08) << "gzip -N stores the name";

  std::string ours = gzipped;
  ours[0] = '\x1E';
  ours[1] = '\x8C';
  WriteBytes(Work() / "Ours.q7d", ours);
  WriteBytes(Work() / "Standard.q7d", gzipped);
  for (const char* name : {"Ours.q7d", "Standard.q7d"}) {
    Q7Group group;
    ASSERT_TRUE(group.Open(At(name))) << name << ": " << group.GetError();
    std::string text;
    EXPECT_TRUE(group.LoadEntryString("Graphics.bmp", text));
    EXPECT_TRUE(text == NoiseBytes(3000, 9)) << name;
    // The name is looked up in a different case than it was stored in, so this also checks that
    // entry names match without case.
    EXPECT_TRUE(group.LoadEntryString("defcore.TXT", text));
    EXPECT_EQ(text, "[DefCore]\nid=ABCD\n");
    EXPECT_TRUE(IsPackedGroup(At(name)));
  }

  const struct {
    const char* What;
    std::string Bytes;
  } refused[] = {
      {"uncompressed image", image},
      {"empty file", ""},
      {"magic only", "\x1E\x8C\x08"},
  };
  // Even the three header bytes alone are refused, and IsPackedGroup must agree with Open in every
  // case.
  for (const auto& c : refused) {
    WriteBytes(Work() / "Refused.q7d", c.Bytes);
    Q7Group group;
    EXPECT_FALSE(group.Open(At("Refused.q7d"))) << c.What;
    EXPECT_EQ(group.GetError(), "OpenRealGrpFile: Cannot open standard file") << c.What;
    EXPECT_FALSE(IsPackedGroup(At("Refused.q7d"))) << c.What;
  }
}

TEST_F(GroupStream, DamagedTrailerOrTruncationFailsWhenReadToTheEnd) {
  const std::string data = NoiseBytes(300000, 11);
  const fs::path path = Work() / "stream.bin";
  ASSERT_TRUE(BufferedFile::Save(path.string(), data.data(), data.size(), true));
  const std::string intact = ReadBytes(path);
  // XOR with 0x01 flips the lowest bit of one byte in a copy, which leaves the intact image
  // unchanged for the other cases.
  const auto flipped = [&](std::size_t offset) {
    std::string bytes = intact;
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x01);
    return bytes;
  };
  // The trailer is the last 8 bytes. size-8 is the first CRC byte and size-1 is the top byte of
  // the little-endian length, so flipping that bit turns 300000 into 300000 + 16777216.
  const struct {
    const char* What;
    std::string Bytes;
    bool Good;
  } cases[] = {
      {"intact", intact, true},
      {"CRC byte flipped", flipped(intact.size() - 8), false},
      {"length byte flipped", flipped(intact.size() - 1), false},
      {"trailer cut short", intact.substr(0, intact.size() - 3), false},
      {"cut in the middle", intact.substr(0, intact.size() / 2), false},
  };
  for (const auto& c : cases) {
    WriteBytes(path, c.Bytes);
    std::string contents;
    EXPECT_EQ(ReadAllOurs(path, contents), c.Good) << c.What;

    // Through the buffered layer: the bytes arrive, but the end is not confirmed.
    BufferedFile file;
    // Open succeeds on every case; the damage only shows at the end of reading.
    ASSERT_TRUE(file.Open(path.string(), true)) << c.What;
    std::vector<char> all(data.size());
    const bool read = file.Read(all.data(), all.size());
    // Read alone is not the test, because a damaged trailer can follow a complete body. Read and
    // AtEnd together must match whether the file is intact.
    EXPECT_EQ(read && file.AtEnd(), c.Good) << c.What;
    std::uint64_t size = 0;
    // The size query must also fail on every damaged case, not only on truncation.
    EXPECT_EQ(BufferedFile::UncompressedSize(path.string(), size), c.Good) << c.What;
  }
}

// The same steps run on a plain copy and a compressed copy of the data, so both kinds of
// BufferedFile must agree on reading, skipping, rewinding and end detection.
TEST_F(GroupStream, BufferedFileReadsAdvancesAndRewindsAcrossBlocks) {
  const std::string data = NoiseBytes(200000, 21);
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    const std::string path = At(compressed ? "data.gz" : "data.bin");
    ASSERT_TRUE(BufferedFile::Save(path, data.data(), data.size(), compressed));
    // Only the plain file's size equals the data length.
    EXPECT_EQ(fs::file_size(path) == data.size(), !compressed);

    BufferedFile file;
    ASSERT_TRUE(file.Open(path, compressed));
    std::string part(10, '\0');
    ASSERT_TRUE(file.Read(part.data(), part.size()));
    EXPECT_EQ(part, data.substr(0, 10));
    // After reading 10 bytes, skipping 100000 puts the position at 100010, where the large read
    // starts.
    ASSERT_TRUE(file.Advance(100000));
    std::string large(70000, '\0');  // larger than the buffer: read past it
    ASSERT_TRUE(file.Read(large.data(), large.size()));
    EXPECT_TRUE(large == data.substr(100010, 70000));
    // Rewind must also work on the compressed file, going back to offset 0 after reading past
    // 170000.
    ASSERT_TRUE(file.Rewind());
    std::string first(3, '\0');
    ASSERT_TRUE(file.Read(first.data(), first.size()));
    EXPECT_EQ(first, data.substr(0, 3));
    // After the 3-byte read the position is 3, so skipping 199996 leaves it at 199999 with exactly
    // one byte left. AtEnd is false before that byte and true after it.
    ASSERT_TRUE(file.Advance(data.size() - 4));
    EXPECT_FALSE(file.AtEnd());
    char last = 0;
    ASSERT_TRUE(file.Read(&last, 1));
    EXPECT_EQ(last, data.back());
    EXPECT_TRUE(file.AtEnd());
    // Reading past the end returns false rather than giving a short read.
    EXPECT_FALSE(file.Read(&last, 1));
    EXPECT_TRUE(file.Close());

    std::vector<std::uint8_t> loaded;
    // The 2 asks for two extra bytes after the data, and they come back as zeros.
    ASSERT_TRUE(BufferedFile::Load(path, compressed, 2, loaded));
    ASSERT_EQ(loaded.size(), data.size() + 2);
    EXPECT_TRUE(AsString(loaded).substr(0, data.size()) == data);
    EXPECT_EQ(loaded[data.size()], 0);
    EXPECT_EQ(loaded[data.size() + 1], 0);

    std::uint64_t size = 0;
    std::uint32_t claimed = 0;
    // Both size queries succeed only on the compressed file. For that file, the library's size and
    // the trailer's length field both equal the data length.
    EXPECT_EQ(BufferedFile::UncompressedSize(path, size), compressed);
    EXPECT_EQ(ClaimedUncompressedLength(path, claimed), compressed);
    if (compressed) {
      EXPECT_EQ(size, data.size());
      EXPECT_EQ(claimed, data.size());
    }
  }
}

}  // namespace
