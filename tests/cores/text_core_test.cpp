// text_core_test.cpp -- the core compiler and writer: sections, keys, value kinds, number forms,
// line ends, over-long input and the exact written text.
#include "common/textcore/text_core.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/core/id.h"
#include "common/scenario/scenario_core.h"
#include "common/textcore/id_list.h"

namespace {

// A small record with one field of each kind, some of them before the first section.
struct Sample {
  std::int32_t Lead = 1;     // before any section
  std::int32_t Inner = 2;    // in [S]
  std::int32_t SameKey = 3;  // "Lead" again, in [S]
  std::int32_t Four[4] = {};
  Q7ID Ids[3] = {1, 2, 3};
  char Text[9] = "default";
  Q7IDList List;
  Q7NameList Names;
};

const CoreRow SampleTable[] = {
    {"Lead", CoreKind::IntArray, offsetof(Sample, Lead), 1},
    {"S", CoreKind::Section, 0, 0},
    {"Inner", CoreKind::IntArray, offsetof(Sample, Inner), 1},
    {"Lead", CoreKind::IntArray, offsetof(Sample, SameKey), 1},
    {"Four", CoreKind::IntArray, offsetof(Sample, Four), 4},
    {"Ids", CoreKind::IdArray, offsetof(Sample, Ids), 3},
    {"Text", CoreKind::Text, offsetof(Sample, Text), 8},
    {"List", CoreKind::IdList, offsetof(Sample, List), 0},
    {"Names", CoreKind::NameList, offsetof(Sample, Names), 0},
    {nullptr, CoreKind::End, 0, 0},
};

Sample Compiled(const std::string& text) {
  Sample sample;
  CompileCore(SampleTable, text, &sample);
  return sample;
}

std::string Written(const Sample& sample) {
  const Sample defaults;
  return WriteCoreText(SampleTable, &sample, &defaults);
}

Q7ScenarioCore CompiledScenario(const std::string& text) {
  Q7ScenarioCore core;
  core.Compile(text);
  return core;
}

TEST(TextCore, KeysBeforeAnySectionMatchOnlyRowsBeforeTheFirstSection) {
  const Sample sample = Compiled("Lead=10\r\nInner=20\r\n[S]\r\nLead=30\r\nInner=40\r\n");
  EXPECT_EQ(sample.Lead, 10);
  EXPECT_EQ(sample.SameKey, 30);
  EXPECT_EQ(sample.Inner, 40);
  // "Inner" before the header found no row.
  EXPECT_EQ(Compiled("Inner=20\r\n").Inner, 2);
  // An unknown section hides its keys; a later known one opens them again.
  const Sample other = Compiled("[T]\r\nInner=5\r\nLead=6\r\n[S]\r\nFour=1\r\n");
  EXPECT_EQ(other.Inner, 2);
  EXPECT_EQ(other.Lead, 1);
  EXPECT_EQ(other.Four[0], 1);
}

TEST(TextCore, SectionsAndKeysCompareExactly) {
  const Q7ScenarioCore core = CompiledScenario(
      "[head]\r\nTitle=Lower section\r\n[Head]\r\ntitle=Lower key\r\nTitle =Blank in key\r\nIcon= 7\r\n");
  EXPECT_STREQ(core.Head.Title, "Default Title");
  EXPECT_EQ(core.Head.Icon, 7);  // "%i" skips the blank in front of the number

  // The value is taken as it stands: blanks after "=" and further "=" belong to it.
  EXPECT_STREQ(CompiledScenario("[Head]\r\nTitle= a=b \r\n").Head.Title, " a=b ");
  EXPECT_STREQ(CompiledScenario("[Head]\r\nTitle=\r\n").Head.Title, "");
  EXPECT_STREQ(CompiledScenario("[Head]\r\nIcon=3\r\n").Head.Title, "Default Title");
  // A later line overwrites an earlier one; comment lines and lines without "=" are skipped.
  const Q7ScenarioCore later =
      CompiledScenario("[Head]\r\nTitle=One\r\n;Title=Comment\r\n Title=Blank\r\n#x\r\nTitle\r\nTitle=Two\r\n");
  EXPECT_STREQ(later.Head.Title, "Two");
}

TEST(TextCore, SectionArgumentFillsThePlaceholder) {
  struct Slot {
    std::int32_t Value = 0;
  };
  const CoreRow table[] = {
      {"Player%d", CoreKind::Section, 0, 0},
      {"Value", CoreKind::IntArray, offsetof(Slot, Value), 1},
      {nullptr, CoreKind::End, 0, 0},
  };
  Slot slot;
  CompileCore(table, "[Player1]\r\nValue=1\r\n[Player2]\r\nValue=2\r\n", &slot, "2");
  EXPECT_EQ(slot.Value, 2);
  const Slot defaults;
  EXPECT_EQ(WriteCoreText(table, &slot, &defaults, "3"), "[Player3]\r\nValue=2\r\n ");
}

TEST(TextCore, IntegersReadLikeScanfPercentI) {
  // Each piece against the C library's own "%i"; a piece that starts no number keeps the element.
  for (const char* piece : {"010", "0x10", "0X1f", "-3", "+4", " 7", "\t8", "08", "12abc", "-0", "abc", "", "-",
                            "2147483647", "-2147483648", "0777", "1e5", ".5"}) {
    Sample sample;
    CompileCore(SampleTable, std::string("[S]\r\nFour=-9,5\r\nFour=") + piece + "\r\n", &sample);
    int expected = 0;
    if (std::sscanf(piece, "%i", &expected) != 1) expected = -9;  // the element keeps its value
    EXPECT_EQ(sample.Four[0], expected) << '"' << piece << '"';
    EXPECT_EQ(sample.Four[1], 5) << '"' << piece << '"';
  }
}

TEST(TextCore, ArraysSetOnlyTheGivenElements) {
  // One value for the two-element Wealth sets Std and keeps Rnd; likewise for Climate, whose
  // default Rnd is 10.
  const Q7ScenarioCore core = CompiledScenario("[Player1]\r\nWealth=30\r\n[Weather]\r\nClimate=70\r\n");
  EXPECT_EQ(core.Player[0].Wealth.Std, 30);
  EXPECT_EQ(core.Player[0].Wealth.Rnd, 0);
  EXPECT_EQ(core.Weather.Climate.Std, 70);
  EXPECT_EQ(core.Weather.Climate.Rnd, 10);
  // Min and Max are never read from text.
  const Q7ScenarioCore extra = CompiledScenario("[Weather]\r\nClimate=1,2,3,4\r\n");
  EXPECT_EQ(extra.Weather.Climate.Rnd, 2);
  EXPECT_EQ(extra.Weather.Climate.Min, 0);
  EXPECT_EQ(extra.Weather.Climate.Max, 100);

  const Sample sample = Compiled("[S]\r\nFour=1,,x,4,5\r\nIds=AAAA,NONE,ABC\r\n");
  EXPECT_EQ(sample.Four[0], 1);
  EXPECT_EQ(sample.Four[1], 0);  // empty and unreadable pieces keep their elements
  EXPECT_EQ(sample.Four[2], 0);
  EXPECT_EQ(sample.Four[3], 4);
  EXPECT_EQ(sample.Ids[0], IdFromText("AAAA"));
  EXPECT_EQ(sample.Ids[1], 0u);  // "NONE"
  EXPECT_EQ(sample.Ids[2], 0u);  // three characters
  const Sample one = Compiled("[S]\r\nIds=BBBB\r\n");
  EXPECT_EQ(one.Ids[0], IdFromText("BBBB"));
  EXPECT_EQ(one.Ids[1], 2u);
  EXPECT_EQ(one.Ids[2], 3u);
  EXPECT_EQ(Compiled("[S]\r\nIds=ABCDE,0017, AB\r\n").Ids[0], 0u);
  EXPECT_EQ(Compiled("[S]\r\nIds=ABCDE,0017, AB\r\n").Ids[1], 17u);
  EXPECT_EQ(Compiled("[S]\r\nIds=ABCDE,0017, AB\r\n").Ids[2], 0u);
}

TEST(TextCore, TextsAreCutToTheirLength) {
  const Sample sample = Compiled("[S]\r\nText=123456789ABC\r\n");
  EXPECT_STREQ(sample.Text, "12345678");
}

TEST(TextCore, ListValues) {
  const Sample sample = Compiled("[S]\r\nList=VXIL=3;ABC=2;FLAG\r\nNames= Earth = 4 ;Rock;;Sand=x\r\n");
  EXPECT_EQ(sample.List.UsedCount(), 2);
  EXPECT_EQ(sample.List.Ids[0], IdFromText("VXIL"));
  EXPECT_EQ(sample.List.Counts[0], 3);
  EXPECT_EQ(sample.List.Ids[1], IdFromText("FLAG"));
  EXPECT_EQ(sample.List.Counts[1], 0);
  EXPECT_STREQ(sample.Names.Names[0], "Earth");
  EXPECT_EQ(sample.Names.Counts[0], 4);
  EXPECT_STREQ(sample.Names.Names[1], "Rock");
  EXPECT_STREQ(sample.Names.Names[2], "Sand");
  EXPECT_EQ(sample.Names.Counts[2], 0);
  EXPECT_STREQ(sample.Names.Names[3], "");

  // A list line replaces the list: a later line clears what an earlier one set.
  const Sample replaced = Compiled("[S]\r\nList=AAAA=1;BBBB=2\r\nList=CCCC=3\r\n");
  EXPECT_EQ(replaced.List.UsedCount(), 1);
  EXPECT_EQ(replaced.List.Ids[0], IdFromText("CCCC"));
}

TEST(TextCore, FullListsDropTheRest) {
  std::string ids;
  for (int i = 1; i <= 200; ++i) {
    char item[16];
    std::snprintf(item, sizeof item, "%04d=%d;", i, i);
    ids += item;
  }
  std::string names;
  for (int i = 0; i < 12; ++i) names += "Name" + std::to_string(i) + "=" + std::to_string(i) + ";";
  const Sample sample = Compiled("[S]\r\nList=" + ids + "\r\nNames=" + names + "\r\n");
  EXPECT_EQ(sample.List.UsedCount(), 150);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(sample.List.Ids[i], static_cast<Q7ID>(i + 1));
    EXPECT_EQ(sample.List.Counts[i], i + 1);
  }
  EXPECT_EQ(sample.List.Capacity, 150);
  EXPECT_STREQ(sample.Names.Names[9], "Name9");
  EXPECT_EQ(sample.Names.Counts[9], 9);
}

