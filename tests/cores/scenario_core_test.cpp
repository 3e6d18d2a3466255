// scenario_core_test.cpp -- the scenario core: defaults, ranged values, map size, definition list,
// fixing the landscape, difficulty, and loading and saving through groups.
#include "common/scenario/scenario_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/definition/def_list.h"
#include "common/group/group.h"
#include "tests/cores/core_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks all four parts of a ranged value at once; the name is streamed into each failure so a
// mismatch in the table loop below shows which setting broke.
void ExpectRanged(const RangedValue& value, int std, int rnd, int min, int max, const char* name) {
  EXPECT_EQ(value.Std, std) << name;
  EXPECT_EQ(value.Rnd, rnd) << name;
  EXPECT_EQ(value.Min, min) << name;
  EXPECT_EQ(value.Max, max) << name;
}

TEST(ScenarioCore, DefaultsAreTheDocumentedOnes) {
  const Q7ScenarioCore core;
  EXPECT_EQ(core.Head.Icon, 18);
  EXPECT_STREQ(core.Head.Title, "Default Title");
  EXPECT_EQ(core.Head.RoundOptions, 1);
  EXPECT_EQ(core.Head.MaxPlayer, 4);
  EXPECT_EQ(core.Game.Elimination, 1);
  EXPECT_EQ(core.Game.EnableSurrender, 1);
  EXPECT_EQ(core.Game.ShareCooperativeScore, 1);
  EXPECT_EQ(core.Game.RemoveEliminatedCrew, 1);
  EXPECT_EQ(core.Game.StructNeedEnergy, 1);
  EXPECT_EQ(core.Game.StructNeedMaterial, 0);
  EXPECT_EQ(core.Landscape.TopOpen, 1);
  EXPECT_EQ(core.Landscape.AutoScanSideOpen, 1);
  EXPECT_EQ(core.Landscape.BottomOpen, 0);
  EXPECT_STREQ(core.Landscape.Liquid, "Water");
  EXPECT_STREQ(core.Weather.Precipitation, "Water");
  EXPECT_STREQ(core.Landscape.Sky, "");
  EXPECT_EQ(core.Game.CreateObjects.Capacity, 150);
  EXPECT_TRUE(core.Landscape.Layers.IsEmpty());
  for (const ScenarioPlayer& player : core.Player) {
    EXPECT_EQ(player.StandardCrew, 0u);
    ExpectRanged(player.Vexils, 1, 0, 1, 10, "Vexils");
    ExpectRanged(player.Wealth, 0, 0, 0, 250, "Wealth");
    EXPECT_EQ(player.Position[0], -1);
    EXPECT_EQ(player.Position[1], -1);
    EXPECT_EQ(player.Magic.Capacity, 150);
  }
  // Binds references to the core's own members, so one loop can check twenty settings without
  // copying them; each row reads standard, random deviation, minimum, maximum.
  const struct {
    const RangedValue& Value;
    int Std, Rnd, Min, Max;
    const char* Name;
  } ranged[] = {
      {core.Landscape.VegetationLevel, 50, 30, 0, 100, "VegetationLevel"},
      {core.Landscape.InEarthLevel, 50, 0, 0, 100, "InEarthLevel"},
      {core.Landscape.MapWidth, 100, 0, 64, 250, "MapWidth"},
      {core.Landscape.MapHeight, 50, 0, 40, 250, "MapHeight"},
      {core.Landscape.MapZoom, 10, 0, 5, 15, "MapZoom"},
      {core.Landscape.Amplitude, 0, 0, 0, 100, "Amplitude"},
      {core.Landscape.Phase, 50, 0, 0, 100, "Phase"},
      {core.Landscape.Period, 15, 0, 0, 100, "Period"},
      {core.Landscape.Random, 0, 0, 0, 100, "Random"},
      {core.Landscape.LiquidLevel, 0, 0, 0, 100, "LiquidLevel"},
      {core.Landscape.Gravity, 100, 0, 10, 200, "Gravity"},
      {core.Weather.Climate, 50, 10, 0, 100, "Climate"},
      {core.Weather.StartSeason, 50, 50, 0, 100, "StartSeason"},
      {core.Weather.YearSpeed, 50, 0, 0, 100, "YearSpeed"},
      {core.Weather.Rain, 0, 0, 0, 100, "Rain"},
      {core.Weather.Wind, 0, 70, -100, 100, "Wind"},
      {core.Weather.Lightning, 0, 0, 0, 100, "Lightning"},
      {core.Disasters.Meteorite, 0, 0, 0, 100, "Meteorite"},
      {core.Disasters.Volcano, 0, 0, 0, 100, "Volcano"},
      {core.Disasters.Earthquake, 0, 0, 0, 100, "Earthquake"},
  };
  for (const auto& c : ranged) ExpectRanged(c.Value, c.Std, c.Rnd, c.Min, c.Max, c.Name);
}

