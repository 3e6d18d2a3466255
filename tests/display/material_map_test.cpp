// material_map_test.cpp -- the material table: the shipped materials, the order "MatMap.txt" fixes,
// the size check, resolved names and pixel codes; and the texture map's entries and patterns.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/graphics/bitmap_file.h"
#include "common/group/group.h"
#include "engine/landscape/material_map.h"
#include "engine/landscape/texture_map.h"
#include "tests/support/temp_folder.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A group file with the entries in this order.
void MakeGroup(const std::string& path, const Entries& entries) {
  // Creates a new group at path (Open with true), adds the entries from memory in the listed
  // order, and writes it by closing. A failing ASSERT returns only from this helper; the calling
  // test records the failure and runs on.
  Q7Group group;
  ASSERT_TRUE(group.Open(path, true)) << group.GetError();
  for (const auto& [name, contents] : entries)
    ASSERT_TRUE(group.AddMemory(name, std::vector<std::uint8_t>(contents.begin(), contents.end()), false)) << name;
  ASSERT_TRUE(group.Close()) << group.GetError();
}

// The text has CRLF line ends and a fixed Density. `more` is appended as it is, so it must carry
// its own line ends.
std::string Material(const std::string& name, const std::string& more = {}) {
  return "[Material]\r\nName=" + name + "\r\nDensity=50\r\n" + more;
}

// Material names in table order, for comparing whole orders at once.
std::vector<std::string> Names(const Q7MaterialMap& map) {
  std::vector<std::string> names;
  for (const Q7MaterialEntry& entry : map.Materials) names.emplace_back(entry.Core.Name);
  return names;
}

// Every LoadGroup writes a new numbered group into the same temp folder, so earlier groups stay on
// disk. A later test reopens "Material1.q7g" by that name.
class MaterialMapTest : public ::testing::Test {
 protected:
  // Loads the materials of a group made of these files.
  void LoadGroup(const Entries& files) {
    // Groups is incremented first, so the files are numbered from 1.
    const std::string path = Temp / ("Material" + std::to_string(++Groups) + ".q7g");
    MakeGroup(path, files);
    Q7Group group;
    ASSERT_TRUE(group.Open(path)) << group.GetError();
    // Loaded keeps the count that LoadMaterials returns.
    Loaded = Map.LoadMaterials(group);
  }
  TempFolder Temp;
  Q7MaterialMap Map;
  int Loaded = 0;
  int Groups = 0;
};

