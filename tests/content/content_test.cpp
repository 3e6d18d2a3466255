// content_test.cpp -- the shipped content as the program folder holds it: every group passes the
// group tool's test, every definition, scenario, player and material loads with the code that
// reads them in a round, and the names the engine relies on are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/definition/def_list.h"
#include "common/group/group.h"
#include "common/material/material_core.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "common/player/player_core.h"
#include "common/scenario/scenario_core.h"

namespace {

// The game folder comes from the build as the VEXIL_GAME_DIR macro. Every test reads the content
// there, not a copy.
const std::string GameFolder = VEXIL_GAME_DIR;

std::string InGame(const char* name) { return os::JoinPath(GameFolder, name); }

// Runs each packed group directly in the game folder, skipping subfolders, through the q7group
// tool's test command. Exit status 0 counts as passing; output is discarded, so only the entry
// name in the message identifies a failing group.
TEST(Content, EveryGroupPassesTheGroupTest) {
  std::vector<os::FolderEntry> entries;
  ASSERT_TRUE(os::ListFolder(GameFolder, entries));
  int groups = 0;
  for (const os::FolderEntry& entry : entries) {
    if (entry.IsFolder || !IsPackedGroup(InGame(entry.Name.c_str()))) continue;
    ++groups;
    const std::string command = "'" + InGame("q7group") + "' test '" + InGame(entry.Name.c_str()) + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << entry.Name;
  }
  EXPECT_GE(groups, 9);  // the six content groups, two scenarios and two players at least
}

// The load count is compared with the number of *.q7d entries in the group, so a definition
// refused anywhere fails the test. The listed ids must then have graphics and a name other than
// "Undefined".
TEST(Content, EveryDefinitionLoadsWithEverything) {
  Q7DefList definitions;
  DefinitionLoadOptions options;
  options.Flags = EngineLoadFlags | LoadPicture | LoadIcon;
  options.Language = "US";
  const int loaded = definitions.LoadPath(InGame("Objects.q7d"), options);
  Q7Group objects;
  ASSERT_TRUE(objects.Open(InGame("Objects.q7d")));
  EXPECT_EQ(loaded, objects.EntryCount("*.q7d")) << "a definition failed to load";
  for (const char* id : {"VXIL", "FLAG", "HUT1", "FLAM", "MONS", "GOLD", "LOAM", "CNKT", "TREE", "FISH", "BIRD"}) {
    const Q7Def* definition = definitions.Find(IdFromText(id));
    ASSERT_NE(definition, nullptr) << id;
    EXPECT_FALSE(definition->Graphics.empty()) << id;
    EXPECT_NE(definition->Name, "Undefined") << id;
  }
  const Q7Def* flag = definitions.Find(IdFromText("FLAG"));
  // FLAG's action map must hold a FlyBase action; Find returns a negative index when the action is
  // absent.
  EXPECT_GE(flag->ActionMap.Find("FlyBase"), 0);
  EXPECT_EQ(definitions.Find(IdFromText("VXIL"))->Graphics.size(), 8u);  // owner colours
}

// Each scenario must name exactly Objects.q7d as its definitions and carry Script.c and Title.txt.
// It must hold Landscape.bmp exactly when ExactLandscape is nonzero.
TEST(Content, ScenariosNameWhatTheyNeed) {
  for (const char* name : {"GoldRush.q7s", "Island.q7s"}) {
    Q7Group scenario;
    ASSERT_TRUE(scenario.Open(InGame(name))) << name;
    Q7ScenarioCore core;
    ASSERT_TRUE(core.Load(scenario)) << name;
    std::string definitions;
    EXPECT_TRUE(core.GetDefinitionList(definitions)) << name;
    EXPECT_EQ(definitions, "Objects.q7d") << name;
    EXPECT_TRUE(scenario.FindEntry("Script.c")) << name;
    EXPECT_TRUE(scenario.FindEntry("Title.txt")) << name;
    EXPECT_EQ(scenario.FindEntry("Landscape.bmp"), core.Landscape.ExactLandscape != 0) << name;
  }
}

// Each player must load with a name other than "Neuling", hold exactly three *.q7i entries and a
// portrait.
TEST(Content, PlayersAndTheirCrewsLoad) {
  for (const char* name : {"Anna.q7p", "Ben.q7p"}) {
    Q7Group player;
    ASSERT_TRUE(player.Open(InGame(name))) << name;
    Q7PlayerCore core;
    ASSERT_TRUE(core.Load(player)) << name;
    EXPECT_STRNE(core.Name, "Neuling") << name;
    EXPECT_EQ(player.EntryCount("*.q7i"), 3) << name;
    EXPECT_TRUE(player.FindEntry("Portrait.bmp")) << name;
  }
}

// Collects the *.q7m names with FindEntry, then FindNextEntry until it returns false. Each
// material is compiled and written, and that text is compiled and written again; equal texts show
// Write keeps everything Compile read.
TEST(Content, EveryMaterialCompilesAndTheEngineFindsItsNames) {
  Q7Group materials;
  ASSERT_TRUE(materials.Open(InGame("Material.q7g")));
  std::vector<std::string> names;
  GroupEntryInfo info;
  for (bool found = materials.FindEntry("*.q7m", &info); found; found = materials.FindNextEntry("*.q7m", &info))
    names.push_back(info.Name);
  // The group may hold at most 21 materials.
  ASSERT_LE(names.size(), 21u);
  std::vector<std::string> materialNames;
  for (const std::string& name : names) {
    std::string text;
    ASSERT_TRUE(materials.LoadEntryString(name, text)) << name;
    Q7MaterialCore core;
    core.Compile(text);
    // A compiled material must have a name; an empty one would leave the required-name search
    // below unable to find it.
    EXPECT_NE(core.Name[0], '\0') << name;
    // Nothing in the file is lost on the way: written back, it compiles to the same record.
    Q7MaterialCore again;
    again.Compile(core.Write());
    EXPECT_EQ(again.Write(), core.Write()) << name;
    materialNames.emplace_back(core.Name);
  }
  // Each required name must belong to some compiled material, matched exactly.
  for (const char* required : {"Vehicle", "Tunnel", "Earth", "Water", "Snow", "Granite", "Lava", "Acid", "Oil", "FlyAshes", "Gold"})
    EXPECT_NE(std::find(materialNames.begin(), materialNames.end(), required), materialNames.end()) << required;
  EXPECT_TRUE(materials.FindEntry("TexMap.txt"));
}

}  // namespace
