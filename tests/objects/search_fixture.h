// search_fixture.h -- landscapes drawn as text for the placement searches and construction sites: one
// character a pixel and one string a row ('.' sky, 'E' earth, 'W' water, 'G' granite), on the object
// round with "Granite" added and earth that digs free (construction sites dig their ground).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/objects/object_fixture.h"

namespace objecttest {

inline constexpr int Granite = Water + 1;  // the index of the material added after the round's four

using Drawing = std::vector<std::string>;

class SearchRound : public ObjectRound {
 protected:
  void SetUp() override {
    ObjectRound::SetUp();
    AddMaterial("Name=Granite\nDensity=100\n");
    Round->Materials.Materials[Earth].Core.DigFree = 1;
    ASSERT_EQ(Round->Materials.Known.Granite, Granite);
  }

  Q7Landscape& Land() { return Round->Landscape; }

  // Sky of the given size, every side closed.
  void Resize(int width, int height) {
    Q7Landscape& land = Land();
    land.Width = land.Surface.Width = width;
    land.Height = land.Surface.Height = height;
    land.Surface.Pixels.assign(static_cast<std::size_t>(width) * height, SkyColourFirst);
    land.LeftOpen = land.RightOpen = land.TopOpen = land.BottomOpen = 0;
  }
  // Material -1 is sky.
  void Fill(int x, int y, int width, int height, int material) {
    const std::uint8_t pixel = material < 0 ? SkyColourFirst : Pix(material);
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) Land().SetPix(column, row, pixel);
  }
  void Draw(const Drawing& rows) {
    ASSERT_FALSE(rows.empty());
    Resize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
      ASSERT_EQ(rows[y].size(), rows[0].size()) << "row " << y;
      for (std::size_t x = 0; x < rows[y].size(); ++x)
        Fill(static_cast<int>(x), static_cast<int>(y), 1, 1, MaterialOf(rows[y][x]));
    }
  }
  // The landscape as Draw takes it ('?' for any other material), to compare with a drawing.
  Drawing Drawn() {
    Drawing rows(static_cast<std::size_t>(Land().Height));
    for (int y = 0; y < Land().Height; ++y)
      for (int x = 0; x < Land().Width; ++x) rows[static_cast<std::size_t>(y)] += LetterOf(Land().GetMat(x, y));
    return rows;
  }

 private:
  static int MaterialOf(char letter) {
    switch (letter) {
      case 'E':
        return Earth;
      case 'W':
        return Water;
      case 'G':
        return Granite;
      default:
        return -1;
    }
  }
  static char LetterOf(int material) {
    switch (material) {
      case -1:
        return '.';
      case Earth:
        return 'E';
      case Water:
        return 'W';
      case Granite:
        return 'G';
      default:
        return '?';
    }
  }
};

}  // namespace objecttest
