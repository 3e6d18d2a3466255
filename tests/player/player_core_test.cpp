// player_core_test.cpp -- the player core: its text, the older binary record (read by the offsets
// of its layout, byte by byte), which of the two wins, the defaults, and hostile values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/player/player_core.h"
#include "tests/cores/core_test_support.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace playertest;

// The binary record written field by field at the offsets of its layout.
class BinaryRecord {
 public:
  // Starts as 996 zero bytes at version 0.9; the cases below show a record one byte shorter or
  // longer being refused.
  BinaryRecord() : Bytes(996, '\0') { Version(0, 9); }
  BinaryRecord& Version(std::int32_t major, std::int32_t minor) { return Number(0, major).Number(4, minor); }
  // Writes four little-endian bytes in place, so the record's size never changes.
  BinaryRecord& Number(std::size_t offset, std::int32_t value) {
    Bytes.replace(offset, 4, Little32(static_cast<std::uint32_t>(value)));
    return *this;
  }
  // Fills the whole field: without room for a NUL when the text is as long as the field.
  BinaryRecord& Text(std::size_t offset, std::size_t size, const std::string& text) {
    // "Oldtimer" in 31 bytes leaves 23 NULs after it, while 300 N's fill all 31 with no
    // terminator.
    Bytes.replace(offset, size, (text + std::string(size, '\0')).substr(0, size));
    return *this;
  }
  std::string Bytes;
};

BinaryRecord FullRecord() {
  BinaryRecord record;
  // Offsets pair with fields as the layout test checks: Name at 8, Comment 39, Rank 140, RankName
  // 144, then Score, Rounds, RoundsWon, RoundsLost and TotalPlayingTime from 176 in steps of 4.
  record.Text(8, 31, "Oldtimer").Text(39, 101, "Played before").Number(140, 3).Text(144, 32, "Captain");
  record.Number(176, 1234).Number(180, 20).Number(184, 12).Number(188, 8).Number(192, 36000);
  // LastRoundTitle spans 396 to 911, the last round's numbers run from 912 to 940, and the
  // preferences sit at 984, 988 and 992.
  record.Text(396, 516, "Gold Rush").Number(912, 1700000000).Number(916, 1800).Number(920, 1);
  record.Number(924, 150).Number(928, 160).Number(932, 170).Number(936, 10).Number(940, 2);
  record.Number(984, 5).Number(988, 2).Number(992, 1);
  return record;
}

class PlayerCoreTest : public GroupTest {
 protected:
  // A player group of the given entries; the loaded core, or none.
  std::optional<Q7PlayerCore> LoadFrom(const std::vector<ImageEntry>& entries) {
    SaveCompressed(Work() / "Player.q7p", GroupImage(entries));
    Q7Group group;
    EXPECT_TRUE(group.Open(At("Player.q7p"))) << group.GetError();
    Q7PlayerCore core;
    if (!core.Load(group)) return std::nullopt;
    return core;
  }
};

TEST_F(PlayerCoreTest, TheBinaryRecordIsReadByItsLayout) {
  const std::optional<Q7PlayerCore> core = LoadFrom({{"Q7Player.q7b", FullRecord().Bytes}});
  ASSERT_TRUE(core);
  EXPECT_STREQ(core->Name, "Oldtimer");
  EXPECT_STREQ(core->Comment, "Played before");
  EXPECT_STREQ(core->RankName, "Captain");
  EXPECT_STREQ(core->LastRoundTitle, "Gold Rush");
  const std::vector<std::int32_t> numbers = {
      core->Rank, core->Score, core->Rounds, core->RoundsWon, core->RoundsLost, core->TotalPlayingTime,
      core->LastRoundDate, core->LastRoundDuration, core->LastRoundWon, core->LastRoundScore,
      core->LastRoundFinalScore, core->LastRoundTotalScore, core->LastRoundBonus, core->LastRoundLevel,
      core->PrefColor, core->PrefControl, core->PrefPosition};
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 1234, 20, 12, 8, 36000, 1700000000, 1800, 1, 150, 160, 170, 10, 2,
                                                5, 2, 1}));
}

