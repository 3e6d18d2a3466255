// core_roundtrip_test.cpp -- every core table written and compiled back with all its fields set,
// the documented key order of each table, and written cores read by Python's configparser.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/definition/action_map.h"
#include "common/definition/def_core.h"
#include "common/scenario/scenario_core.h"
#include "common/textcore/text_core.h"
#include "tests/cores/core_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using coretest::FilledRow;

// The action keys as the action map format lists them, mapped onto the record by hand.
const CoreRow DocumentedActionRows[] = {
    {"Action", CoreKind::Section, 0, 0},
    {"Name", CoreKind::Text, offsetof(Q7Action, Name), 30},
    {"Procedure", CoreKind::Text, offsetof(Q7Action, ProcedureName), 30},
    {"Directions", CoreKind::IntArray, offsetof(Q7Action, Directions), 1},
    {"Length", CoreKind::IntArray, offsetof(Q7Action, Length), 1},
    {"Delay", CoreKind::IntArray, offsetof(Q7Action, Delay), 1},
    {"Facet", CoreKind::IntArray, offsetof(Q7Action, Facet), 6},
    {"FacetBase", CoreKind::IntArray, offsetof(Q7Action, FacetBase), 1},
    {"FacetTopFace", CoreKind::IntArray, offsetof(Q7Action, FacetTopFace), 1},
    {"FacetTargetStretch", CoreKind::IntArray, offsetof(Q7Action, FacetTargetStretch), 1},
    {"NextAction", CoreKind::Text, offsetof(Q7Action, NextActionName), 30},
    {"NoOtherAction", CoreKind::IntArray, offsetof(Q7Action, NoOtherAction), 1},
    {"StartCall", CoreKind::Text, offsetof(Q7Action, StartCall), 30},
    {"EndCall", CoreKind::Text, offsetof(Q7Action, EndCall), 30},
    {"PhaseCall", CoreKind::Text, offsetof(Q7Action, PhaseCall), 30},
    {"Sound", CoreKind::Text, offsetof(Q7Action, Sound), 30},
    {"ObjectDisabled", CoreKind::IntArray, offsetof(Q7Action, ObjectDisabled), 1},
    {"DigFree", CoreKind::IntArray, offsetof(Q7Action, DigFree), 1},
    {"EnergyUsage", CoreKind::IntArray, offsetof(Q7Action, EnergyUsage), 1},
    {"InLiquidAction", CoreKind::Text, offsetof(Q7Action, InLiquidAction), 30},
    {"Reverse", CoreKind::IntArray, offsetof(Q7Action, Reverse), 1},
    {nullptr, CoreKind::End, 0, 0},
};

// Fill every row, write against a defaulted record, compile into a fresh defaulted record and
// compare: the text must be exactly the documented form, and the record must come back.
template <typename Record>
void ExpectRoundTrip(const CoreRow* table) {
  // The trace names the table by its first row, the section row.
  SCOPED_TRACE(table[0].Name);
  // Checked first, so that two rows sharing bytes cannot make one field seem to come back through
  // the other.
  coretest::ExpectDisjointFields(table, sizeof(Record));
  const Record defaults{};
  Record filled{};
  // Sets every row's field in filled and returns what was set. An empty result would leave nothing
  // tested, so it stops the test.
  const std::vector<FilledRow> rows = coretest::FillAllRows(table, &filled);
  ASSERT_FALSE(rows.empty());

  // The written text is compared whole with the form built from the rows, so values and key order
  // are both checked.
  const std::string text = WriteCoreText(table, &filled, &defaults);
  EXPECT_EQ(text, coretest::ExpectedCoreText(rows));

  Record compiled{};
  // Compiling into a fresh defaulted record must restore each field. Writing that record again
  // must then give the same text, a second check on fields the comparison might not reach.
  CompileCore(table, text, &compiled);
  coretest::ExpectSameFields(table, filled, compiled, &defaults);
  EXPECT_EQ(WriteCoreText(table, &compiled, &defaults), text);
}

// Covers the scenario core, the definition core and the physical record, each against its own
// table.
TEST(CoreRoundTrip, EveryFieldOfEveryTableComesBack) {
  ExpectRoundTrip<Q7ScenarioCore>(ScenarioCoreTable);
  ExpectRoundTrip<Q7DefCore>(DefCoreTable);
  ExpectRoundTrip<Q7PhysicalInfo>(PhysicalInfoTable);
}

