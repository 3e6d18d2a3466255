// graphics_resource_test.cpp -- the interface pictures from the shipped "Graphics.q7g": frames,
// the palette, and a group that lacks a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/group/group.h"
#include "engine/presentation/graphics_resource.h"
#include "tests/support/temp_folder.h"

namespace {

// Path to the shipped group, built from the build-time VEXIL_GAME_DIR. Both tests need the game
// data present in that folder.
const std::string Shipped = std::string(VEXIL_GAME_DIR) + "/Graphics.q7g";

// Frame sizes are checked against the picture surfaces, not fixed pixel counts, wherever a frame
// follows the picture height.
TEST(GraphicsResource, LoadsTheShippedGroup) {
  Q7Group group;
  ASSERT_TRUE(group.Open(Shipped)) << group.GetError();
  Q7GraphicsResource graphics;
  std::string error;
  ASSERT_TRUE(graphics.Load(group, error)) << error;

  EXPECT_EQ(graphics.Flag.FrameWidth, 30);
  EXPECT_EQ(graphics.Flag.FrameHeight, graphics.Flag.Surface.Height);
  ASSERT_GE(graphics.Flag.FrameCount(), 9);
  // FlagStill points into Flag's own surface. It is the frame at index 8, so its left edge is 8 ×
  // 30 = 240.
  EXPECT_EQ(graphics.FlagStill.Surface, &graphics.Flag.Surface);
  EXPECT_EQ(graphics.FlagStill.X, 8 * 30);
  EXPECT_EQ(graphics.FlagStill.Y, 0);
  EXPECT_EQ(graphics.FlagStill.Width, 30);
  EXPECT_EQ(graphics.FlagStill.Height, graphics.Flag.Surface.Height);

  // Square frames are as wide as the picture is high; the others have fixed sizes.
  const struct {
    const char* Name;
    const GraphicsPicture& Picture;
    int Width, Height;
  } frames[] = {{"Fire", graphics.Fire, graphics.Fire.Surface.Height, graphics.Fire.Surface.Height},
                {"Player", graphics.Player, graphics.Player.Surface.Height, graphics.Player.Surface.Height},
                {"Rank", graphics.Rank, graphics.Rank.Surface.Height, graphics.Rank.Surface.Height},
                {"Crew", graphics.Crew, 24, graphics.Crew.Surface.Height},
                {"Entry", graphics.Entry, 17, 25},
                {"Captain", graphics.Captain, graphics.Captain.Surface.Width, graphics.Captain.Surface.Height}};
  // Each failure is tagged with the picture's name, so a wrong size in the table points at one
  // entry.
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Name);
    EXPECT_GT(f.Picture.Surface.Width, 0);
    EXPECT_EQ(f.Picture.FrameWidth, f.Width);
    EXPECT_EQ(f.Picture.FrameHeight, f.Height);
  }
  // The facet lists must hold exactly 12 and 5 entries after loading.
  EXPECT_EQ(graphics.ResourceFacets.size(), 12u);
  EXPECT_EQ(graphics.ControlFacets.size(), 5u);

  // Six-bit components times four, and entry 191 pure blue.
  std::vector<std::uint8_t> file;
  // Reads the raw palette file to rebuild each expected colour. Entry i takes bytes 3i, 3i+1 and
  // 3i+2, each times four and masked to a byte, packed as first << 16 | second << 8 | third. For
  // example, a component of 63 gives 252, and 64 wraps to 0. Entry 191 is checked on its own as
  // pure blue and is left out of the scaled loop.
  ASSERT_TRUE(group.LoadEntry("Q7.pal", file));
  ASSERT_GE(file.size(), 768u);
  EXPECT_EQ(graphics.Palette[191], 0x0000FFu);
  for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{127}, std::size_t{255}}) {
    const auto scaled = [&](std::size_t k) { return (static_cast<std::uint32_t>(file[3 * i + k]) * 4u) & 0xFFu; };
    EXPECT_EQ(graphics.Palette[i], scaled(0) << 16 | scaled(1) << 8 | scaled(2)) << "entry " << i;
  }
}

// Builds a copy of the shipped group with every live entry except "Rank.bmp". Loading must then
// fail with an error that names the missing entry.
TEST(GraphicsResource, AMissingPictureIsNamed) {
  TempFolder temp;
  const std::string copy = temp / "Graphics.q7g";
  {
    Q7Group shipped;
    ASSERT_TRUE(shipped.Open(Shipped)) << shipped.GetError();
    std::vector<std::string> names;
    // Deleted entries are skipped, so only live entries are copied.
    for (const Q7GroupEntry& entry : shipped.Entries())
      if (entry.Status != EntryStatus::Deleted) names.push_back(entry.FileName);
    // Without Rank.bmp in the shipped group, the failure below would prove nothing.
    ASSERT_NE(std::find(names.begin(), names.end(), "Rank.bmp"), names.end());
    Q7Group target;
    // Opening with true creates a new group at that path, as the other tests do before adding
    // entries.
    ASSERT_TRUE(target.Open(copy, true)) << target.GetError();
    for (const std::string& name : names) {
      if (name == "Rank.bmp") continue;
      std::vector<std::uint8_t> contents;
      ASSERT_TRUE(shipped.LoadEntry(name, contents)) << name;
      ASSERT_TRUE(target.AddMemory(name, std::move(contents), false)) << name;
    }
    ASSERT_TRUE(target.Close()) << target.GetError();
  }
  Q7Group group;
  ASSERT_TRUE(group.Open(copy)) << group.GetError();
  Q7GraphicsResource graphics;
  std::string error;
  EXPECT_FALSE(graphics.Load(group, error));
  EXPECT_NE(error.find("Rank.bmp"), std::string::npos) << error;
}

}  // namespace