TEST_F(PlayerCoreTest, WhichFormLoads) {
  const struct {
    const char* What;
    std::vector<ImageEntry> Entries;
    bool Loads;
    const char* Name;
  } cases[] = {
      {"text wins over the binary", {{"Q7Player.q7b", FullRecord().Bytes}, {"Player.txt", "[Player]\r\nName=Anna\r\n"}}, true, "Anna"},
      {"binary alone", {{"Q7Player.q7b", FullRecord().Bytes}}, true, "Oldtimer"},
      {"an empty text is a new player", {{"Player.txt", ""}}, true, "Neuling"},
      {"neither", {{"Portrait.bmp", Portrait(1)}}, false, ""},
      {"binary one byte short", {{"Q7Player.q7b", FullRecord().Bytes.substr(0, 995)}}, false, ""},
      {"binary one byte long", {{"Q7Player.q7b", FullRecord().Bytes + "!"}}, false, ""},
      {"version 0.8", {{"Q7Player.q7b", FullRecord().Version(0, 8).Bytes}}, false, ""},
      {"version 1.0", {{"Q7Player.q7b", FullRecord().Version(1, 0).Bytes}}, false, ""},
      // 10 × 429496730 + 5 wraps round to 9 in 32 bits.
      {"version overflowing", {{"Q7Player.q7b", FullRecord().Version(429496730, 5).Bytes}}, false, ""},
      {"version -1.19", {{"Q7Player.q7b", FullRecord().Version(-1, 19).Bytes}}, true, "Oldtimer"},
  };
  // The version reads as ten times major plus minor, so 0.9 and -1.19 both give 9 and load, while
  // 0.8 gives 8 and 1.0 gives 10 and are refused. An empty Player.txt still counts as a player and
  // gets the default name; a group with neither form doesn't load.
  for (const auto& c : cases) {
    const std::optional<Q7PlayerCore> core = LoadFrom(c.Entries);
    EXPECT_EQ(core.has_value(), c.Loads) << c.What;
    if (core) {
      EXPECT_STREQ(core->Name, c.Name) << c.What;
    }
  }
}

TEST_F(PlayerCoreTest, HostileValuesAreCutOrSetBack) {
  // Longer than every text field in both forms, so each one is filled with no NUL.
  const std::string longName(300, 'N');
  const struct {
    const char* What;
    ImageEntry Entry;
    std::int32_t Color, Control, Position;
    std::size_t NameLength;
  } cases[] = {
      {"text in range", {"Player.txt", "[Preferences]\r\nColor=7\r\nControl=-1\r\nPosition=3\r\n"}, 7, -1, 3, 7},
      {"text out of range",
       {"Player.txt", "[Player]\r\nName=" + longName + "\r\n[Preferences]\r\nColor=99\r\nControl=7\r\nPosition=-3\r\n"},
       0, 0, 0, 30},
      {"text just outside", {"Player.txt", "[Preferences]\r\nColor=-1\r\nControl=-2\r\nPosition=-1\r\n"}, 0, 0, 0, 7},
      {"text at the top", {"Player.txt", "[Preferences]\r\nColor=8\r\nControl=4\r\n"}, 0, 4, 0, 7},
      // Every text field full, without a NUL: cut at the field's end, then to our field.
      {"binary out of range",
       {"Q7Player.q7b", FullRecord().Text(8, 31, longName).Text(39, 101, longName).Text(144, 32, longName)
                            .Text(396, 516, std::string(516, 'T')).Number(984, 99).Number(988, 7).Number(992, -3).Bytes},
       0, 0, 0, 30},
  };
  // A value out of range goes to 0 and isn't clamped to the nearest bound. Color keeps 0 to 7 (8,
  // 99 and -1 become 0), Control keeps -1 to 4 (7 and -2 become 0), and Position keeps 3 but not
  // -1 or -3. A length of 7 is the default name Neuling, and 300 N's are cut to 30.
  for (const auto& c : cases) {
    const std::optional<Q7PlayerCore> core = LoadFrom({c.Entry});
    ASSERT_TRUE(core) << c.What;
    EXPECT_EQ(core->PrefColor, c.Color) << c.What;
    EXPECT_EQ(core->PrefControl, c.Control) << c.What;
    EXPECT_EQ(core->PrefPosition, c.Position) << c.What;
    EXPECT_EQ(std::string(core->Name).size(), c.NameLength) << c.What;
  }
  // Comment, RankName and LastRoundTitle filled to their record sizes of 101, 32 and 516 bytes
  // come back as 100, 30 and 512 characters.
  const std::optional<Q7PlayerCore> full = LoadFrom({{"Q7Player.q7b", FullRecord().Text(39, 101, longName)
                                                                          .Text(144, 32, longName)
                                                                          .Text(396, 516, std::string(516, 'T'))
                                                                          .Bytes}});
  ASSERT_TRUE(full);
  EXPECT_EQ(std::string(full->Comment), std::string(100, 'N'));
  EXPECT_EQ(std::string(full->RankName), std::string(30, 'N'));
  EXPECT_EQ(std::string(full->LastRoundTitle), std::string(512, 'T'));
}

