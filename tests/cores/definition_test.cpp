// definition_test.cpp -- loading one definition: the core, names, description, graphics in the
// owner colours, picture and icon, the action map in text and binary form, the script's controls
// and sounds, from a folder and from a group file alike.
#include "common/definition/definition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/definition/action_map.h"
#include "common/definition/def_core.h"
#include "common/definition/sound_bank.h"
#include "common/group/group.h"
#include "tests/cores/definition_fixture.h"

namespace {

using deftest::DefinitionFiles;

// The seven component flags together, used where every part of a definition should be read.
constexpr int AllFlags = LoadPicture | LoadGraphics | LoadScript | LoadDescription | LoadActionMap | LoadIcon | LoadSounds;

// Holds Load's result next to the definition, so tests can inspect fields after a failed load too.
struct Loaded {
  bool Ok = false;
  Q7Def Definition;
};

// Makes the definition (a folder, or packed) and loads it with the given flags.
void LoadDefinition(const TempFolder& temp, const DefinitionFiles& files, bool packed, int flags, Loaded& result,
                    Q7SoundLoader* sounds = nullptr) {
  // Every call writes Tree.q7d in the given folder, which is why each case of a loop uses a fresh
  // TempFolder. An ASSERT failure returns only from this helper, and the caller then sees Ok
  // false.
  const std::string path = temp / "Tree.q7d";
  deftest::MakeDefinition(path, files, packed);
  Q7Group group;
  ASSERT_TRUE(group.Open(path)) << group.GetError();
  // Confirms that the packed variant really opened as a group file and the unpacked one as a
  // folder.
  ASSERT_EQ(group.GetStatus(), packed ? GroupStatus::File : GroupStatus::Folder);
  // "DE" picks the German line of Names.txt.
  result.Ok = result.Definition.Load(group, flags, "DE", sounds);
  group.Close();
}

class DefinitionLoad : public testing::TestWithParam<bool> {
 protected:
  bool Packed() const { return GetParam(); }
  TempFolder Temp;
};

// Runs every DefinitionLoad test once for a folder and once for a packed group, named Folder and
// Packed.
INSTANTIATE_TEST_SUITE_P(FolderAndGroup, DefinitionLoad, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Packed" : "Folder"; });

TEST_P(DefinitionLoad, EveryComponent) {
  DefinitionFiles files;
  // An extra .wav entry is for the sound loader to pick up.
  files.Extra["Chop.wav"] = "RIFF-sound";
  Q7SoundBank sounds;
  Loaded loaded;
  LoadDefinition(Temp, files, Packed(), AllFlags, loaded, &sounds);
  ASSERT_TRUE(loaded.Ok);
  const Q7Def& tree = loaded.Definition;

  EXPECT_EQ(tree.Id(), IdFromText("TREE"));
  EXPECT_EQ(tree.Core.Value, 10);
  EXPECT_EQ(tree.Name, "Baum");
  ASSERT_TRUE(tree.Description.has_value());
  // The tab and each line end turn into blanks: "\r\n" gives two and "\n" one. The byte above 127
  // is kept as it is.
  EXPECT_EQ(*tree.Description, "Ein Baum  mit Bl\xE4ttern ");
  EXPECT_TRUE(tree.Filename.ends_with("Tree.q7d")) << tree.Filename;
  EXPECT_EQ(tree.ActionMap.Actions.size(), 3u);
  EXPECT_EQ(tree.ControlMask, 1u << 0);  // "ControlLeft"
  // "ContainedDigDouble" (bit 21) also holds "ContainedDig" (bit 5).
  EXPECT_EQ(tree.ContainedMask, 1u << 21 | 1u << 5);
  // The script defines no Activate function, so no bit is set.
  EXPECT_EQ(tree.ActivateMask, 0u);
  EXPECT_NE(tree.Script.find("ControlLeft"), std::string::npos);
  ASSERT_NE(sounds.Find("Chop.wav"), nullptr);
  EXPECT_EQ(std::string(sounds.Find("Chop.wav")->Bytes.begin(), sounds.Find("Chop.wav")->Bytes.end()), "RIFF-sound");

  // Graphics: eight owner colours; 32 … 39 move by 8 per variant, all else stays.
  ASSERT_EQ(tree.Graphics.size(), 8u);
  // For variant v, palette indices 32 … 39 become 32+8v … 39+8v, and every other index stays. For
  // example, variant 5 turns 35 into 75.
  for (int v = 0; v < 8; ++v) {
    const Q7Surface8& surface = tree.Graphics[static_cast<std::size_t>(v)];
    ASSERT_EQ(surface.Width, deftest::PictureWidth);
    ASSERT_EQ(surface.Height, deftest::PictureHeight);
    for (int y = 0; y < deftest::PictureHeight; ++y)
      for (int x = 0; x < deftest::PictureWidth; ++x) {
        const int original = deftest::PicturePixel(x, y);
        const int expected = original >= 32 && original <= 39 ? original + 8 * v : original;
        ASSERT_EQ(surface.At(x, y), expected) << "variant " << v << " at " << x << "," << y;
      }
    EXPECT_EQ(surface.Palette[5], deftest::PictureColor(5));
    // MainFace is the core's Width × Height (8 × 6) at the origin of that variant's surface. It
    // ignores the Picture rectangle at 2,3.
    const Q7Facet face = tree.MainFace(v);
    EXPECT_EQ(face.Surface, &surface);
    EXPECT_EQ(face.X, 0);
    EXPECT_EQ(face.Y, 0);
    EXPECT_EQ(face.Width, 8);
    EXPECT_EQ(face.Height, 6);
  }
  // PicturePixel(3,2) = (3 + 16·2) % 64 = 35, which is an owner colour, and variant 5 adds 40.
  EXPECT_EQ(tree.Graphics[5].At(3, 2), 35 + 40);

  // The picture is the Picture rectangle of the bitmap.
  ASSERT_TRUE(tree.Picture.has_value());
  // Picture=2,3,8,6 cuts the bitmap, so picture pixel (x,y) is bitmap pixel (2+x, 3+y).
  EXPECT_EQ(tree.Picture->Width, 8);
  EXPECT_EQ(tree.Picture->Height, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(tree.Picture->Pixels[static_cast<std::size_t>(y * 8 + x)], deftest::PicturePixel(2 + x, 3 + y));

  // The icon: 32 × 32, palette entry 0 transparent magenta, the rest of the palette kept.
  ASSERT_TRUE(tree.Icon.has_value());
  EXPECT_EQ(tree.Icon->Width, 32);
  EXPECT_EQ(tree.Icon->Height, 32);
  // Only the icon's entry 0 becomes magenta; the graphics keep the original colour.
  EXPECT_EQ(tree.Icon->Palette[0], 0xFF00FFu);
  EXPECT_EQ(tree.Icon->Palette[7], deftest::PictureColor(7));
  EXPECT_EQ(tree.Graphics[0].Palette[0], deftest::PictureColor(0));
  // 8 × 6 scaled by 4 into 32 × 24, centred: rows 4 … 27 hold the picture.
  EXPECT_EQ(tree.Icon->Pixels[static_cast<std::size_t>(4 * 32 + 0)], deftest::PicturePixel(2, 3));
  EXPECT_EQ(tree.Icon->Pixels[static_cast<std::size_t>(27 * 32 + 31)], deftest::PicturePixel(9, 8));
  // Pixel 0 lies in the blank border row and holds index 0, the transparent entry.
  EXPECT_EQ(tree.Icon->Pixels[0], 0);
}

// With flags 0, no optional component is read, yet the name is.
TEST_P(DefinitionLoad, OnlyWhatTheFlagsAskFor) {
  Loaded loaded;
  LoadDefinition(Temp, DefinitionFiles(), Packed(), 0, loaded);
  ASSERT_TRUE(loaded.Ok);
  EXPECT_TRUE(loaded.Definition.Graphics.empty());
  EXPECT_FALSE(loaded.Definition.Picture.has_value());
  EXPECT_FALSE(loaded.Definition.Icon.has_value());
  EXPECT_FALSE(loaded.Definition.Description.has_value());
  EXPECT_TRUE(loaded.Definition.ActionMap.Actions.empty());
  EXPECT_TRUE(loaded.Definition.Script.empty());
  EXPECT_EQ(loaded.Definition.Name, "Baum");  // names are always read
}

// The order of precedence is a DE line in Names, then the core's name, then "Undefined". A
// 40-character name is cut to 30, and a last line without a line end is still read. An empty Names
// text writes no Names.txt at all.
TEST_P(DefinitionLoad, NamesFallBack) {
  const struct {
    std::string DefCore;
    std::string Names;
    std::string Expected;
  } cases[] = {
      {deftest::DefCoreText("TREE", ""), "US:Tree\r\n", "Undefined"},
      {deftest::DefCoreText("TREE", ""), "", "Undefined"},
      {deftest::DefCoreText("TREE", "Core Name"), "US:Tree\r\n", "Core Name"},
      {deftest::DefCoreText("TREE", "Core Name"), "US:Tree\nDE:Baum\nFR:Arbre\n", "Baum"},
      {deftest::DefCoreText("TREE", ""), "DE:" + std::string(40, 'L') + "\r\n", std::string(30, 'L')},
      {deftest::DefCoreText("TREE", ""), "DE:Letzte", "Letzte"},
  };
  // n numbers the cases for failure messages.
  int n = 0;
  for (const auto& c : cases) {
    TempFolder temp;
    DefinitionFiles files;
    files.DefCore = c.DefCore;
    files.Names = c.Names;
    Loaded loaded;
    LoadDefinition(temp, files, Packed(), 0, loaded);
    ASSERT_TRUE(loaded.Ok) << n;
    EXPECT_EQ(loaded.Definition.Name, c.Expected) << n++;
  }
}

// The member pointer picks which file gets new bytes, and an empty text leaves that file out. A
// missing core always fails. A missing or broken component fails only when its flag asks for it. A
// missing action map, description or names never fails.
TEST_P(DefinitionLoad, FailingComponentsFailTheDefinition) {
  const struct {
    const char* What;
    std::string DefinitionFiles::*File;
    std::string Bytes;
    int Flags;
    bool Loads;
  } cases[] = {
      {"no core", &DefinitionFiles::DefCore, "", 0, false},
      {"no graphics", &DefinitionFiles::Graphics, "", LoadGraphics, false},
      {"no graphics, not asked for", &DefinitionFiles::Graphics, "", LoadActionMap | LoadDescription, true},
      {"broken graphics", &DefinitionFiles::Graphics, "BM broken", LoadPicture, false},
      {"action map without sections", &DefinitionFiles::ActMap, "Name=Stand\r\n", LoadActionMap, false},
      {"action map without sections, not asked for", &DefinitionFiles::ActMap, "Name=Stand\r\n", 0, true},
      {"no action map", &DefinitionFiles::ActMap, "", LoadActionMap, true},
      {"no description", &DefinitionFiles::Description, "", LoadDescription, true},
      {"no names", &DefinitionFiles::Names, "", AllFlags, true},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    DefinitionFiles files;
    files.*c.File = c.Bytes;
    Loaded loaded;
    LoadDefinition(temp, files, Packed(), c.Flags, loaded);
    EXPECT_EQ(loaded.Ok, c.Loads) << c.What;
  }
}

// The sound bank is filled even though Load reports failure for the missing core.
TEST_P(DefinitionLoad, SoundsLoadEvenWithoutACore) {
  DefinitionFiles files;
  files.DefCore.clear();
  files.Extra["Creak.wav"] = "RIFF";
  Q7SoundBank sounds;
  Loaded loaded;
  LoadDefinition(Temp, files, Packed(), LoadSounds, loaded, &sounds);
  EXPECT_FALSE(loaded.Ok);
  EXPECT_NE(sounds.Find("Creak.wav"), nullptr);
}

TEST_P(DefinitionLoad, BinaryActionMaps) {
  Q7Action stand;
  std::strcpy(stand.Name, "Stand");
  std::strcpy(stand.ProcedureName, "WALK");
  stand.Length = 0;      // becomes 1
  stand.Directions = 0;  // becomes 1
  stand.NextAction = 1;  // names the second action: kept
  Q7Action walk;
  std::strcpy(walk.Name, "Walk");
  std::strcpy(walk.StartCall, "None");
  walk.Length = 8;
  walk.NextAction = 7;  // no such action
  // Two records of ActionRecordSize bytes each; the 664-byte total makes a record 332 bytes.
  std::string map(2 * ActionRecordSize, '\0');
  EncodeAction(stand, reinterpret_cast<std::uint8_t*>(map.data()));
  EncodeAction(walk, reinterpret_cast<std::uint8_t*>(map.data() + ActionRecordSize));
  // The second name fills its whole field: read as its first 30 characters.
  std::memset(map.data() + ActionRecordSize, 'W', 31);

  // 333 and 665 bytes are not whole records and fail. An empty file and a missing file both load
  // with 0 actions.
  const struct {
    bool Present;
    std::string Bytes;
    bool Loads;
    std::size_t Actions;
  } cases[] = {
      {true, map, true, 2},  // 664 bytes
      {true, map.substr(0, 333), false, 0},
      {true, map + '\0', false, 0},
      {true, std::string(), true, 0},
      {false, std::string(), true, 0},  // no action map at all
  };
  for (const auto& c : cases) {
    TempFolder temp;
    DefinitionFiles files;
    files.ActMap.clear();
    if (c.Present) files.Extra["ActMap.q7b"] = c.Bytes;
    Loaded loaded;
    LoadDefinition(temp, files, Packed(), LoadActionMap, loaded);
    EXPECT_EQ(loaded.Ok, c.Loads) << c.Bytes.size();
    EXPECT_EQ(loaded.Definition.ActionMap.Actions.size(), c.Actions) << c.Bytes.size();
    if (c.Actions != 2) continue;
    const Q7Action& first = loaded.Definition.ActionMap.Actions[0];
    const Q7Action& second = loaded.Definition.ActionMap.Actions[1];
    EXPECT_STREQ(first.Name, "Stand");
    // The stored procedure name "WALK" is resolved to its number.
    EXPECT_EQ(first.Procedure, DFA_WALK);
    EXPECT_EQ(first.Length, 1);
    EXPECT_EQ(first.Directions, 1);
    EXPECT_EQ(first.NextAction, 1);
    EXPECT_EQ(std::string(second.Name), std::string(30, 'W'));
    EXPECT_EQ(second.Length, 8);
    // NextAction 7 names no action and becomes -1.
    EXPECT_EQ(second.NextAction, -1);
    // "None" in any case reads as an empty call, as "NONE" and "none" do in the text form.
    EXPECT_STREQ(second.StartCall, "");
  }
}

// The bitmap is 16 × 12. 10,8,20,20 is clipped to 16−10 = 6 by 12−8 = 4. For -4,-2,8,6 the
// negative start is cut off, leaving 4 × 4 at 0,0. A zero width or height, even with a nonzero
// origin, falls back to the core's 8 × 6 at 0,0.
TEST_P(DefinitionLoad, PictureRectangleIsClippedToTheBitmap) {
  const struct {
    const char* Picture;
    int X, Y, Width, Height;
  } cases[] = {
      {"Picture=10,8,20,20\r\n", 10, 8, 6, 4},
      {"Picture=-4,-2,8,6\r\n", 0, 0, 4, 4},
      {"Picture=0,0,0,0\r\n", 0, 0, 8, 6},  // unset: Width × Height at 0, 0
      {"Picture=1,1,0,5\r\n", 0, 0, 8, 6},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    DefinitionFiles files;
    files.DefCore = deftest::DefCoreText("TREE", "Tree", std::string("Width=8\r\nHeight=6\r\n") + c.Picture);
    Loaded loaded;
    LoadDefinition(temp, files, Packed(), LoadPicture | LoadIcon, loaded);
    ASSERT_TRUE(loaded.Ok) << c.Picture;
    ASSERT_TRUE(loaded.Definition.Picture.has_value());
    const GroupBitmap& picture = *loaded.Definition.Picture;
    ASSERT_EQ(picture.Width, c.Width) << c.Picture;
    ASSERT_EQ(picture.Height, c.Height) << c.Picture;
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x)
        ASSERT_EQ(picture.Pixels[static_cast<std::size_t>(y * c.Width + x)], deftest::PicturePixel(c.X + x, c.Y + y))
            << c.Picture;
    // The icon is still built from each clipped picture.
    EXPECT_EQ(loaded.Definition.Icon->Width, 32);
  }
}

// Without ColorByOwner there is one surface, index 35 stays 35, and MainFace of any owner points
// to it.
TEST_P(DefinitionLoad, OneOwnerColourWithoutColorByOwner) {
  DefinitionFiles files;
  files.DefCore = deftest::DefCoreText("TREE", "Tree", "Width=8\r\nHeight=6\r\n");
  Loaded loaded;
  LoadDefinition(Temp, files, Packed(), LoadGraphics, loaded);
  ASSERT_TRUE(loaded.Ok);
  ASSERT_EQ(loaded.Definition.Graphics.size(), 1u);
  EXPECT_EQ(loaded.Definition.Graphics[0].At(3, 2), 35);
  EXPECT_EQ(loaded.Definition.MainFace(5).Surface, &loaded.Definition.Graphics[0]);
}

// A small, well-compressed file can describe a huge picture: its owner-colour copies are left
// out beyond a bound instead of taking hundreds of megabytes.
TEST_P(DefinitionLoad, OwnerColoursOfAHugePictureAreLeftOut) {
  DefinitionFiles files;
  files.DefCore = deftest::DefCoreText("TREE", "Tree", "Width=8\r\nHeight=6\r\nColorByOwner=1\r\n");
  // 4000 × 1200 is 4.8 million pixels. Even with ColorByOwner, only one surface is kept.
  files.Graphics = deftest::Bitmap8(4000, 1200, std::vector<std::uint8_t>(4000 * 1200, 33));
  Loaded loaded;
  LoadDefinition(Temp, files, Packed(), LoadGraphics, loaded);
  ASSERT_TRUE(loaded.Ok);
  EXPECT_EQ(loaded.Definition.Graphics.size(), 1u);
  // A picture of ordinary size keeps a copy per owner colour.
  files.Graphics = deftest::Bitmap8(400, 120, std::vector<std::uint8_t>(400 * 120, 33));
  // A new folder is needed because every call writes Tree.q7d in the folder it is given.
  const TempFolder other;
  Loaded small;
  LoadDefinition(other, files, Packed(), LoadGraphics, small);
  ASSERT_TRUE(small.Ok);
  EXPECT_EQ(small.Definition.Graphics.size(), static_cast<std::size_t>(OwnerColorVariants));
  // Variant 2 adds 2·8 = 16 to owner colour 33.
  EXPECT_EQ(small.Definition.Graphics[2].At(0, 0), 33 + 16);
}

TEST_P(DefinitionLoad, ReloadReadsTheGroupAgain) {
  Loaded loaded;
  LoadDefinition(Temp, DefinitionFiles(), Packed(), EngineLoadFlags, loaded);
  ASSERT_TRUE(loaded.Ok);
  // Reload replaces the earlier contents. "US" picks "Tree", graphics from the first load are
  // gone, and only the action map is read.
  ASSERT_TRUE(loaded.Definition.Reload(LoadActionMap, "US", nullptr));
  EXPECT_EQ(loaded.Definition.Name, "Tree");
  EXPECT_TRUE(loaded.Definition.Graphics.empty());
  EXPECT_EQ(loaded.Definition.ActionMap.Actions.size(), 3u);
}

// Vertices is kept within 0 … 30. CrewMember=1 adds 0x40000 to Category, and 0 leaves it
// unchanged.
TEST(DefinitionCore, LoadingAdjustsWhatItReads) {
  const struct {
    const char* Lines;
    int Vertices;
    std::int32_t Category;
  } cases[] = {
      {"Vertices=99\r\n", 30, 0},
      {"Vertices=-4\r\n", 0, 0},
      {"Vertices=12\r\n", 12, 0},
      {"CrewMember=1\r\nCategory=2\r\n", 0, 2 | 0x40000},
      {"CrewMember=0\r\nCategory=2\r\n", 0, 2},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    coretest::WriteFile(temp.Path() / "X.q7d" / "DefCore.txt", deftest::DefCoreText("XXXX", "", c.Lines));
    Q7Group group;
    ASSERT_TRUE(group.Open(temp / "X.q7d"));
    Q7DefCore core;
    ASSERT_TRUE(core.Load(group)) << c.Lines;
    EXPECT_EQ(core.Vertices, c.Vertices) << c.Lines;
    EXPECT_EQ(core.Category, c.Category) << c.Lines;
    // An empty name reads as "Undefined".
    EXPECT_STREQ(core.Name, "Undefined");
  }
  // A core with nothing set writes no lines, only the closing blank that ends every core text.
  EXPECT_EQ(Q7DefCore().Write(), " ");
}

TEST(ActionMap, TextSectionsAndResolving) {
  Q7ActionMap map;
  ASSERT_TRUE(map.CompileText(deftest::TreeActMap));
  ASSERT_EQ(map.Actions.size(), 3u);
  const Q7Action& stand = map.Actions[0];
  const Q7Action& fall = map.Actions[1];
  const Q7Action& chopped = map.Actions[2];
  EXPECT_STREQ(stand.Name, "Stand");
  EXPECT_EQ(stand.Procedure, DFA_WALK);
  EXPECT_EQ(stand.Length, 4);
  EXPECT_EQ(stand.Delay, 3);
  // NextAction=Stand names the action itself, index 0.
  EXPECT_EQ(stand.NextAction, 0);
  EXPECT_EQ(fall.Procedure, DFA_FLIGHT);
  // "hold" maps to NextActionHold; "NONE" in a call field reads as empty.
  EXPECT_EQ(fall.NextAction, NextActionHold);
  EXPECT_STREQ(fall.StartCall, "");
  EXPECT_STREQ(fall.EndCall, "Fallen");
  EXPECT_EQ(fall.Delay, 10000);  // defaults where the text says nothing
  EXPECT_EQ(fall.Directions, 1);
  EXPECT_EQ(chopped.Procedure, DFA_NONE);  // procedure names are upper case
  EXPECT_EQ(chopped.Directions, 2);
  EXPECT_STREQ(chopped.PhaseCall, "");

  // Every procedure name by its number.
  const char* names[] = {"WALK", "FLIGHT", "KNEEL", "SCALE", "HANGLE", "DIG",   "SWIM",   "THROW",  "BRIDGE",
                         "BUILD", "PUSH",  "CHOP",  "LIFT",  "FLOAT",  "ATTACH", "FIGHT", "CONNECT"};
  std::string text;
  for (const char* name : names) text += std::string("[Action]\r\nName=") + name + "\r\nProcedure=" + name + "\r\n";
  // Compiling again replaces the earlier actions, which is why there are 17 and not 20.
  ASSERT_TRUE(map.CompileText(text));
  ASSERT_EQ(map.Actions.size(), 17u);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(map.Actions[static_cast<std::size_t>(i)].Procedure, i) << names[i];
}

TEST(ActionMap, EveryBracketStartsAnAction) {
  Q7ActionMap map;
  // The '[' inside "Wa[lk" ends the value at "Wa" and opens a section of its own. That section
  // becomes an action with defaults: no name and Length 1.
  ASSERT_TRUE(map.CompileText("[Action]\r\nName=Wa[lk\r\nLength=3\r\n[Action]\r\nName=Run\r\nNextAction=Wa\r\n"));
  ASSERT_EQ(map.Actions.size(), 3u);
  EXPECT_STREQ(map.Actions[0].Name, "Wa");
  EXPECT_EQ(map.Actions[1].Length, 1);  // "[lk" opened no known section
  EXPECT_STREQ(map.Actions[1].Name, "");
  EXPECT_STREQ(map.Actions[2].Name, "Run");
  // NextAction=Wa resolves to action 0.
  EXPECT_EQ(map.Actions[2].NextAction, 0);

  // Duplicate names: the last one is found; an unknown name is -1.
  ASSERT_TRUE(map.CompileText("[Action]\r\nName=A\r\nNextAction=A\r\n[Action]\r\nName=A\r\nNextAction=B\r\n"));
  // Both actions are named A. NextAction=A resolves to the later one, index 1, and B is unknown.
  EXPECT_EQ(map.Actions[0].NextAction, 1);
  EXPECT_EQ(map.Actions[1].NextAction, -1);

  // Text without any section fails and leaves the map empty.
  EXPECT_FALSE(map.CompileText("Name=Walk\r\n"));
  EXPECT_TRUE(map.Actions.empty());

  // Only the first 1000 characters of a section count.
  ASSERT_TRUE(map.CompileText("[Action]\r\n" + std::string(1000, ';') + "\r\nName=Late\r\n"));
  EXPECT_STREQ(map.Actions[0].Name, "");
}

TEST(ActionMap, BinaryRecordLayout) {
  // Fields at their documented offsets, little-endian.
  Q7Action action;
  std::strcpy(action.Name, "Name");
  std::strcpy(action.ProcedureName, "DIG");
  action.Procedure = 5;
  action.Directions = 2;
  action.Length = 0x01020304;
  action.Delay = -2;
  std::strcpy(action.NextActionName, "Next");
  action.NextAction = 9;
  std::strcpy(action.InLiquidAction, "Swim");
  action.FacetBase = 11;
  for (int i = 0; i < 6; ++i) action.Facet[i] = 20 + i;
  action.FacetTopFace = 12;
  action.NoOtherAction = 13;
  action.ObjectDisabled = 14;
  action.DigFree = 15;
  action.FacetTargetStretch = 16;
  std::strcpy(action.Sound, "Sound");
  action.EnergyUsage = 17;
  action.Reverse = 18;
  std::strcpy(action.StartCall, "Start");
  std::strcpy(action.EndCall, "End");
  std::strcpy(action.PhaseCall, "Phase");
  std::uint8_t bytes[ActionRecordSize];
  EncodeAction(action, bytes);
  // Reads a little-endian 32-bit value at a byte offset of the encoded record.
  const auto at32 = [&](std::size_t offset) {
    return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
  };
  const auto text = [&](std::size_t offset) { return std::string(reinterpret_cast<const char*>(bytes + offset)); };
  EXPECT_EQ(text(0), "Name");
  EXPECT_EQ(text(31), "DIG");
  EXPECT_EQ(at32(64), 5);
  EXPECT_EQ(at32(68), 2);
  // Length 0x01020304 is stored low byte first: 4 at offset 72 and 1 at 75.
  EXPECT_EQ(bytes[72], 4);
  EXPECT_EQ(bytes[75], 1);
  EXPECT_EQ(at32(76), -2);
  EXPECT_EQ(text(80), "Next");
  EXPECT_EQ(at32(112), 9);
  EXPECT_EQ(text(116), "Swim");
  EXPECT_EQ(at32(148), 11);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(at32(152 + 4 * static_cast<std::size_t>(i)), 20 + i);
  EXPECT_EQ(at32(176), 12);
  EXPECT_EQ(at32(180), 13);
  EXPECT_EQ(at32(184), 14);
  EXPECT_EQ(at32(188), 15);
  EXPECT_EQ(at32(192), 16);
  EXPECT_EQ(text(196), "Sound");
  EXPECT_EQ(at32(228), 17);
  EXPECT_EQ(at32(232), 18);
  EXPECT_EQ(text(236), "Start");
  EXPECT_EQ(text(267), "End");
  EXPECT_EQ(text(298), "Phase");

  // Decoding and encoding again must give the same 332 bytes.
  Q7Action decoded;
  DecodeAction(bytes, decoded);
  std::uint8_t again[ActionRecordSize];
  EncodeAction(decoded, again);
  EXPECT_EQ(std::memcmp(bytes, again, ActionRecordSize), 0);
}

TEST(ScriptControls, MaskBitsFollowTheControlOrder) {
  // The text is searched for each formatted name: longer names hold the shorter ones.
  EXPECT_EQ(ScriptControlMask("ControlLeft ControlSpecial2Double", "~Control%s"),
            1u | 1u << 6 | 1u << 7 | 1u << 23);
  // Bits 0 … 7 are the plain controls, +8 the Single and +16 the Double forms, as Dig 5/21 and
  // Throw 4/12 show. Finding "DigDouble" also finds "Dig".
  EXPECT_EQ(ScriptControlMask("ContainedDigDouble", "~Contained%s"), 1u << 5 | 1u << 21);
  // "Contained…" does not contain any "Control…" name.
  EXPECT_EQ(ScriptControlMask("ContainedDigDouble", "~Control%s"), 0u);
  EXPECT_EQ(ScriptControlMask("", "~Control%s"), 0u);
  EXPECT_EQ(ScriptControlMask("ControlThrowSingle", "~Control%s"), 1u << 4 | 1u << 12);
  // A format without a placeholder names one function for every control.
  EXPECT_EQ(ScriptControlMask("func Activate()", "~Activate"), 0xFFFFFFu);
  // "Activat" does not contain the whole name, so no bit is set.
  EXPECT_EQ(ScriptControlMask("func Activat()", "~Activate"), 0u);
}

}  // namespace
