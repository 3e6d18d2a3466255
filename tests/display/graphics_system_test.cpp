// graphics_system_test.cpp -- the viewports of a round drawn onto a back surface: opening and
// closing with the layout following, the free view, what a view without a player shows, the
// colour animation from the presentation's own generator, and the loader screen.
#include "engine/presentation/graphics_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/config/config.h"
#include "common/graphics/bitmap_file.h"
#include "common/group/group.h"
#include "engine/game/game.h"
#include "engine/presentation/display.h"
#include "engine/presentation/graphics_resource.h"
#include "tests/support/temp_folder.h"

namespace {

class GraphicsSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game.Default();
    // A 300 × 100 landscape: sky values in the upper half, earth below.
    Game.Landscape.Width = 300;
    Game.Landscape.Height = 100;
    Game.Landscape.Surface.Width = 300;
    Game.Landscape.Surface.Height = 100;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 300; ++x)
        Game.Landscape.Surface.Pixels.push_back(static_cast<std::uint8_t>(y < 50 ? 1 + x % 60 : 0x80 + 3 * 2));
    ASSERT_TRUE(Display.Init(true, 640, 480));
    Graphics.Init(Display, Resources, true);
    Graphics.PlaySound = [this](std::string_view name) { Sounds.emplace_back(name); };
    Config.Graphics.SplitscreenDividers = 1;
  }
  void TearDown() override {
    Graphics.Clear();
    Game.Default();
  }

  Q7Player& AddPlayer(int number, int control) {
    Q7Player& player = Game.Players.Players.emplace_back();
    player.Number = number;
    player.Control = control;
    player.Local = true;
    return player;
  }

  std::vector<int> Order() const {
    std::vector<int> players;
    for (const auto& viewport : Graphics.Viewports) players.push_back(viewport->Player);
    return players;
  }

  Q7Display Display;
  Q7GraphicsResource Resources;
  Q7GraphicsSystem Graphics;
  std::vector<std::string> Sounds;
};

TEST_F(GraphicsSystemTest, ViewportsOpenAndCloseWithTheLayoutAndASound) {
  AddPlayer(0, 1);
  AddPlayer(1, 0);
  Graphics.CreateViewport(Game, 0);
  EXPECT_EQ(Graphics.Viewports[0]->OutWdt, 300);  // no wider than the landscape
  Graphics.CreateViewport(Game, 1);
  // Keyboard set 0 goes left of set 1.
  EXPECT_EQ(Order(), (std::vector<int>{1, 0}));
  EXPECT_EQ(Graphics.Viewports[0]->OutX, 20);
  EXPECT_EQ(Graphics.Viewports[1]->OutX, 320);
  EXPECT_EQ(Sounds.size(), 2u);
  // A player that does not exist gets the free view.
  EXPECT_EQ(Graphics.CreateViewport(Game, 7).Player, -1);
  Graphics.CloseViewport(Game, 0);
  EXPECT_EQ(Order(), (std::vector<int>{1, -1}));
  Graphics.CloseViewport(Game, 5);  // none of its viewports: no sound
  EXPECT_EQ(Sounds, (std::vector<std::string>(4, "CloseViewport")));
  // After the players are placed the free view goes while other viewports are open.
  Graphics.PlayersPlaced(Game);
  EXPECT_EQ(Order(), (std::vector<int>{1}));
  Graphics.CloseViewport(Game, 1);
  Graphics.PlayersPlaced(Game);
  EXPECT_EQ(Order(), (std::vector<int>{-1}));
}

TEST_F(GraphicsSystemTest, AViewWithoutPlayerShowsTheLandscapeAlone) {
  Q7Viewport& view = Graphics.CreateViewport(Game, -1);
  Graphics.Execute(Game);
  ASSERT_EQ(view.ViewWdt, 300);
  ASSERT_EQ(view.ViewHgt, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x)
      ASSERT_EQ(Display.BackSurface.At(view.DrawX + x, view.DrawY + y), Game.Landscape.Surface.At(x, y))
          << x << "," << y;
}

TEST_F(GraphicsSystemTest, DegenerateViewsDrawNothingAndDoNotFail) {
  Graphics.Execute(Game);  // no viewports
  Q7Viewport& view = Graphics.CreateViewport(Game, -1);
  view.OutWdt = 300;
  view.OutHgt = 1;
  Graphics.DrawViewport(Game, view);
  view.OutWdt = 0;
  Graphics.DrawViewport(Game, view);
  SUCCEED();
}

TEST_F(GraphicsSystemTest, ColourAnimationTurnsTheAnimatedMaterialsColoursAndLeavesTheRoundAlone) {
  for (const char* text : {"[Material]\nName=Vehicle\n", "[Material]\nName=Water\nColorAnimation=1\n"}) {
    Q7MaterialEntry entry;
    entry.Core.Compile(text);
    Game.Materials.Materials.push_back(entry);
  }
  auto& palette = Display.BackSurface.Palette;
  for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
  Game.Generator.InitRandom(5);
  const Q7Random before = Game.Generator;
  Graphics.AnimateColours(Game);
  // Water (material 1): its three colours move one place down, in both copies.
  EXPECT_EQ(palette[0x83], 0x84u);
  EXPECT_EQ(palette[0x84], 0x85u);
  EXPECT_EQ(palette[0x85], 0x83u);
  EXPECT_EQ(palette[0xC3], 0xC4u);
  EXPECT_EQ(palette[0xC5], 0xC3u);
  EXPECT_EQ(palette[0x80], 0x80u);  // Vehicle does not move
  EXPECT_GE(palette[191], 128u);
  EXPECT_LT(palette[191], 256u);
  EXPECT_EQ(Game.Generator.Count, before.Count);
  EXPECT_EQ(Game.Generator.Table3Index, before.Table3Index);
  EXPECT_EQ(Game.Generator.Table100Index, before.Table100Index);
}

TEST_F(GraphicsSystemTest, LoaderScreenIsOneOfTheLoaderPicturesOrNone) {
  TempFolder folder;
  const std::string path = (folder.Path() / "Graphics.q7g").string();
  {
    Q7Group group;
    ASSERT_TRUE(group.Open(path, true));
    ASSERT_TRUE(group.Close());
  }
  Q7Group empty;
  ASSERT_TRUE(empty.Open(path));
  EXPECT_FALSE(Graphics.ShowLoaderScreen(empty));
  empty.Close();

  {
    Q7Group group;
    ASSERT_TRUE(group.Open(path));
    for (int number : {1, 2}) {
      Q7Surface8 picture;
      picture.Width = picture.Height = 4;
      picture.Pixels.assign(16, static_cast<std::uint8_t>(number * 10));
      picture.Palette[static_cast<std::size_t>(number * 10)] = 0x123456;
      ASSERT_TRUE(group.AddMemory("Loader" + std::to_string(number) + ".bmp", EncodeBitmap8(picture), false));
    }
    ASSERT_TRUE(group.Close());
  }
  Q7Group group;
  ASSERT_TRUE(group.Open(path));
  ASSERT_TRUE(Graphics.ShowLoaderScreen(group));
  const std::uint8_t shown = Display.BackSurface.At(320, 240);
  EXPECT_TRUE(shown == 10 || shown == 20) << int{shown};
  EXPECT_EQ(Display.BackSurface.At(0, 0), shown);
  EXPECT_EQ(Display.BackSurface.At(639, 479), shown);
  EXPECT_EQ(Display.BackSurface.Palette[shown], 0x123456u);
}

}  // namespace