TEST_F(MaterialMapTest, ShippedMaterials) {
  Q7Group group;
  ASSERT_TRUE(group.Open(std::string(VEXIL_GAME_DIR) + "/Material.q7g")) << group.GetError();
  std::vector<std::string> stored;
  // Collects the live entries ending in ".q7m", suffix stripped, in group order. The size test
  // excludes a bare ".q7m".
  for (const Q7GroupEntry& entry : group.Entries())
    if (entry.Status != EntryStatus::Deleted && entry.FileName.size() > 4 &&
        entry.FileName.substr(entry.FileName.size() - 4) == ".q7m")
      stored.push_back(entry.FileName.substr(0, entry.FileName.size() - 4));
  ASSERT_EQ(Map.LoadMaterials(group), 20);
  // Every shipped material is named like its file, and the table keeps the stored order.
  EXPECT_EQ(Names(Map), stored);
  Map.ResolveNames();
  ASSERT_TRUE(Map.Check());

  // Get ignores case but needs the whole name: "EARTH" finds Earth, while the prefix "Eart" and
  // the empty string give -1.
  const int earth = Map.Get("earth");
  ASSERT_GE(earth, 0);
  EXPECT_STREQ(Map.Materials[static_cast<std::size_t>(earth)].Core.Name, "Earth");
  EXPECT_EQ(Map.Get("EARTH"), earth);
  EXPECT_EQ(Map.Get("Eart"), -1);
  EXPECT_EQ(Map.Get(""), -1);
  // The Known indices are filled in by ResolveNames above.
  EXPECT_EQ(Map.Known.Earth, earth);
  EXPECT_STREQ(Map.Materials[static_cast<std::size_t>(Map.Known.Vehicle)].Core.Name, "Vehicle");
  EXPECT_STREQ(Map.Materials[static_cast<std::size_t>(Map.Known.Tunnel)].Core.Name, "Tunnel");
  EXPECT_STREQ(Map.Materials[static_cast<std::size_t>(Map.Known.Water)].Core.Name, "Water");
  // Cross-references written as names resolve to table indices. -1 stands for no target.
  EXPECT_EQ(Map.Materials[static_cast<std::size_t>(Map.Get("Brick"))].BlastShiftToIndex, Map.Get("Gravel"));
  EXPECT_EQ(Map.Materials[static_cast<std::size_t>(Map.Get("Lava"))].InMatConvertIndex, Map.Get("Water"));
  EXPECT_EQ(Map.Materials[static_cast<std::size_t>(Map.Get("Lava"))].InMatConvertToIndex, Map.Get("Rock"));
  EXPECT_EQ(Map.Materials[static_cast<std::size_t>(earth)].BlastShiftToIndex, -1);

  // Earth's colours (Earth.q7m) in both the plain and the tunnel entries.
  std::array<std::uint32_t, 256> palette{};
  // Each material's three shades go to 0x80 + 3m + s and again to 0xC0 + 3m + s. For material m =
  // 2 these are 0x86 to 0x88 and 0xC6 to 0xC8. Entries of the zero-initialised palette that belong
  // to no material stay 0.
  Map.ApplyColours(palette);
  const std::uint32_t colours[3] = {0xAA723E, 0x8E5C32, 0x704727};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(palette[static_cast<std::size_t>(0x80 + 3 * earth + s)], colours[s]) << s;
    EXPECT_EQ(palette[static_cast<std::size_t>(0xC0 + 3 * earth + s)], colours[s]) << s;
  }

  // Pixel codes: 0x80 + 3m + s, with or without the tunnel bit; beyond 20 materials nothing.
  const struct {
    int Pixel, Material;
  } pixels[] = {{0x00, -1}, {0x3F, -1}, {0x7F, -1}, {0x80, 0}, {0x82, 0},  {0x83, 1},  {0x80 + 3 * 7 + 1, 7},
                {0xBB, 19}, {0xBC, -1}, {0xBE, -1}, {0xBF, -1}, {0xC0, 0}, {0xC5, 1}, {0xC0 + 3 * 5 + 2, 5},
                {0xFB, 19}, {0xFC, -1}, {0xFF, -1}, {0x40, -1}, {0x43, -1}};
  for (const auto& p : pixels)
    EXPECT_EQ(Map.PixelMaterial(static_cast<std::uint8_t>(p.Pixel)), p.Material) << std::hex << p.Pixel;
}

TEST_F(MaterialMapTest, EnumerationFixesTheOrder) {
  const Entries files = {{"Vehicle.q7m", Material("Vehicle")},
                         {"Tunnel.q7m", Material("Tunnel")},
                         {"Earth.q7m", Material("Earth")},
                         {"Sand.q7m", Material("Sand")},
                         {"Water.q7m", Material("Water")}};
  // Listed names are swapped into place one after another. Partial case: Water to slot 0 swaps
  // with Vehicle, giving W,T,E,S,V; then Earth to slot 1 swaps with Tunnel, giving W,E,T,S,V. In
  // the header case, Sand to slot 0 gives S,T,E,V,W. "[Other]" stops the list, since '[' is not a
  // name character, so Water is never moved.
  const struct {
    const char* Name;
    const char* MatMap;  // nullptr: the scenario has none
    bool Ok;
    std::vector<std::string> Order;
  } cases[] = {
      {"no MatMap.txt keeps the group order", nullptr, true, {"Vehicle", "Tunnel", "Earth", "Sand", "Water"}},
      {"a complete list is taken exactly",
       "[Enumeration]\r\nWater\r\nSand\r\nEarth\r\nTunnel\r\nVehicle\r\n ",
       true,
       {"Water", "Sand", "Earth", "Tunnel", "Vehicle"}},
      {"a partial list comes first, the rest where the swaps left them",
       "[Enumeration]\nWater\nEarth\n",
       true,
       {"Water", "Earth", "Tunnel", "Sand", "Vehicle"}},
      {"text before the header and a stop at a non-name character",
       "; saved\r\n[Enumeration]\r\nSand\r\n[Other]\r\nWater\r\n",
       true,
       {"Sand", "Tunnel", "Earth", "Vehicle", "Water"}},
      {"a name differing in case fails", "[Enumeration]\r\nVehicle\r\nwater\r\n", false, {}},
      {"a name not loaded fails", "[Enumeration]\r\nGold\r\n", false, {}},
      {"a name listed twice fails", "[Enumeration]\r\nSand\r\nSand\r\n", false, {}},
      {"no header fails", "Water\r\nSand\r\n", false, {}},
  };
  // The five materials are reloaded for every case because LoadEnumeration reorders Map in place.
  // Each case also gets its own scenario group. For failing cases only the return value is
  // checked, not the order.
  int scenario = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LoadGroup(files);
    ASSERT_EQ(Loaded, 5);
    const std::string path = Temp / ("Scenario" + std::to_string(++scenario) + ".q7s");
    Entries scenarioFiles = {{"Scenario.txt", "[Head]\r\n"}};
    if (c.MatMap) scenarioFiles.emplace_back("MatMap.txt", c.MatMap);
    MakeGroup(path, scenarioFiles);
    Q7Group group;
    ASSERT_TRUE(group.Open(path)) << group.GetError();
    EXPECT_EQ(Map.LoadEnumeration(group), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(Names(Map), c.Order);
    }
  }
}

