// wildcard_format_test.cpp -- wildcard matching of entry names, and the group header and entry
// record: scrambling, validation, and fields kept across a rewrite.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_format.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;

// Each row checks one rule of WildcardMatch. Names compare without case, including the listed
// Latin-1 letters. Base and extension are matched apart, so a star covers only its own part. A
// star may stand on either side, and both arguments are cut to their last path component before
// comparing.
TEST(GroupWildcard, MatchesByBaseAndExtensionWithoutCase) {
  const struct {
    const char* Pattern;
    const char* Name;
    bool Matches;
  } cases[] = {
      {"*.*", "Scenario", true},
      {"*.*", "Title.txt", true},
      {"Script*.c", "Script.c", true},
      {"Script*.c", "ScriptWeather.c", true},
      {"Script*.c", "Scrip.c", false},
      {"Script*.c", "Script.cc", false},
      {"*.q7d", "x.q7d", true},
      {"*.q7d", "x.q7dx", false},
      {"*.q7d", "x.q7", false},
      {"title.TXT", "Title.txt", true},
      {"Title.txt", "Title.txt.bak", false},
      {"Title", "Title.txt", false},  // no extension in the pattern: only names without one
      {"*", "Scenario", true},
      {"*", "Title.txt", false},
      {"Title.txt", "*.txt", true},   // a star counts on either side
      {"?itle.txt", "Title.txt", false},  // '?' is an ordinary character
      {"\xE4rger.txt", "\xC4RGER.TXT", true},  // Latin-1 umlauts ä/Ä, ö/Ö, ü/Ü fold too
      {"\xF6l\xFC.txt", "\xD6L\xDC.txt", true},
      {"\xE4.txt", "a.txt", false},
      {"Objects/Crew\\Title.txt", "Title.txt", true},  // both sides are cut to their last component
      {"Title.txt", "C:\\Game\\Objects.q7d/title.txt", true},
      {"Folder/*.txt", "Other/x.bmp", false},
      {"x.abcdefghijK", "x.abcdefghijZ", true},  // extensions count to 10 characters
      {"", "", true},
      {"", "x", false},
  };
  // A failure prints both strings, so the failing row can be found without an index.
  for (const auto& c : cases)
    EXPECT_EQ(WildcardMatch(c.Pattern, c.Name), c.Matches) << '"' << c.Pattern << "\" vs \"" << c.Name << '"';
}

// Items are split only at the given separator. Empty items before, between or after separators are
// dropped, and an input with no separator comes back as one item.
TEST(GroupWildcard, SplitPatternListDropsEmptyItems) {
  using List = std::vector<std::string_view>;
  EXPECT_EQ(SplitPatternList("DefCore.txt|Graphics.bmp|*.wav", '|'), (List{"DefCore.txt", "Graphics.bmp", "*.wav"}));
  EXPECT_EQ(SplitPatternList("a/*.txt;;b\\*.bmp;", ';'), (List{"a/*.txt", "b\\*.bmp"}));
  EXPECT_EQ(SplitPatternList("a|b", ';'), (List{"a|b"}));
  EXPECT_EQ(SplitPatternList("", ';'), List{});
  EXPECT_EQ(SplitPatternList(";", ';'), List{});
}

TEST(GroupHeader, ScramblingHidesTheHeaderAndIsItsOwnInverse) {
  GroupHeaderBytes bytes{};
  // The varied fill pattern means a scramble that left most bytes alone would show up.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const GroupHeaderBytes original = bytes;
  ScrambleGroupHeader(bytes);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) changed += bytes[i] != original[i];
  // More than half of the bytes must change, and scrambling a second time must restore the
  // original exactly; stored headers are read back that way.
  EXPECT_GT(changed, bytes.size() / 2);
  ScrambleGroupHeader(bytes);
  EXPECT_EQ(bytes, original);

  // The stored form of a real header does not show the magic text.
  GroupHeaderBytes stored = EncodeGroupHeader(Q7GroupHeader());
  // The header is encoded from defaults, so the magic text is in the plain bytes and must be gone
  // after scrambling.
  ScrambleGroupHeader(stored);
  const std::string storedText(stored.begin(), stored.end());
  EXPECT_EQ(storedText.find("Hobblequarters"), std::string::npos);
}