TEST(CoreRoundTrip, EveryActionFieldComesBackThroughTheActionMap) {
  // Two actions in one text, each with every field set, compiled by the action map's own table.
  const Q7Action defaults;
  // The seeds 1 and 2 give the two actions different values, so the compiled actions cannot be
  // confused or swapped unnoticed.
  Q7Action first, second;
  const std::vector<FilledRow> firstRows = coretest::FillAllRows(DocumentedActionRows, &first, 1);
  coretest::FillAllRows(DocumentedActionRows, &second, 2);
  std::string text;
  // WriteCore appends to text, so both actions land in one text, the second section after the
  // first.
  WriteCore(DocumentedActionRows, &first, &defaults, text);
  WriteCore(DocumentedActionRows, &second, &defaults, text);
  std::string expectedFirst = coretest::ExpectedCoreText(firstRows);
  expectedFirst.pop_back();  // WriteCore appends no blank
  // Only the first action's text is compared, as a prefix of the whole.
  EXPECT_EQ(text.substr(0, expectedFirst.size()), expectedFirst);

  Q7ActionMap map;
  ASSERT_TRUE(map.CompileText(text));
  ASSERT_EQ(map.Actions.size(), 2u);
  // The cast gives the null defaults pointer the record's type; a bare nullptr has its own type.
  coretest::ExpectSameFields(DocumentedActionRows, first, map.Actions[0], static_cast<const Q7Action*>(nullptr));
  coretest::ExpectSameFields(DocumentedActionRows, second, map.Actions[1], static_cast<const Q7Action*>(nullptr));
}

// Lists row names up to the End row, with section rows in brackets, as they appear in written
// text.
std::vector<std::string> RowNames(const CoreRow* table) {
  std::vector<std::string> names;
  for (const CoreRow* row = table; row->Kind != CoreKind::End; ++row)
    names.push_back(row->Kind == CoreKind::Section ? "[" + std::string(row->Name) + "]" : row->Name);
  return names;
}

// The crew's physical keys in writing order. They are checked alone and as the tail of the
// definition core.
const std::vector<std::string> PhysicalKeys = {
    "[Physical]", "Energy", "Breath", "Walk", "Jump", "Scale", "Hangle", "Dig", "Swim", "Throw", "Push", "Fight",
    "Magic", "Float", "CanScale", "CanHangle", "CanDig", "CanConstruct", "CanChop", "CanSwimDig", "CorrosionResist",
    "BreatheWater"};

// Each table's names are compared as one list, so a row added, dropped or moved fails.
TEST(CoreTables, KeysStandInTheDocumentedWritingOrder) {
  std::vector<std::string> defCore = {
      "[DefCore]", "id", "Version", "Name", "Category", "MaxUserSelect", "TimerCall", "ContactCalls", "Width",
      "Height", "Offset", "Value", "Mass", "Components", "SolidMask", "TopFace", "Picture", "Vertices", "VertexX",
      "VertexY", "VertexCNAT", "VertexFriction", "Entrance", "Collection", "CollectionLimit", "FireTop", "Placement",
      "Exclusive", "ContactIncinerate", "BlastIncinerate", "BurnTo", "Base", "Line", "LineConnect", "LineIntersect",
      "Prey", "Edible", "CrewMember", "NoStandardCrew", "Growth", "Rebuy", "Construction", "ConstructTo", "Grab",
      "GrabPutGet", "Collectible", "Rotate", "Chop", "Float", "ContainBlast", "ColorByOwner", "ColorByMaterial",
      "HorizontalFix", "BorderBound", "LiftTop", "UprightAttach", "StretchGrowth", "Basement", "NoBurnDecay",
      "IncompleteActivity", "AttractLightning", "Oversize", "Fragile", "NoPushEnter"};
  // The definition core ends with the whole Physical section.
  defCore.insert(defCore.end(), PhysicalKeys.begin(), PhysicalKeys.end());
  EXPECT_EQ(RowNames(DefCoreTable), defCore);
  EXPECT_EQ(RowNames(PhysicalInfoTable), PhysicalKeys);

  // The scenario core runs Head, then Definitions with LocalOnly and Definition1 to Definition10,
  // then Game. After those come four player sections, then Landscape, Animals, Weather and
  // Disasters.
  std::vector<std::string> scenario = {"[Head]", "Icon", "Title", "Version", "RoundOptions", "MaxPlayer", "SaveGame",
                                       "NoInitialize", "NetworkGame", "NetworkReference", "NetworkLobby",
                                       "NetworkHostName", "NetworkHostAddress", "NetworkFilename",
                                       "NetworkFileCreation", "RestartOnGameOver", "[Definitions]", "LocalOnly"};
  for (int i = 1; i <= 10; ++i) scenario.push_back("Definition" + std::to_string(i));
  for (const char* key : {"[Game]", "Mode", "Elimination", "CooperativeGoal", "CreateObjects", "ClearObjects",
                          "ClearMaterials", "ValueGain", "EnableRemoveFlag", "EnableSurrender", "ShareCooperativeScore",
                          "RemoveEliminatedCrew", "StructNeedMaterial", "StructNeedEnergy", "StructSnowIn"})
    scenario.push_back(key);
  // The sections are [Player1] to [Player4]. They differ only in the order of Position and
  // EnforcePosition.
  for (int player = 1; player <= 4; ++player) {
    scenario.push_back("[Player" + std::to_string(player) + "]");
    for (const char* key : {"StandardCrew", "Vexils", "Wealth"}) scenario.push_back(key);
    // Only the third slot writes EnforcePosition first.
    if (player == 3)
      scenario.insert(scenario.end(), {"EnforcePosition", "Position"});
    else
      scenario.insert(scenario.end(), {"Position", "EnforcePosition"});
    for (const char* key : {"Crew", "Buildings", "Vehicles", "Material", "Knowledge", "HomeBaseMaterial",
                            "HomeBaseProduction", "Magic"})
      scenario.push_back(key);
  }
  for (const char* key :
       {"[Landscape]", "ExactLandscape", "StaticLandscape", "Vegetation", "VegetationLevel", "InEarth", "InEarthLevel",
        "Sky", "SkyFade", "NoSky", "BottomOpen", "TopOpen", "LeftOpen", "RightOpen", "AutoScanSideOpen", "MapWidth",
        "MapHeight", "MapZoom", "Amplitude", "Phase", "Period", "Random", "Liquid", "LiquidLevel", "MapPlayerExtend",
        "Layers", "Gravity", "[Animals]", "Animal", "Nest", "[Weather]", "Climate", "StartSeason", "YearSpeed", "Rain",
        "Wind", "Lightning", "Precipitation", "[Disasters]", "Meteorite", "Volcano", "Earthquake"})
    scenario.push_back(key);
  EXPECT_EQ(RowNames(ScenarioCoreTable), scenario);
}

