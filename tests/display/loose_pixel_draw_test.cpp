// loose_pixel_draw_test.cpp -- loose pixels drawn into a view: where they are, in their
// material's shades, and without touching the round's synchronised random tables.
#include <gtest/gtest.h>

#include "common/core/random.h"
#include "engine/game/game.h"
#include "engine/presentation/loose_pixel_draw.h"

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

  Q7Surface8 view;
  view.Width = 40;
  view.Height = 20;
  view.Pixels.assign(800, 0);
  LocalRandom shades(1);
  DrawLoosePixels(Game.PXS, view, 100, 50, shades);
  EXPECT_GE(view.At(5, 2), 0x80 + 6);
  EXPECT_LE(view.At(5, 2), 0x80 + 8);
  int drawn = 0;
  for (const std::uint8_t pixel : view.Pixels) drawn += pixel != 0;
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(Game.Generator.Table3Index, before.Table3Index);
  EXPECT_EQ(Game.Generator.Table100Index, before.Table100Index);
  EXPECT_EQ(Game.Generator.Count, before.Count);
  Game.Default();
}

}  // namespace