TEST(TextCore, LineEnds) {
  // LF alone ends a value like CR LF does; so does a CR alone before LF-only lines.
  for (const char* text : {"[Head]\nTitle=Mine\nIcon=5\n", "[Head]\r\nTitle=Mine\nIcon=5\r\n",
                           "[Head]\nTitle=Mine\r\nIcon=5", "\n\n[Head]\r\n\r\nTitle=Mine\r\n\nIcon=5\n"}) {
    const Q7ScenarioCore core = CompiledScenario(text);
    EXPECT_STREQ(core.Head.Title, "Mine") << text;
    EXPECT_EQ(core.Head.Icon, 5) << text;
  }
  EXPECT_EQ(CompiledScenario("[Head]junk\r\nIcon=5\r\n").Head.Icon, 5);
}

TEST(TextCore, OverlongLinesAndKeysBreakNothing) {
  const std::string longTitle(5000, 't');
  const std::string longKey(200, 'K');
  const std::string longSection(300, 'S');
  const Q7ScenarioCore core = CompiledScenario("[Head]\r\nTitle=" + longTitle + "\r\n" + longKey + "=1\r\nIcon=5\r\n[" +
                                               longSection + "]\r\nIcon=6\r\n[Head]\r\nMaxPlayer=3\r\n" + "Title" +
                                               std::string(4100, ' ') + "=late\r\nRoundOptions=" +
                                               std::string(5000, '9') + "\r\n");
  EXPECT_EQ(std::string(core.Head.Title), longTitle.substr(0, 512));
  EXPECT_EQ(core.Head.Icon, 5);
  EXPECT_EQ(core.Head.MaxPlayer, 3);
  EXPECT_EQ(core.Head.RoundOptions, 2147483647);  // out-of-range numbers are clamped
}