TEST(GroupHeader, FieldsRoundTripIncludingReservedBytes) {
  Q7GroupHeader header;
  header.Ver2 = 1;
  header.Entries = 77;
  header.Maker = std::string(40, 'M');  // longer than the field: cut to 30
  header.Stamp = "Stamp of the original";
  header.Creation = -5;
  header.Original = 0x12345678;
  header.IdReserved = {1, 2, 3};
  header.MiddleReserved = {4, 5};
  for (std::size_t i = 0; i < header.TailReserved.size(); ++i) header.TailReserved[i] = static_cast<std::uint8_t>(200 - i);

  const GroupHeaderBytes bytes = EncodeGroupHeader(header);
  // The magic text with its terminating NUL takes the first 25 bytes, and the entry count is
  // stored little-endian at offset 36.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 25), std::string("Hobblequarters GrpFolder") + '\0');
  EXPECT_EQ(ReadLittle32(std::string(bytes.begin(), bytes.end()), 36), 77u);
  Q7GroupHeader decoded;
  ASSERT_TRUE(DecodeGroupHeader(bytes, decoded));
  EXPECT_EQ(decoded.Ver1, 1);
  EXPECT_EQ(decoded.Ver2, 1);
  EXPECT_EQ(decoded.Entries, 77u);
  EXPECT_EQ(decoded.Maker, std::string(30, 'M'));
  EXPECT_EQ(decoded.Stamp, "Stamp of the original");
  // Creation must survive as a negative value.
  EXPECT_EQ(decoded.Creation, -5);
  EXPECT_EQ(decoded.Original, 0x12345678);
  EXPECT_EQ(decoded.IdReserved, header.IdReserved);
  EXPECT_EQ(decoded.MiddleReserved, header.MiddleReserved);
  EXPECT_EQ(decoded.TailReserved, header.TailReserved);

  Q7GroupRecord record;
  record.FileName = std::string(300, 'n');  // cut to 256 characters
  record.Packed = true;
  record.Size = 0xFFFFFFF0u;
  record.Offset = 123456;
  record.Time = -1;
  const GroupRecordBytes recordBytes = EncodeGroupRecord(record);
  const std::string raw(recordBytes.begin(), recordBytes.end());
  // A 256-character name fills its field with no terminator, and bytes 256 to 263 stay zero.
  EXPECT_EQ(raw[255], 'n');
  EXPECT_EQ(raw.substr(256, 8), std::string(8, '\0'));
  // Record layout by offset: the packed flag is stored as 1 at 264, the size at 268, the offset at
  // 276, and 32 zero bytes run from 284 to the end.
  EXPECT_EQ(ReadLittle32(raw, 264), 1u);
  // 0xFFFFFFF0, close to the 32-bit top, must come back unchanged from both encode and decode.
  EXPECT_EQ(ReadLittle32(raw, 268), 0xFFFFFFF0u);
  EXPECT_EQ(ReadLittle32(raw, 276), 123456u);
  EXPECT_EQ(raw.substr(284), std::string(32, '\0'));
  const Q7GroupRecord back = DecodeGroupRecord(recordBytes);
  EXPECT_EQ(back.FileName, std::string(256, 'n'));
  EXPECT_TRUE(back.Packed);
  EXPECT_EQ(back.Size, 0xFFFFFFF0u);
  EXPECT_EQ(back.Offset, 123456u);
  // Time is signed, so -1 decodes as -1.
  EXPECT_EQ(back.Time, -1);
}

class GroupHeaderFile : public GroupTest {};

// Each case patches one field of a valid one-entry image. Ver1 must be 1. Ver2 opens at 0 or 1 and
// is refused at 3. The magic must match, including its NUL at offset 24.
TEST_F(GroupHeaderFile, InvalidHeadersAreRefusedOnOpen) {
  const std::string valid = GroupImage({{"Title.txt", "hello"}});
  const struct {
    const char* What;
    std::size_t Offset;
    std::string Bytes;
    bool Opens;
  } cases[] = {
      {"Ver2 3", 32, Little32(3), false},
      {"Ver1 2", 28, Little32(2), false},
      {"Ver1 0", 28, Little32(0), false},
      {"magic changed", 0, "h", false},
      {"magic ends late", 24, "X", false},
      {"Ver2 1", 32, Little32(1), true},
      {"Ver2 0", 32, Little32(0), true},
  };
  for (const auto& c : cases) {
    const fs::path path = Work() / "Header.q7g";
    SaveCompressed(path, PatchHeader(valid, c.Offset, c.Bytes));
    Q7Group group;
    EXPECT_EQ(group.Open(path.string()), c.Opens) << c.What;
    if (!c.Opens) {
      // A refused header gives exactly this error text.
      EXPECT_EQ(group.GetError(), "OpenRealGrpFile: Invalid header") << c.What;
    }
    // The group is closed each time, before the next case overwrites the same file.
    group.Close();
  }
}