TEST(ScenarioCore, EmptyTextGivesExactlyTheDefaults) {
  const Q7ScenarioCore defaults;
  // The default record writes out as a single space, so the text form holds no section or key
  // whose value equals its default.
  EXPECT_EQ(defaults.Write(), " ");
  Q7ScenarioCore compiled;
  compiled.Compile("");
  // memcmp compares every byte of the object, so compiling empty text must leave each field, and
  // any padding, exactly as a default-constructed core.
  EXPECT_EQ(std::memcmp(&compiled, &defaults, sizeof defaults), 0);

  // Loading an empty entry defaults a record that held something else.
  TempFolder temp;
  coretest::WriteFile(temp.Path() / "Round.q7s" / "Scenario.txt", "");
  Q7Group group;
  ASSERT_TRUE(group.Open(temp / "Round.q7s"));
  Q7ScenarioCore loaded;
  // Every row is filled with non-default values first, so a Load that only overlaid the parsed
  // keys would fail the byte comparison below.
  coretest::FillAllRows(ScenarioCoreTable, &loaded);
  ASSERT_TRUE(loaded.Load(group));
  EXPECT_EQ(std::memcmp(&loaded, &defaults, sizeof defaults), 0);
}

TEST(ScenarioCore, EvaluateStaysInRange) {
  const struct {
    const char* Text;
    int Expected;
  } cases[] = {
      {"[Player1]\r\nVexils=5\r\n", 5},
      {"[Player1]\r\nVexils=20\r\n", 10},  // the range's maximum
      {"[Player1]\r\nVexils=-3\r\n", 1},   // and its minimum
      {"[Player1]\r\nVexils=4,0\r\n", 4},
  };
  // Each case uses a fresh generator seeded with 1; InitRandom itself counts 1000 draws, so 1001
  // afterwards proves Evaluate draws exactly once, even for "4,0" where the deviation is zero.
  for (const auto& c : cases) {
    Q7ScenarioCore core;
    core.Compile(c.Text);
    Q7Random random;
    random.InitRandom(1);
    EXPECT_EQ(core.Player[0].Vexils.Evaluate(random), c.Expected) << c.Text;
    EXPECT_EQ(random.RandomCount(), 1001) << "one draw";
  }
}

TEST(ScenarioCore, WindDrawsWithinItsDeviation) {
  // Evaluate is Random(2 × Rnd + 1) + Std − Rnd: with Wind's defaults r % 141 − 70.
  const Q7ScenarioCore core;
  int lowest = 0, highest = 0;
  Q7Random random;
  // The generator is used without InitRandom, so this assumes a default-constructed Q7Random
  // starts at state 0 and that Evaluate uses Random, not the pre-drawn tables.
  std::uint32_t state = 0;
  for (int i = 0; i < 3000; ++i) {
    const int wind = core.Weather.Wind.Evaluate(random);
    // Unsigned 32-bit wraparound gives the modulo 2^32 step, and bits 16 to 30 are the generator's
    // output in 0..32767.
    state = state * 214013u + 2531011u;
    ASSERT_EQ(wind, static_cast<int>((state >> 16 & 0x7FFF) % 141) - 70) << i;
    lowest = std::min(lowest, wind);
    highest = std::max(highest, wind);
  }
  // Over 3000 draws both ends are reached, so the 141 values run from -70 to 70 inclusive.
  EXPECT_EQ(lowest, -70);
  EXPECT_EQ(highest, 70);
}

