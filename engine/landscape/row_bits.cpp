// row_bits.cpp -- rows as bit sets of a material, made word by word as searches need them.
#include "engine/landscape/row_bits.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t ByteOnes = 0x0101010101010101ull;
constexpr std::uint64_t ByteTops = ByteOnes * 0x80;

// Eight pixels as one word, the leftmost in the lowest byte (the build refuses other machines).
static_assert(std::endian::native == std::endian::little, "the eight-pixel words assume little-endian order");
std::uint64_t Load8(const std::uint8_t* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The top bits of eight bytes as eight bits, the lowest byte's first: each byte's bit moves to its
// own place among the top eight bits of the product, and no two of the shifted copies meet.
std::uint64_t PackTops(std::uint64_t tops) { return (((tops >> 7) & ByteOnes) * 0x0102040810204080ull) >> 56; }

}  // namespace

std::uint64_t RowBits::MaterialBytes(std::uint64_t pixels, int material) {
  // Each byte's sums stay below 256, so no byte carries into the next.
  const std::uint64_t code = pixels & (ByteOnes * 0x3F);
  const std::uint64_t atLeastFirst = (code + ByteOnes * static_cast<std::uint64_t>(128 - 3 * material)) & ByteTops;
  const std::uint64_t pastLast = (code + ByteOnes * static_cast<std::uint64_t>(125 - 3 * material)) & ByteTops;
  return atLeastFirst & ~pastLast & pixels;
}

void RowBits::Begin(int width, int height) {
  if (width != Width || height != Height || ++Current == 0) {
    Width = width;
    Height = height;
    WordsPerRow = (width + 63) / 64;
    PieceShift = 0;
    while ((WordsPerRow - 1) >> PieceShift >= 64) ++PieceShift;
    Heads.assign(static_cast<std::size_t>(height) * Ways, Way{});
    Bits.assign(Heads.size() * static_cast<std::size_t>(WordsPerRow), 0);
    Current = 1;
    Uses = 0;
  }
}

std::uint64_t RowBits::MakeWord(const std::uint8_t* pixels, int word, int material) const {
  const int first = word * 64, count = std::min(64, Width - first);
  std::uint64_t bits = 0;
  int i = 0;
  for (; i + 8 <= count; i += 8) bits |= PackTops(MaterialBytes(Load8(pixels + first + i), material)) << i;
  for (; i < count; ++i) bits |= std::uint64_t{(MaterialBytes(pixels[first + i], material) & 0x80) != 0} << i;
  return bits;
}

const std::uint64_t* RowBits::Make(int y, int material, std::uint64_t wanted, const std::uint8_t* pixels) {
  const std::size_t head = static_cast<std::size_t>(y) * Ways;
  std::size_t way = head;
  for (std::size_t w = head; w < head + Ways; ++w) {
    if (Heads[w].Record == Current && Heads[w].Material == material) {
      way = w;
      break;
    }
    if (Heads[w].Record != Current || (Heads[way].Record == Current && Heads[w].Used < Heads[way].Used)) way = w;
  }
  Way& found = Heads[way];
  if (found.Record != Current || found.Material != material) found = Way{material, Current, 0, 0};
  found.Used = ++Uses;
  std::uint64_t* bits = &Bits[way * static_cast<std::size_t>(WordsPerRow)];
  const int wordsPerPiece = 1 << PieceShift;
  for (std::uint64_t missing = wanted & ~found.Known; missing != 0; missing &= missing - 1) {
    const int piece = std::countr_zero(missing);
    for (int word = piece * wordsPerPiece; word < std::min((piece + 1) * wordsPerPiece, WordsPerRow); ++word)
      bits[word] = MakeWord(pixels, word, material);
  }
  found.Known |= wanted;
  return bits;
}

void RowBits::Changed(int x, int y, int material) {
  if (x >= Width || y >= Height) return;  // a landscape resized without a new record
  const std::size_t head = static_cast<std::size_t>(y) * Ways;
  const int word = x / 64;
  const std::uint64_t mask = std::uint64_t{1} << (x % 64);
  for (std::size_t w = head; w < head + Ways; ++w) {
    if (Heads[w].Record != Current || !(Heads[w].Known >> (word >> PieceShift) & 1)) continue;
    std::uint64_t& bits = Bits[w * static_cast<std::size_t>(WordsPerRow) + static_cast<std::size_t>(word)];
    bits = Heads[w].Material == material ? bits | mask : bits & ~mask;
  }
}
