// menu_draw.cpp -- drawing menu strips.
#include "engine/presentation/menu_draw.h"

#include <algorithm>
#include <string>

#include "common/graphics/surface_draw.h"
#include "common/lang/language.h"
#include "engine/game/game.h"
#include "engine/presentation/facet_draw.h"
#include "engine/presentation/font.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/scene_draw.h"
#include "engine/presentation/viewport.h"

namespace {

constexpr int EliminatedText = 51301, SurrenderedText = 51311;
// Squares are at most 35 pixels, the strip holds at most 7 of them, and the caption sits 20 rows
// above the strip.
constexpr int MaxSquare = 35, StripSquares = 7, CaptionAbove = 20;
constexpr std::uint8_t SelectionFrame = 10;

Q7Facet SymbolFacet(const Q7GraphicsResource& graphics, MenuSymbol symbol, int colour) {
  // An index outside the picture's frames yields an empty facet, which DrawSymbol then skips.
  const auto frame = [](const GraphicsPicture& picture, int index) {
    return index >= 0 && index < picture.FrameCount() ? picture.Frame(index) : Q7Facet{};
  };
  switch (symbol) {
    case MenuSymbol::NewPlayer:
      return frame(graphics.Player, 0);
    case MenuSymbol::Hostility:
      return frame(graphics.Player, 1);
    case MenuSymbol::Player:
      // Player frames start at index 2 and the colour is clamped to 0 to 7, so the frames used are
      // 2 to 9.
      return frame(graphics.Player, 2 + std::clamp(colour, 0, 7));
    case MenuSymbol::Flag:
      return graphics.FlagStill;
    case MenuSymbol::None:
      break;
  }
  return {};
}

void DrawSymbol(const Q7Scene& scene, const SurfaceDraw& draw, MenuSymbol symbol, int colour, int x, int y, int size) {
  const Q7Facet facet = SymbolFacet(scene.Graphics, symbol, colour);
  if (facet.Surface && facet.Width > 0 && facet.Height > 0)
    DrawFacet(draw, facet, scene.Target, Q7Facet{nullptr, x, y, size, size}, true);
}

}  // namespace

MenuStrip MenuStripOf(const Q7Viewport& view) {
  MenuStrip strip;
  // The square is a third of the view's height, capped at 35; a view 60 pixels high gets 20-pixel
  // squares, and a view under 3 pixels high gets none.
  strip.Size = std::min(MaxSquare, view.ViewHgt / 3);
  if (strip.Size <= 0) return strip;
  // For that view 200 wide, the width is min(140, 160) = 140, X = DrawX + 30, Y = DrawY + 30, and
  // Squares = 140 / 20 − 1 = 6, one square going to the symbol.
  const int width = std::min(StripSquares * strip.Size, view.ViewWdt * 4 / 5);
  strip.X = view.DrawX + (view.ViewWdt - width) / 2;
  strip.Y = view.DrawY + view.ViewHgt - strip.Size * 3 / 2;
  strip.Squares = std::max(width / strip.Size - 1, 0);
  return strip;
}

int FirstShownEntry(int selection, int count, int squares) {
  // Example: selection 10, 12 entries and 6 squares give 10 − 3 = 7, clamped to 12 − 6 = 6, so
  // entries 6 to 11 are shown; with fewer entries than squares the start is always 0.
  return std::clamp(selection - squares / 2, 0, std::max(count - squares, 0));
}

void DrawMenu(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Menu& menu) {
  if (!menu.Active) return;
  const MenuStrip strip = MenuStripOf(view);
  if (strip.Size <= 0) return;
  DrawSymbol(scene, draw, menu.Symbol, menu.SymbolColour, strip.X, strip.Y, strip.Size);
  // The menu's own caption is shown unless the selected entry is among the drawn squares, in which
  // case its caption replaces it.
  std::string caption = menu.Caption;
  const int count = static_cast<int>(menu.Entries.size());
  const int first = FirstShownEntry(menu.Selection, count, strip.Squares);
  for (int square = 0; square < strip.Squares && first + square < count; ++square) {
    const Q7MenuEntry& entry = menu.Entries[static_cast<std::size_t>(first + square)];
    // Square + 1 skips the first square, which holds the menu's symbol.
    const int x = strip.X + (square + 1) * strip.Size;
    DrawSymbol(scene, draw, entry.Symbol, entry.Colour, x, strip.Y, strip.Size);
    if (first + square == menu.Selection) {
      draw.Frame(scene.Target, x, strip.Y, x + strip.Size - 1, strip.Y + strip.Size - 1, SelectionFrame);
      caption = entry.Caption;
    }
  }
  // Without a ready font the squares are still drawn, but no caption is.
  if (scene.Font.Ready())
    scene.Font.DrawText(draw, scene.Target, caption, view.DrawX + view.ViewWdt / 2, strip.Y - CaptionAbove, 0, 1,
                        TextAlign::Centre);
}

void DrawViewportMenus(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player) {
  // An eliminated player's view shows only the formatted text with the player's name, at two
  // thirds of the view's height, and no menu.
  if (player.Eliminated) {
    if (!scene.Font.Ready()) return;
    const std::string text =
        lang::FormatResStr(player.Surrendered ? SurrenderedText : EliminatedText, {std::string(player.Name())});
    scene.Font.DrawText(draw, scene.Target, text, view.DrawX + view.ViewWdt / 2, view.DrawY + view.ViewHgt * 2 / 3, 0,
                        1, TextAlign::Centre);
    return;
  }
  DrawMenu(scene, draw, view, player.Menu);
}
