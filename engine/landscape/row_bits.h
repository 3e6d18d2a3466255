// row_bits.h -- RowBits: rows of the landscape as bit sets of one material, a bit a column, so that
// a climb's search for a step up reads 64 columns at once. A row's words are made from its pixels
// when a search first needs them and are kept true through every change told to them; a new
// record forgets them all.
#pragma once

#include <cstdint>
#include <vector>

class RowBits {
 public:
  // Forgets every word; rows are `width` pixels wide.
  void Begin(int width, int height);
  // The bits of `material` in row y (bit x % 64 of word x / 64 set where column x holds the
  // material), with words `first` … `last` made from the row's pixels where they are not known.
  const std::uint64_t* Row(int y, int material, int first, int last, const std::uint8_t* pixels) {
    // Read for every search: the rows a frame searches are known after their first search.
    const std::uint64_t wanted = Pieces(first, last);
    const std::size_t head = static_cast<std::size_t>(y) * Ways;
    for (std::size_t w = head; w < head + Ways; ++w) {
      Way& way = Heads[w];
      if (way.Record == Current && way.Material == material && (wanted & ~way.Known) == 0) {
        way.Used = ++Uses;
        return &Bits[w * static_cast<std::size_t>(WordsPerRow)];
      }
    }
    return Make(y, material, wanted, pixels);
  }
  // The pixel (x, y) became a pixel of `material` (-1 for none).
  void Changed(int x, int y, int material);

  // 0x80 in each byte of eight pixels that is a pixel of the material (one of its three shades,
  // with or without the tunnel bit).
  static std::uint64_t MaterialBytes(std::uint64_t pixels, int material);

 private:
  // A row keeps the bits of this many materials; a further one replaces the one used longest ago.
  static constexpr int Ways = 2;
  // Words are made and known in pieces (one word, or 2, 4, … on maps wider than 4096 pixels): a bit
  // of a way's mask a piece, so that any row fits one mask.
  struct Way {
    int Material = -1;
    std::uint32_t Record = 0;  // the record it belongs to; older ones are not known
    std::uint32_t Used = 0;    // when a search last read it
    std::uint64_t Known = 0;   // a bit a piece of words made
  };
  std::uint64_t MakeWord(const std::uint8_t* pixels, int word, int material) const;
  // The bits of the pieces holding words first … last.
  std::uint64_t Pieces(int first, int last) const {
    return (~std::uint64_t{0} << (first >> PieceShift)) & (~std::uint64_t{0} >> (63 - (last >> PieceShift)));
  }
  // Row's way for the material in row y, with the `wanted` pieces made.
  const std::uint64_t* Make(int y, int material, std::uint64_t wanted, const std::uint8_t* pixels);

  int Width = 0, Height = 0;
  int WordsPerRow = 0, PieceShift = 0;  // 2^PieceShift words a piece
  std::vector<Way> Heads;           // Ways a row
  std::vector<std::uint64_t> Bits;  // WordsPerRow a way
  std::uint32_t Current = 0, Uses = 0;
};