TEST_F(MaterialMapTest, SavedEnumerationRestoresTheOrderAndNamesResolveAfterIt) {
  const Entries files = {{"Vehicle.q7m", Material("Vehicle")},
                         {"Tunnel.q7m", Material("Tunnel")},
                         {"Earth.q7m", Material("Earth", "BlastShiftTo=Nothing\r\n")},
                         {"Sand.q7m", Material("Sand", "BlastShiftTo=earth\r\nInMatConvert=Water\r\n")},
                         {"Water.q7m", Material("Water")}};
  LoadGroup(files);
  // The list ends in CRLF plus a blank, and EnumerationText must give back this exact text.
  const std::string text = "[Enumeration]\r\nWater\r\nSand\r\nVehicle\r\nEarth\r\nTunnel\r\n ";
  MakeGroup(Temp / "First.q7s", {{"MatMap.txt", text}});
  {
    Q7Group group;
    ASSERT_TRUE(group.Open(Temp / "First.q7s"));
    ASSERT_TRUE(Map.LoadEnumeration(group));
  }
  EXPECT_EQ(Map.EnumerationText(), text);
  // Names are resolved after reordering, so indices follow the final order Water 0, Sand 1,
  // Vehicle 2, Earth 3, Tunnel 4. Sand's lower-case "earth" therefore gives 3. Its
  // InMatConvert=Water gives 0, and with no InMatConvertTo that index stays -1. Snow was never
  // loaded.
  Map.ResolveNames();
  ASSERT_TRUE(Map.Check());
  EXPECT_EQ(Map.Known.Vehicle, 2);
  EXPECT_EQ(Map.Known.Tunnel, 4);
  EXPECT_EQ(Map.Known.Snow, -1);
  EXPECT_EQ(Map.Materials[3].BlastShiftToIndex, -1);  // Earth: "Nothing" is no material
  EXPECT_EQ(Map.Materials[1].BlastShiftToIndex, 3);   // Sand to earth, by the final order
  EXPECT_EQ(Map.Materials[1].InMatConvertIndex, 0);
  EXPECT_EQ(Map.Materials[1].InMatConvertToIndex, -1);

  // What the table writes back puts a fresh table into the same order.
  MakeGroup(Temp / "Second.q7s", {{"MatMap.txt", Map.EnumerationText()}});
  Q7MaterialMap fresh;
  Q7Group materials;
  // This is the group the fixture wrote in its first LoadGroup call above.
  ASSERT_TRUE(materials.Open(Temp / "Material1.q7g"));
  ASSERT_EQ(fresh.LoadMaterials(materials), 5);
  Q7Group scenario;
  ASSERT_TRUE(scenario.Open(Temp / "Second.q7s"));
  ASSERT_TRUE(fresh.LoadEnumeration(scenario));
  EXPECT_EQ(Names(fresh), Names(Map));
}