// With MapPlayerExtend the width is multiplied by the player count, e.g. 200 × 3 = 600 clamped to
// 250 and 80 × 2 = 160; without it the count is ignored; out-of-range widths and heights are
// clamped to 64 and 250.
TEST(ScenarioCore, MapSize) {
  const struct {
    const char* Text;
    int Players;
    int Width, Height;
  } cases[] = {
      {"", 1, 100, 50},
      {"[Landscape]\r\nMapWidth=200\r\nMapPlayerExtend=1\r\n", 3, 250, 50},  // 600 limited to the maximum
      {"[Landscape]\r\nMapWidth=80\r\nMapPlayerExtend=1\r\n", 2, 160, 50},
      {"[Landscape]\r\nMapWidth=80\r\nMapPlayerExtend=1\r\n", 0, 80, 50},  // at least one player
      {"[Landscape]\r\nMapWidth=80\r\n", 3, 80, 50},
      {"[Landscape]\r\nMapWidth=10\r\nMapHeight=999\r\n", 1, 64, 250},
  };
  for (const auto& c : cases) {
    Q7ScenarioCore core;
    core.Compile(c.Text);
    Q7Random random;
    random.InitRandom(2);
    std::int32_t width = 0, height = 0;
    core.GetMapSize(c.Players, random, width, height);
    EXPECT_EQ(width, c.Width) << c.Text << c.Players;
    EXPECT_EQ(height, c.Height) << c.Text << c.Players;
    // Width and height are each evaluated, so there are two draws even when both deviations are
    // zero.
    EXPECT_EQ(random.RandomCount(), 1002) << "two draws";
  }
}

// False means the scenario names no definitions; LocalOnly=1 gives an empty list even when entries
// follow, entries are joined in number order, a second entry differing only in case is dropped,
// and a shorter name that is a prefix of another is kept.
TEST(ScenarioCore, DefinitionList) {
  const struct {
    const char* Text;
    bool Named;
    const char* List;
  } cases[] = {
      {"", false, ""},
      {"[Definitions]\r\nLocalOnly=1\r\nDefinition1=Knights.q7d\r\n", true, ""},
      {"[Definitions]\r\nLocalOnly=1\r\n", true, ""},
      {"[Definitions]\r\nDefinition3=Third.q7d\r\nDefinition1=First.q7d\r\n", true, "First.q7d;Third.q7d"},
      {"[Definitions]\r\nDefinition1=Knights.q7d\r\nDefinition2=knights.Q7D\r\nDefinition10=Other.q7d\r\n", true,
       "Knights.q7d;Other.q7d"},
      {"[Definitions]\r\nDefinition1=Objects.q7d\r\nDefinition2=Obj.q7d\r\n", true, "Objects.q7d;Obj.q7d"},
  };
  for (const auto& c : cases) {
    Q7ScenarioCore core;
    core.Compile(c.Text);
    // Starting from a non-empty string shows the list replaces, rather than appends to, the
    // caller's text.
    std::string list = "caller's own";
    EXPECT_EQ(core.GetDefinitionList(list), c.Named) << c.Text;
    if (c.Named) {
      EXPECT_EQ(list, c.List) << c.Text;
    }
  }
}