TEST(CoreTables, DefinitionPhysicalSectionIsThePhysicalRecord) {
  // The physical rows of the definition core address the same fields as the crew's own table.
  const CoreRow* physical = DefCoreTable;
  while (!(physical->Kind == CoreKind::Section && std::string(physical->Name) == "Physical")) ++physical;
  // Walks both tables in step from the Physical section row. The assert stops the walk if the
  // definition table ends first.
  for (const CoreRow* own = PhysicalInfoTable; own->Kind != CoreKind::End; ++own, ++physical) {
    ASSERT_NE(physical->Kind, CoreKind::End);
    EXPECT_STREQ(physical->Name, own->Name);
    EXPECT_EQ(physical->Kind, own->Kind) << own->Name;
    if (own->Kind != CoreKind::Section) {
      // The offset within the definition record is the offset of its Physical member plus the
      // row's offset within the physical record.
      EXPECT_EQ(physical->Offset, offsetof(Q7DefCore, Physical) + own->Offset) << own->Name;
    }
  }
  // The record keeps Float last although the rows list it after Magic.
  EXPECT_EQ(offsetof(Q7PhysicalInfo, Float), sizeof(Q7PhysicalInfo) - sizeof(std::int32_t));
}

// --- Another reader -------------------------------------------------------------------------------

template <typename Record>
void ExpectConfigParserReads(const CoreRow* table, const TempFolder& temp, const std::string& name) {
  SCOPED_TRACE(name);
  const Record defaults{};
  Record filled{};
  // Seed 5 gives values different from the other round-trip tests.
  const std::vector<FilledRow> rows = coretest::FillAllRows(table, &filled, 5);
  const std::string file = temp / name;
  coretest::WriteFile(file, WriteCoreText(table, &filled, &defaults));
  // Reading yields nothing when configparser refused the text. Otherwise it maps each section and
  // key pair to its value.
  const auto read = coretest::ReadWithConfigParser(file, temp.Path());
  ASSERT_TRUE(read.has_value()) << "configparser refused the text";
  const coretest::ReadValues expected = coretest::ExpectedReadValues(rows);
  // The sizes must also match, so configparser may read no key the rows did not write.
  EXPECT_EQ(read->size(), expected.size());
  for (const auto& [key, value] : expected) {
    const auto found = read->find(key);
    // A missing key is reported, and the loop goes on so that every missing key is listed.
    if (found == read->end()) {
      ADD_FAILURE() << key.first << "/" << key.second << " not read";
      continue;
    }
    EXPECT_EQ(found->second, value) << key.first << "/" << key.second;
  }
}

// The test is skipped without python3. Only the scenario and definition cores are read this way.
TEST(CoreRoundTrip, ConfigParserReadsEverySectionAndValueWeWrite) {
  if (!coretest::PythonAvailable()) GTEST_SKIP() << "python3 is not installed";
  TempFolder temp;
  ExpectConfigParserReads<Q7ScenarioCore>(ScenarioCoreTable, temp, "Scenario.txt");
  ExpectConfigParserReads<Q7DefCore>(DefCoreTable, temp, "DefCore.txt");
}

}  // namespace