TEST(TextCore, WriterLeavesOutDefaults) {
  Sample sample;
  EXPECT_EQ(Written(sample), " ");

  sample.Four[0] = 5, sample.Four[2] = 7;
  EXPECT_EQ(Written(sample), "[S]\r\nFour=5,0,7\r\n ");

  Sample ids;
  ids.Ids[0] = 17, ids.Ids[1] = 0;
  EXPECT_EQ(Written(ids), "[S]\r\nIds=0017,NONE,0003\r\n ");
  EXPECT_EQ(Compiled(Written(ids)).Ids[0], 17u);
  EXPECT_EQ(Compiled(Written(ids)).Ids[1], 0u);

  Sample lists;
  lists.List.SetIdCount(IdFromText("VXIL"), 3, true);
  lists.List.SetIdCount(17, 0, true);
  lists.Names.Set("Earth", 4);
  lists.Names.Set("Rock", 0);
  lists.Lead = 9;
  EXPECT_EQ(Written(lists), "Lead=9\r\n\r\n[S]\r\nList=VXIL=3;0017=0;\r\nNames=Earth=4; Rock=0; \r\n ");

  // Appending to a text adds no blank.
  std::string out = "x";
  const Sample defaults;
  WriteCore(SampleTable, &lists, &defaults, out);
  EXPECT_EQ(out, "xLead=9\r\n\r\n[S]\r\nList=VXIL=3;0017=0;\r\nNames=Earth=4; Rock=0; \r\n");
}