// FixLandscape multiplies player positions of -1 and above by the zoom (3 → 24, -1 → -8, 0 stays
// 0), leaves those below -1, fixes MapZoom to 1 and swaps the static flag for the exact one.
TEST(ScenarioCore, FixLandscape) {
  Q7ScenarioCore core;
  core.Compile("[Landscape]\r\nStaticLandscape=1\r\nMapZoom=8\r\n[Player1]\r\nPosition=3,-1\r\n"
               "[Player2]\r\nPosition=-5,0\r\n");
  // The zoom the landscape was built with; no draw.
  core.FixLandscape(8);
  EXPECT_EQ(core.Landscape.ExactLandscape, 1);
  EXPECT_EQ(core.Landscape.StaticLandscape, 0);
  ExpectRanged(core.Landscape.MapZoom, 1, 0, 1, 1, "MapZoom");
  EXPECT_EQ(core.Player[0].Position[0], 24);
  EXPECT_LT(core.Player[0].Position[1], 0);  // -1 stays "none"
  EXPECT_EQ(core.Player[0].Position[1], -8);
  EXPECT_EQ(core.Player[1].Position[0], -5);  // below -1: untouched
  EXPECT_EQ(core.Player[1].Position[1], 0);
  // The third slot was never set, so its default -1 is scaled as well.
  EXPECT_EQ(core.Player[2].Position[0], -8);

  // An exact landscape is left as it is.
  const std::string fixed = core.Write();
  // With ExactLandscape already set, a second call with another zoom changes nothing, as the
  // identical written text shows.
  core.FixLandscape(3);
  EXPECT_EQ(core.Write(), fixed);
}

// Only the ID and the value are set; the difficulty cases below read just these two fields of each
// definition.
std::unique_ptr<Q7Def> ValuedDefinition(const char* id, int value) {
  auto definition = std::make_unique<Q7Def>();
  definition->Core.id = IdFromText(id);
  definition->Core.Value = value;
  return definition;
}

TEST(ScenarioCore, Difficulty) {
  // Weather 15 (70 over 440), structures 33 (300 over 900), disasters 0, animals 0, equipment 100:
  // 148 × 100 / 500.
  Q7DefList definitions;
  definitions.Add(ValuedDefinition("ANML", 60), Overload::Allow);
  definitions.Add(ValuedDefinition("HUT1", 1000), Overload::Allow);
  const struct {
    const char* Text;
    int Slot;
    int Expected;
  } cases[] = {
      {"", 0, 29},
      {"", -1, 29},
      {"", 7, 29},
      // structures (500 + 300) × 100 / 900 = 88: 203 / 5
      {"[Game]\r\nStructNeedMaterial=1\r\n", 0, 40},
      // animals 5 × 60 / 3 = 100: 248 / 5
      {"[Animals]\r\nAnimal=ANML=5\r\n", 0, 49},
      // slot 0: wealth 2500 + 25 gives 100 − 50 = 50; the other slots keep 100
      {"[Player1]\r\nWealth=2500\r\n", 0, 19},
      {"[Player1]\r\nWealth=2500\r\n", 1, 29},
      {"[Player1]\r\nWealth=2500\r\n", -1, 27},  // 12 + 3 × 25 over weight 100
      // buildings count fully, knowledge a tenth: 25 + 2000 + 1000 / 10 gives 100 − 42: 106 / 5
      {"[Player1]\r\nBuildings=HUT1=2\r\nKnowledge=HUT1=1\r\n", 0, 21},
      // all weather at its maximum: 100 × 4.4 → 100
      {"[Weather]\r\nClimate=100\r\nRain=100\r\nLightning=100\r\nStartSeason=100\r\nYearSpeed=100\r\n", 0, 46},
      // a rich player cannot go below 0
      {"[Player1]\r\nWealth=99999\r\n[Disasters]\r\nVolcano=100\r\nMeteorite=100\r\nEarthquake=100\r\n", 0, 29},
  };
  // The definition list is shared by all cases while each compiles a fresh core, so only the
  // scenario text and the slot change the result.
  for (const auto& c : cases) {
    Q7ScenarioCore core;
    core.Compile(c.Text);
    EXPECT_EQ(core.GetDifficulty(c.Slot, &definitions), c.Expected) << c.Text << " slot " << c.Slot;
  }
  // With no definition list, the default scenario still scores 29, matching the three default-text
  // cases above.
  EXPECT_EQ(Q7ScenarioCore().GetDifficulty(0, nullptr), 29);
}