TEST_F(MaterialMapTest, CheckLimitsTheTableAndNeedsVehicleAndTunnel) {
  // Vehicle, then Tunnel when asked for, then `extra` materials named M0, M1 and so on.
  const auto files = [](int extra, bool tunnel) {
    Entries entries = {{"Vehicle.q7m", Material("Vehicle")}};
    if (tunnel) entries.emplace_back("Tunnel.q7m", Material("Tunnel"));
    for (int i = 0; i < extra; ++i)
      entries.emplace_back("M" + std::to_string(i) + ".q7m", Material("M" + std::to_string(i)));
    return entries;
  };
  // 21 materials pass and 22 fail, so Check allows at most 21. It also fails when Tunnel is
  // absent.
  const struct {
    const char* Name;
    Entries Files;
    int Count;
    bool Ok;
  } cases[] = {
      {"21 materials", files(19, true), 21, true},
      {"22 materials", files(20, true), 22, false},
      {"no Tunnel", files(3, false), 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LoadGroup(c.Files);
    EXPECT_EQ(Loaded, c.Count);
    EXPECT_EQ(Map.Check(), c.Ok);
  }
}

// Lines are index=name. The comment line, the line without '=', the blank line and "2=A=B" with a
// second '=' are not counted. Both lines for index 3 are counted, which makes 9. An index of 300
// is clamped to 127 and -5 to 0. The last line is read without a line end.
TEST(TextureMap, EntriesFromTexMapText) {
  Q7TextureMap map;
  const std::string text =
      "# comment=1\r\n"
      "1=Earth-Smooth\r\n"
      "300=Big-Index\n"
      "-5=Negative\n"
      "2=A=B\n"
      "no equals sign\n"
      "3=Sand-Old\n"
      "3=Sand-New\n"
      "4=Same\n"
      "5=same\n"
      "6=Rock-With-A-Name-Much-Longer-Than-Thirty-One\n"
      "\n"
      "7=Water";
  EXPECT_EQ(map.ReadEntries(text), 9);
  const struct {
    int Index;
    const char* Name;
  } names[] = {{1, "Earth-Smooth"},
               {127, "Big-Index"},
               {0, "Negative"},
               {2, ""},
               {3, "Sand-New"},
               {6, "Rock-With-A-Name-Much-Longer-Th"},
               {7, "Water"},
               {8, ""}};
  // An index with no entry names the empty string. Names are cut to 31 characters.
  for (const auto& n : names) EXPECT_EQ(map.GetEntryName(n.Index), n.Name) << n.Index;
  EXPECT_EQ(map.GetIndex("earth-smooth"), 1);
  // "Same" at 4 and "same" at 5 match regardless of case, and the later line wins.
  EXPECT_EQ(map.GetIndex("SAME"), 5);  // the later line wins
  EXPECT_EQ(map.GetIndex("A=B"), 0);
  // An unknown name gives 0 when adding is not requested.
  EXPECT_EQ(map.GetIndex("Gold-Rough"), 0);
  // Adding takes the lowest index not in use (index 0 of "Negative" does not count).
  EXPECT_EQ(map.GetIndex("Gold-Rough", true), 2);
  EXPECT_EQ(map.GetIndex("Gold-Veins", true), 8);
  EXPECT_EQ(map.GetIndex("gold-rough", true), 2);
}

// With 1 to 127 all taken, adding returns 0, the same as not found.
TEST(TextureMap, AllIndicesUsedAddsNothing) {
  Q7TextureMap map;
  std::string text;
  for (int i = 1; i < 128; ++i) text += std::to_string(i) + "=T" + std::to_string(i) + "\n";
  EXPECT_EQ(map.ReadEntries(text), 127);
  EXPECT_EQ(map.GetIndex("Extra", true), 0);
}

// Each pixel becomes its value mod 3. So 0 to 11 cycle 0,1,2, 128, 200 and 254 give 2, 255 gives
// 0, and 5 gives 2. "TexMap.txt" is not counted as a texture. "Rough.x.bmp" is named up to its
// first '.', and lookups ignore case.
TEST(TextureMap, TexturesAreReducedToShadeOffsets) {
  TempFolder temp;
  Q7Surface8 picture;
  picture.Width = 8;
  picture.Height = 2;
  picture.Pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 128, 200, 254, 255};
  std::vector<std::uint8_t> smooth = EncodeBitmap8(picture);
  picture.Pixels.assign(16, 5);
  std::vector<std::uint8_t> rough = EncodeBitmap8(picture);
  MakeGroup(temp / "Material.q7g", {{"Smooth.bmp", std::string(smooth.begin(), smooth.end())},
                                     {"TexMap.txt", "1=Earth-Smooth\n"},
                                     {"Rough.x.bmp", std::string(rough.begin(), rough.end())}});
  Q7Group group;
  ASSERT_TRUE(group.Open(temp / "Material.q7g"));
  Q7TextureMap map;
  EXPECT_EQ(map.LoadEntries(group), 1);
  EXPECT_EQ(map.LoadTextures(group), 2);
  const Q7Surface8* texture = map.GetTexture("smooth");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width, 8);
  EXPECT_EQ(texture->Height, 2);
  const std::vector<std::uint8_t> reduced = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 2, 2, 0};
  EXPECT_EQ(texture->Pixels, reduced);
  const Q7Surface8* cut = map.GetTexture("Rough");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->Pixels, std::vector<std::uint8_t>(16, 2));
}