TEST(TextCore, ScenarioWorkedExample) {
  Q7ScenarioCore core;
  std::strcpy(core.Head.Title, "Gold Rush");
  core.Player[0].Wealth.Std = 120;
  const std::string text = core.Write();
  EXPECT_EQ(text, "[Head]\r\nTitle=Gold Rush\r\n\r\n[Player1]\r\nWealth=120\r\n ");
  const Q7ScenarioCore back = CompiledScenario(text);
  EXPECT_EQ(std::memcmp(&back, &core, sizeof core), 0);
}

TEST(TextCore, WriterGrowsItsTextBeyondAnyFixedBuffer) {
  // Every ID list of the scenario full: far more than 20000 bytes, all of it written and read back.
  Q7ScenarioCore core;
  for (ScenarioPlayer& player : core.Player)
    for (Q7IDList* list : {&player.Crew, &player.Buildings, &player.Vehicles, &player.Material, &player.Knowledge,
                           &player.HomeBaseMaterial, &player.HomeBaseProduction, &player.Magic})
      for (int i = 0; i < IdListCapacity; ++i) list->SetIdCount(static_cast<Q7ID>(1000 + i), 100000 + i, true);
  const std::string text = core.Write();
  EXPECT_GT(text.size(), 40000u);
  EXPECT_EQ(text.back(), ' ');
  const Q7ScenarioCore back = CompiledScenario(text);
  EXPECT_EQ(std::memcmp(&back.Player, &core.Player, sizeof core.Player), 0);
}

TEST(TextCore, MissingTableOrRecordDoesNothing) {
  Sample sample;
  CompileCore(nullptr, "[S]\r\nInner=5\r\n", &sample);
  CompileCore(SampleTable, "[S]\r\nInner=5\r\n", nullptr);
  EXPECT_EQ(sample.Inner, 2);
}

}  // namespace
