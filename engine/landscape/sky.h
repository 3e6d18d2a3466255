// sky.h -- Q7Sky, the tile picture behind every open pixel of the landscape: pixel values
// 104 … 123 and the twenty colours that go into those places of the game palette. It is read from
// the scenario's "Sky.bmp", from a named sky bitmap, or drawn as bands between two colours.
#pragma once

#include <array>
#include <cstdint>

#include "common/graphics/game_palette.h"
#include "common/graphics/surface8.h"

class DigestWriter;
class Q7Group;
class Q7Random;
class Q7ScenarioCore;

class Q7Sky {
 public:
  Q7Surface8 Surface;  // its palette holds the sky colours at 0 … 19

  // False when a bitmap was found but could not be read (the reason logged). A drawn sky without
  // colours of its own takes the game palette's.
  bool Init(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int landscapeHeight, const Q7Palette& gamePalette,
            Q7Random& random);
  // The sky pixel behind a landscape position (104 … 123).
  std::uint8_t PixelAt(int x, int y) const;
  // Copies the sky colours into palette entries 104 … 123.
  void ApplyColours(Q7Palette& palette) const;
  bool Save(Q7Group& group) const;
  void Clear() { *this = Q7Sky(); }
  void AddToDigest(DigestWriter& digest) const;

 private:
  bool ReadBitmap(Q7Group& group, const char* entryName);
  void MakeDefault(const Q7ScenarioCore& scenario, int landscapeHeight, const Q7Palette& gamePalette, Q7Random& random);
};