// The textures of one group share a budget of pixels: a small, well-compressed group cannot make
// the round hold gigabytes. Each is refused from its header, before its pixels are read.
TEST(TextureMap, TexturesShareABudgetOfPixels) {
  TempFolder temp;
  Q7Surface8 picture;
  picture.Width = 4096;
  picture.Height = 2048;  // half the budget
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, 1);
  const std::vector<std::uint8_t> half = EncodeBitmap8(picture);
  picture.Width = picture.Height = 4100;  // wider than any texture
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, 1);
  const std::vector<std::uint8_t> wide = EncodeBitmap8(picture);
  MakeGroup(temp / "Material.q7g", {{"A.bmp", std::string(half.begin(), half.end())},
                                     {"B.bmp", std::string(half.begin(), half.end())},
                                     {"C.bmp", std::string(half.begin(), half.end())},
                                     {"D.bmp", std::string(wide.begin(), wide.end())}});
  Q7Group group;
  ASSERT_TRUE(group.Open(temp / "Material.q7g"));
  Q7TextureMap map;
  EXPECT_EQ(map.LoadTextures(group), 2);
  EXPECT_NE(map.GetTexture("A"), nullptr);
  EXPECT_NE(map.GetTexture("B"), nullptr);
  EXPECT_EQ(map.GetTexture("C"), nullptr);
  EXPECT_EQ(map.GetTexture("D"), nullptr);
}

// Textures are named by their entry name up to the first '.': of two that end up with the same name
// the later entry of the group wins, as later lines of "TexMap.txt" do.
TEST(TextureMap, LaterTextureOfTheSameNameWins) {
  TempFolder temp;
  Q7Surface8 picture;
  picture.Width = 2;
  picture.Height = 1;
  Entries files;
  for (const std::uint8_t shade : std::vector<std::uint8_t>{0, 1, 2, 1}) {
    picture.Pixels.assign(2, shade);
    const std::vector<std::uint8_t> bitmap = EncodeBitmap8(picture);
    files.emplace_back("Rough." + std::to_string(files.size()) + ".bmp", std::string(bitmap.begin(), bitmap.end()));
  }
  files.back().first = "Other.bmp";
  MakeGroup(temp / "Material.q7g", files);
  Q7Group group;
  ASSERT_TRUE(group.Open(temp / "Material.q7g"));
  Q7TextureMap map;
  EXPECT_EQ(map.LoadTextures(group), 4);
  const Q7Surface8* rough = map.GetTexture("ROUGH");
  ASSERT_NE(rough, nullptr);
  EXPECT_EQ(rough->Pixels, std::vector<std::uint8_t>(2, 2));
  ASSERT_NE(map.GetTexture("other"), nullptr);
  EXPECT_EQ(map.GetTexture("other")->Pixels, std::vector<std::uint8_t>(2, 1));
}

}  // namespace