TEST_F(PlayerCoreTest, SavingWritesTextAndDropsTheBinary) {
  // Runs once with the binary record alone and once with a text beside it, whose values win.
  for (const bool withText : {false, true}) {
    SCOPED_TRACE(withText ? "text and binary" : "binary only");
    std::vector<ImageEntry> entries{{"Q7Player.q7b", FullRecord().Bytes}, {"Portrait.bmp", Portrait(3)}};
    if (withText) entries.emplace_back("Player.txt", "[Player]\r\nName=Anna\r\nScore=77\r\n");
    const std::optional<Q7PlayerCore> loaded = LoadFrom(entries);
    ASSERT_TRUE(loaded);
    Q7Group group;
    ASSERT_TRUE(group.Open(At("Player.q7p")));
    // The save goes into the open group and Close commits it; the reopened group must lack the
    // binary record but still hold the portrait.
    ASSERT_TRUE(loaded->Save(group));
    ASSERT_TRUE(group.Close()) << group.GetError();

    ASSERT_TRUE(group.Open(At("Player.q7p")));
    EXPECT_FALSE(group.FindEntry("Q7Player.q7b"));
    EXPECT_TRUE(group.FindEntry("Portrait.bmp"));
    Q7PlayerCore again;
    ASSERT_TRUE(again.Load(group));
    // The reloaded text matches the first load's, so the text alone carries every field that came
    // from either form.
    EXPECT_EQ(again.Write(), loaded->Write());
    EXPECT_STREQ(again.Name, withText ? "Anna" : "Oldtimer");
    EXPECT_EQ(again.Score, withText ? 77 : 1234);
  }
}

TEST_F(PlayerCoreTest, ANewPlayerIsANewcomerOfRankZero) {
  // Constructed without any load, the core already holds the newcomer values.
  const Q7PlayerCore core;
  EXPECT_STREQ(core.Name, "Neuling");
  EXPECT_EQ(core.Rank, 0);
  EXPECT_STREQ(core.RankName, "Rang");
  EXPECT_EQ(core.Write(), " ");  // nothing differs from the defaults
}

TEST_F(PlayerCoreTest, EveryFieldOfTheTextComesBack) {
  const Q7PlayerCore defaults;
  Q7PlayerCore filled;
  // Preferences must stay in range to come back as they were.
  const std::vector<coretest::FilledRow> rows = coretest::FillAllRows(PlayerCoreTable, &filled, 0);
  // The seeded fill may leave these outside the kept ranges, Color 0 to 7 and Control -1 to 4,
  // where Load would set them to 0.
  filled.PrefColor = 6;
  filled.PrefControl = 3;
  filled.PrefPosition = 2;
  // Only Player.txt is stored, so every value has to come back through the text.
  SaveCompressed(Work() / "Player.q7p", GroupImage({{"Player.txt", filled.Write()}}));
  Q7Group group;
  ASSERT_TRUE(group.Open(At("Player.q7p")));
  Q7PlayerCore loaded;
  ASSERT_TRUE(loaded.Load(group));
  coretest::ExpectSameFields(PlayerCoreTable, filled, loaded, &defaults);
}

}  // namespace