TEST(ScenarioCore, EnforcePositionComesFirstOnlyInThirdSlot) {
  Q7ScenarioCore core;
  // Every slot gets the same position and flag, so the only difference between sections can be the
  // order in which the two keys are written.
  for (ScenarioPlayer& player : core.Player) player.Position[0] = 5, player.EnforcePosition = 1;
  const std::string text = core.Write();
  for (int slot = 1; slot <= 4; ++slot) {
    const std::size_t section = text.find("[Player" + std::to_string(slot) + "]");
    ASSERT_NE(section, std::string::npos);
    const std::size_t position = text.find("\r\nPosition=5\r\n", section);
    const std::size_t enforce = text.find("\r\nEnforcePosition=1\r\n", section);
    // EnforcePosition is written before Position in the third player section only.
    EXPECT_EQ(enforce < position, slot == 3) << slot;
  }
}

TEST(ScenarioCore, LoadAndSaveThroughGroupsAndFolders) {
  TempFolder temp;
  Q7ScenarioCore core;
  // The text is captured before saving, so both the file on disk and the reloaded record are
  // compared against what the original core writes.
  coretest::FillAllRows(ScenarioCoreTable, &core, 3);
  const std::string text = core.Write();

  // A group file made here, and a plain folder.
  for (const std::string& path : {temp / "Packed.q7s", temp / "Folder.q7s"}) {
    SCOPED_TRACE(path);
    const bool folder = path.ends_with("Folder.q7s");
    // A folder that already exists is opened as a folder group; otherwise a packed group file is
    // made, as the status check below expects.
    if (folder) std::filesystem::create_directory(path);
    {
      Q7Group group;
      ASSERT_TRUE(group.Open(path, true));
      ASSERT_TRUE(core.Save(group));
      ASSERT_TRUE(group.Close());
    }
    if (folder) {
      EXPECT_EQ(coretest::ReadFile(std::filesystem::path(path) / "Scenario.txt"), text);
    }
    Q7Group group;
    ASSERT_TRUE(group.Open(path));
    // The same path form opens either kind, and the status reports which one was found.
    EXPECT_EQ(group.GetStatus(), folder ? GroupStatus::Folder : GroupStatus::File);
    Q7ScenarioCore loaded;
    ASSERT_TRUE(loaded.Load(group));
    const Q7ScenarioCore defaults;
    coretest::ExpectSameFields(ScenarioCoreTable, core, loaded, &defaults);
    EXPECT_EQ(loaded.Write(), text);
  }

  // No entry: false, and the record is left alone.
  std::filesystem::create_directory(temp.Path() / "Empty.q7s");
  Q7Group empty;
  ASSERT_TRUE(empty.Open(temp / "Empty.q7s"));
  Q7ScenarioCore untouched;
  untouched.Head.Icon = 3;
  EXPECT_FALSE(untouched.Load(empty));
  // A failed Load leaves fields set before the call unchanged.
  EXPECT_EQ(untouched.Head.Icon, 3);
}

TEST(ScenarioCore, LoadsTextsWithLineFeedsOnly) {
  TempFolder temp;
  // Line feeds alone, plus a blank line between sections, must parse like CR LF text; "Vexils=3,1"
  // gives the standard and the deviation, and the crew list uses the ID list's text form.
  coretest::WriteFile(temp.Path() / "Round.q7s" / "Scenario.txt",
                      "[Head]\nTitle=Plain\n\n[Player2]\nVexils=3,1\nCrew=VXIL=2;\n");
  Q7Group group;
  ASSERT_TRUE(group.Open(temp / "Round.q7s"));
  Q7ScenarioCore core;
  ASSERT_TRUE(core.Load(group));
  EXPECT_STREQ(core.Head.Title, "Plain");
  EXPECT_EQ(core.Player[1].Vexils.Std, 3);
  EXPECT_EQ(core.Player[1].Vexils.Rnd, 1);
  EXPECT_EQ(core.Player[1].Crew.GetIdCount(IdFromText("VXIL")), 2);
}

}  // namespace
