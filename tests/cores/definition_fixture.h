// definition_fixture.h -- definition groups built in the test's own folder: "DefCore.txt",
// "Names.txt", a description, an action map, a script and an 8-bit "Graphics.bmp" written byte by
// byte, as a folder or packed into a group file.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/group/group_items.h"
#include "tests/cores/core_test_support.h"
#include "tests/support/bitmap_bytes.h"
#include "tests/support/temp_folder.h"

namespace deftest {

namespace fs = std::filesystem;

inline constexpr int PictureWidth = 16;
inline constexpr int PictureHeight = 12;

// The pixel at (x, y) of the standard picture: every index 0 … 63 appears, so the owner colours
// 32 … 39 and their neighbours are all there.
inline std::uint8_t PicturePixel(int x, int y) { return static_cast<std::uint8_t>((x + PictureWidth * y) % 64); }

// Palette entry i of the standard picture (0xRRGGBB); entry 0 is not magenta.
inline std::uint32_t PictureColor(int i) {
  return static_cast<std::uint32_t>(i) << 16 | static_cast<std::uint32_t>(255 - i) << 8 |
         static_cast<std::uint32_t>(i * 3 % 256);
}

inline std::string Bitmap8(int width, int height, const std::vector<std::uint8_t>& pixels) {
  return HandBitmap8(width, height, pixels, PictureColor);
}

inline std::string StandardPicture() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < PictureHeight; ++y)
    for (int x = 0; x < PictureWidth; ++x) pixels.push_back(PicturePixel(x, y));
  return Bitmap8(PictureWidth, PictureHeight, pixels);
}

// A core text for a definition: its ID and name, then any further lines of the DefCore section.
inline std::string DefCoreText(std::string_view id, std::string_view name, std::string_view moreLines = {}) {
  std::string text = "[DefCore]\r\nid=" + std::string(id) + "\r\n";
  if (!name.empty()) text += "Name=" + std::string(name) + "\r\n";
  return text + std::string(moreLines);
}

inline const char* const TreeActMap =
    "[Action]\r\nName=Stand\r\nProcedure=WALK\r\nLength=4\r\nDelay=3\r\nNextAction=Stand\r\n\r\n"
    "[Action]\r\nName=Fall\r\nProcedure=FLIGHT\r\nNextAction=hold\r\nStartCall=NONE\r\nEndCall=Fallen\r\n\r\n"
    "[Action]\r\nName=Chopped\r\nProcedure=dig\r\nDirections=2\r\nNextAction=Stand\r\nPhaseCall=none\r\n";

// The files of a definition group; empty texts are left out.
struct DefinitionFiles {
  std::string DefCore = DefCoreText("TREE", "Tree",
                                    "Version=4,5,0\r\nCategory=2\r\nWidth=8\r\nHeight=6\r\nValue=10\r\n"
                                    "ColorByOwner=1\r\nPicture=2,3,8,6\r\n");
  std::string Names = "US:Tree\r\nDE:Baum\r\n";
  std::string Description = "Ein\tBaum\r\nmit Bl\xE4ttern\n";  // "DescDE.txt"
  std::string ActMap = TreeActMap;                           // "ActMap.txt"
  std::string Script = "func ControlLeft() { return 1; }\r\nfunc ContainedDigDouble() { return 1; }\r\n";
  std::string Graphics = StandardPicture();
  std::map<std::string, std::string> Extra;  // further entries by name
};

inline void MakeDefinitionFolder(const fs::path& folder, const DefinitionFiles& files) {
  fs::create_directories(folder);
  const std::pair<const char*, const std::string*> named[] = {
      {"DefCore.txt", &files.DefCore}, {"Names.txt", &files.Names}, {"DescDE.txt", &files.Description},
      {"ActMap.txt", &files.ActMap},   {"Script.c", &files.Script}, {"Graphics.bmp", &files.Graphics},
  };
  for (const auto& [name, bytes] : named)
    if (!bytes->empty()) coretest::WriteFile(folder / name, *bytes);
  for (const auto& [name, bytes] : files.Extra) coretest::WriteFile(folder / name, bytes);
}

// A definition group as a folder, or packed into a group file of the same name.
inline void MakeDefinition(const fs::path& path, const DefinitionFiles& files, bool packed) {
  MakeDefinitionFolder(path, files);
  if (packed) {
    ASSERT_TRUE(PackDirectory(path.string())) << path;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
  }
}

}  // namespace deftest
