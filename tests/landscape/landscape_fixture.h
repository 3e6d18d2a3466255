// landscape_fixture.h -- a small world for the landscape tests: a material table written as
// material files would be, a landscape of sky of a given size, and definitions by ID only.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "common/core/random.h"
#include "common/definition/definition.h"
#include "engine/game/game.h"

namespace landtest {

// The table in this order, so the indices are fixed.
enum Mat { Vehicle, Tunnel, Earth, Sand, Water, Rock, Gravel, Coal, Gold, Lava, Acid, Snow, Ice };

inline const char* const MaterialTexts[] = {
    "Name=Vehicle\nDensity=100\n",
    "Name=Tunnel\nDensity=0\nDigFree=1\n",
    "Name=Earth\nDensity=50\nDigFree=1\nSoil=1\nShape=1\n",
    "Name=Sand\nDensity=50\nDigFree=1\nInstable=1\nMaxSlide=1\nShape=2\nCorrode=100\nMaxAirSpeed=100\n",
    "Name=Water\nDensity=25\nDigFree=1\nInstable=1\nMaxSlide=30\nShape=0\nExtinguisher=1\nMaxAirSpeed=100\n"
    "BelowTempConvert=-10\nBelowTempConvertTo=Ice\nTempConvStrength=2\n",
    "Name=Rock\nDensity=60\nBlastShiftTo=Gravel\nShape=3\n",
    "Name=Gravel\nDensity=55\nDigFree=1\nBlastFree=1\nDig2Object=ROCK\nDig2ObjectRatio=100\nBlast2PXSRatio=10\n",
    "Name=Coal\nDensity=50\nDigFree=1\nInflammable=1\n",
    "Name=Gold\nDensity=50\nDigFree=1\nDig2Object=GOLD\nDig2ObjectRatio=1\nDig2ObjectRequest=1\n",
    "Name=Lava\nDensity=40\nInstable=1\nMaxSlide=30\nIncindiary=1\nMaxAirSpeed=100\n",
    "Name=Acid\nDensity=25\nInstable=1\nMaxSlide=30\nCorrosive=100\nMaxAirSpeed=100\n",
    "Name=Snow\nDensity=50\nDigFree=1\nInstable=1\nMaxSlide=1\nMaxAirSpeed=8\nWindDrift=60\n"
    "AboveTempConvert=5\nAboveTempConvertTo=Water\nTempConvStrength=1\n",
    "Name=Ice\nDensity=50\nDigFree=1\nMaxAirSpeed=0\nWindDrift=20\n",
};

inline void LoadTestMaterials() {
  Game.Materials.Clear();
  for (const char* text : MaterialTexts) {
    Q7MaterialEntry entry;
    entry.Core.Compile(std::string("[Material]\n") + text);
    Game.Materials.Materials.push_back(entry);
  }
  Game.Materials.ResolveNames();
  ASSERT_TRUE(Game.Materials.Check());
}

inline void AddDefinition(const char* id, int placement = 0, int width = 8, int height = 10, int growth = 0) {
  auto definition = std::make_unique<Q7Def>();
  definition->Core.id = IdFromText(id);
  definition->Core.Placement = placement;
  definition->Core.Width = width;
  definition->Core.Height = height;
  definition->Core.Growth = growth;
  Game.Definitions.Add(std::move(definition), Overload::Allow);
}

// A material pixel with a shade (0 … 2) and optionally the tunnel bit.
constexpr std::uint8_t Pix(int material, int shade = 1, bool tunnel = false) {
  return static_cast<std::uint8_t>(0x80 + 3 * material + shade + (tunnel ? 0x40 : 0));
}

// The row of an object's bottom edge: where the code that made it put it (a new object grows from
// there).
inline int BottomOf(const Q7Object& object) { return object.Y + object.Shape.Offset[1] + object.Shape.Height; }

// Sky everywhere (104), closed sides, the round's counters at frame 0.
inline void MakeLandscape(int width, int height) {
  Q7Landscape& land = Game.Landscape;
  land.Clear();
  land.Width = land.Surface.Width = width;
  land.Height = land.Surface.Height = height;
  land.Surface.Pixels.assign(static_cast<std::size_t>(width) * height, 104);
}

// Fills the rows from `top` to the bottom with a material.
inline void FillBelow(int top, std::uint8_t pixel) {
  for (int y = top; y < Game.Landscape.Height; ++y)
    for (int x = 0; x < Game.Landscape.Width; ++x) Game.Landscape.SetPix(x, y, pixel);
}

class LandscapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game.Default();
    Game.Generator.InitRandom(7);
    LoadTestMaterials();
    MakeLandscape(100, 100);
  }
  void TearDown() override { Game.Default(); }
};

}  // namespace landtest
