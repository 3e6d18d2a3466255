// loose_pixel_draw_test.cpp -- loose pixels drawn into a view: where they are, in their
// material's shades, and without touching the round's synchronised random tables.
#include "engine/presentation/loose_pixel_draw.h"

#include <gtest/gtest.h>

#include "common/core/random.h"
#include "engine/game/game.h"
#include "engine/presentation/viewport.h"

namespace {

TEST(LoosePixelDraw, InTheViewInTheirShadesWithoutTheRoundsTables) {
  Game.Default();
  for (const char* name : {"Vehicle", "Tunnel", "Sand"}) {
    Q7MaterialEntry entry;
    entry.Core.Compile(std::string("[Material]\nName=") + name + "\n");
    Game.Materials.Materials.push_back(entry);
  }
  Game.Materials.ResolveNames();
  ASSERT_TRUE(Game.PXS.Create(2, 105.7, 52.2, 0, 0));
  ASSERT_TRUE(Game.PXS.Create(2, 99.9, 52.0, 0, 0));  // left of the view
  ASSERT_TRUE(Game.PXS.Create(2, 140.0, 60.0, 0, 0));  // right of it
  Game.Generator.InitRandom(3);
  const Q7Random before = Game.Generator;

  // A 40 × 20 view of (100, 50) drawn at (3, 4) of a larger surface.
  Q7Surface8 screen;
  screen.Width = 60;
  screen.Height = 30;
  screen.Pixels.assign(1800, 0);
  Q7Viewport view;
  view.ViewX = 100, view.ViewY = 50, view.ViewWdt = 40, view.ViewHgt = 20, view.DrawX = 3, view.DrawY = 4;
  LocalRandom shades(1);
  DrawLoosePixels(Game.PXS, screen, view, shades);
  EXPECT_GE(screen.At(8, 6), 0x80 + 6);
  EXPECT_LE(screen.At(8, 6), 0x80 + 8);
  int drawn = 0;
  for (const std::uint8_t pixel : screen.Pixels) drawn += pixel != 0;
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(Game.Generator.Table3Index, before.Table3Index);
  EXPECT_EQ(Game.Generator.Table100Index, before.Table100Index);
  EXPECT_EQ(Game.Generator.Count, before.Count);
  Game.Default();
}

}  // namespace
