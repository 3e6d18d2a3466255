// game_palette.cpp -- reading the game palette.
#include "common/graphics/game_palette.h"

#include <vector>

#include "common/group/group.h"

bool LoadGamePalette(Q7Group& group, Q7Palette& palette) {
  std::vector<std::uint8_t> bytes;
  // Fewer than 768 bytes (256 × 3) is refused. Bytes beyond 768 are ignored.
  if (!group.LoadEntry("Q7.pal", bytes) || bytes.size() < 768) return false;
  // Six bits per component in the file.
  for (std::size_t i = 0; i < 256; ++i) {
    // The six-bit value is scaled by 4: 63 gives 252. The mask wraps larger values, so 64 gives
    // 256 & 0xFF = 0.
    const auto component = [&](std::size_t k) { return static_cast<std::uint32_t>(bytes[3 * i + k] * 4u) & 0xFF; };
    palette[i] = component(0) << 16 | component(1) << 8 | component(2);
  }
  return true;
}

bool LoadGamePaletteFile(std::string_view groupPath, Q7Palette& palette) {
  Q7Group group;
  // If the group cannot be opened, the palette is not touched.
  return group.Open(groupPath) && LoadGamePalette(group, palette);
}