// After one AddMemory, the rewrite keeps Stamp and all reserved bytes. It takes Maker from the
// library setting, sets Creation to FixedTime, clears Original, writes Ver2 as 2 and recounts the
// entries.
TEST_F(GroupHeaderFile, RewriteKeepsStampAndReservedBytesAndStampsTheRest) {
  Q7GroupHeader header;
  header.Ver2 = 1;
  header.Maker = "Someone";
  header.Stamp = "Original stamp";
  header.Creation = 12345;
  header.Original = 777;
  header.IdReserved = {0xA1, 0xA2, 0xA3};
  header.MiddleReserved = {0xB1, 0xB2};
  header.TailReserved.fill(0xC3);
  const fs::path path = Work() / "Kept.q7g";
  SaveCompressed(path, GroupImage({{"Old.txt", "old"}}, header));
  // Set before Close, since the header is written when the changed group is closed.
  GroupLibrary().Maker = "Tester";

  Q7Group group;
  ASSERT_TRUE(group.Open(path.string())) << group.GetError();
  ASSERT_TRUE(group.AddMemory("New.txt", AsVector("new"), false));
  ASSERT_TRUE(group.Close()) << group.GetError();

  const auto image = Inflate(path);
  ASSERT_TRUE(image);
  GroupHeaderBytes bytes;
  // The header is the first GroupHeaderSize bytes of the inflated image and is stored scrambled,
  // so scrambling a copy again gives bytes that decode.
  std::memcpy(bytes.data(), image->data(), bytes.size());
  ScrambleGroupHeader(bytes);
  Q7GroupHeader written;
  ASSERT_TRUE(DecodeGroupHeader(bytes, written));
  EXPECT_EQ(written.Ver2, 2);
  EXPECT_EQ(written.Entries, 2u);
  EXPECT_EQ(written.Maker, "Tester");
  EXPECT_EQ(written.Stamp, "Original stamp");
  EXPECT_EQ(written.Creation, FixedTime);
  EXPECT_EQ(written.Original, 0);
  EXPECT_EQ(written.IdReserved, header.IdReserved);
  EXPECT_EQ(written.MiddleReserved, header.MiddleReserved);
  EXPECT_EQ(written.TailReserved, header.TailReserved);
  // The image holds the header, two records and 3 + 3 data bytes, and nothing else.
  ASSERT_EQ(image->size(), GroupHeaderSize + 2 * GroupRecordSize + 6);
  // The table as stored: names, sizes, running offsets, times; then the bytes in table order.
  const std::string first = image->substr(GroupHeaderSize, GroupRecordSize);
  const std::string second = image->substr(GroupHeaderSize + GroupRecordSize, GroupRecordSize);
  EXPECT_EQ(first.substr(0, 8), std::string("Old.txt") + '\0');
  EXPECT_EQ(second.substr(0, 8), std::string("New.txt") + '\0');
  // Offsets count from the start of the data: Old.txt sits at 0 with size 3, so New.txt sits at 3.
  EXPECT_EQ(ReadLittle32(first, 268), 3u);
  EXPECT_EQ(ReadLittle32(first, 276), 0u);
  EXPECT_EQ(ReadLittle32(second, 276), 3u);
  // The new entry's time, at offset 280, is the fixed time.
  EXPECT_EQ(ReadLittle32(second, 280), static_cast<std::uint32_t>(FixedTime));
  EXPECT_EQ(image->substr(image->size() - 6), "oldnew");
}

// Opening a group and loading entries, in any order and by wildcard, must not rewrite it on Close.
// It must also leave no extra file in the work directory.
TEST_F(GroupHeaderFile, GroupsThatWereOnlyReadStayByteIdentical) {
  const struct {
    const char* What;
    std::string Image;
  } cases[] = {
      {"three entries", GroupImage({{"a.txt", "alpha"}, {"b.bin", NoiseBytes(5000, 1)}, {"c.txt", "gamma"}})},
      {"no entries", GroupImage({})},
  };
  for (const auto& c : cases) {
    const fs::path path = Work() / "Read.q7g";
    SaveCompressed(path, c.Image);
    const std::string before = ReadBytes(path);
    Q7Group group;
    ASSERT_TRUE(group.Open(path.string())) << c.What;
    std::vector<std::uint8_t> contents;
    // The results are ignored, since only the effect on the file matters; the empty group has
    // nothing to load.
    for (const char* name : {"c.txt", "a.txt", "*.bin"}) group.LoadEntry(name, contents);
    EXPECT_TRUE(group.Close()) << c.What;
    EXPECT_EQ(ReadBytes(path), before) << c.What;
    // Read.q7g is the only file the loop writes, so a count of 1 means no temporary file was left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 1) << c.What;
  }
}

}  // namespace
