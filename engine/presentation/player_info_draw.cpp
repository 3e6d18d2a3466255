// player_info_draw.cpp -- the player's information in a viewport.
#include "engine/presentation/player_info_draw.h"

#include <algorithm>
#include <string>

#include "common/definition/definition.h"
#include "common/graphics/surface_draw.h"
#include "common/player/object_info.h"
#include "engine/game/game.h"
#include "engine/objects/physical.h"
#include "engine/players/control_hints.h"
#include "engine/presentation/facet_draw.h"
#include "engine/presentation/font.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/scene_draw.h"
#include "engine/presentation/viewport.h"

namespace {

// Pixel sizes of the information layout; the cursor picture and every crew square are Square
// pixels wide, so a full strip of CrewStripSquares members covers 7 × 35 = 245 pixels.
constexpr int Margin = 5, Square = 35, CrewStripSquares = 7, FieldWidth = 35, FieldHeight = 17, BarWidth = 4;
// A hint pair is a HintSize picture plus a HintKeySize key symbol plus 2 pixels, so DrawHints
// steps 24 + 16 + 2 = 42 pixels per pair.
constexpr int CursorPanelWidth = 105, HintSize = 24, HintKeySize = 16;
// Facets of the resource picture.
constexpr std::size_t WealthFacet = 3, ValueFacet = 8, FieldPlate = 11;
constexpr std::uint8_t SelectedFrame = 10, CursorFrame = 31, EnergyColour = 47, BreathColour = 63, MagicColour = 71;
// An index into ControlFacets; DrawKeySymbol checks it against that list's size before drawing.
constexpr int DoubleMark = 4;  // the control picture's mark of a double press

// The definition's picture (the rectangle its core names in its graphics) in the owner's colour.
Q7Facet DefinitionPicture(const Q7Def& def, int colour) {
  // A definition without graphics yields an empty facet, which DrawPicture and DrawHints then
  // skip.
  if (def.Graphics.empty()) return {};
  // The colour is clamped into the list of coloured surfaces, so with 4 surfaces a colour of 9
  // picks surface 3 and a negative colour picks surface 0.
  const Q7Surface8& surface =
      def.Graphics[static_cast<std::size_t>(std::clamp(colour, 0, static_cast<int>(def.Graphics.size()) - 1))];
  const auto* const p = def.Core.Picture;
  // Core.Picture is read as x, y, width and height; a rectangle with no size or reaching past the
  // chosen surface falls back to MainFace, e.g. x 30 and width 20 on a 40-wide surface fails
  // because 30 > 40 − 20.
  if (p[2] <= 0 || p[3] <= 0 || p[0] < 0 || p[1] < 0 || p[0] > surface.Width - p[2] || p[1] > surface.Height - p[3])
    return def.MainFace(colour);
  return Q7Facet{&surface, p[0], p[1], p[2], p[3]};
}

// A facet with no surface, used only as the rectangle to draw into.
Q7Facet Area(int x, int y, int width, int height) { return Q7Facet{nullptr, x, y, width, height}; }

void DrawPicture(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Object& object, int colour,
                 const Q7Facet& area) {
  // An object without a definition leaves its area blank.
  if (!object.Def) return;
  const Q7Facet picture = DefinitionPicture(*object.Def, colour);
  if (picture.Surface && picture.Width > 0 && picture.Height > 0) DrawFacet(draw, picture, scene.Target, area, true);
}

// The crew member under the cursor: its picture, name and rank, and its bars below when the view
// has room for them.
void DrawCursorPanel(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player,
                     const Q7Object& cursor) {
  // The panel sits in the view's top left corner, inset by Margin on both sides.
  const int x = view.DrawX + Margin, y = view.DrawY + Margin;
  DrawPicture(scene, draw, cursor, player.Color, Area(x, y, Square, Square));
  if (scene.Font.Ready()) {
    // The definition's name is the fallback; when the player list holds information for the
    // object, its name and rank, joined by '|', replace it.
    std::string text = cursor.Def ? cursor.Def->Name : std::string();
    if (const Q7ObjectInfo* const info = scene.Game.Players.InfoOf(cursor))
      text = std::string(info->Core.Name) + "|" + info->Core.RankName;
    // The name stays inside the panel (and the view).
    SurfaceDraw panel = draw;
    // The text clip is the outer clip narrowed to the strip right of the picture, ending
    // CursorPanelWidth pixels from x and one square high, so a long name is cut off instead of
    // running into the hints.
    const ClipRect& clip = draw.GetClip();
    panel.SetClip(std::max(x + Square + 2, clip.X1), std::max(y, clip.Y1), std::min(x + CursorPanelWidth - 1, clip.X2),
                  std::min(y + Square - 1, clip.Y2));
    scene.Font.DrawText(panel, scene.Target, text, x + Square + 3, y + 1, 0, 1, TextAlign::Left);
  }
  // The bars occupy rows DrawY + 40 to DrawY + 74, so views 80 pixels high or less skip them.
  if (view.ViewHgt <= 80) return;
  const Q7PhysicalInfo& abilities = PhysicalOf(cursor);
  int barX = x;
  // barX advances only when a bar is drawn, so an ability with no maximum leaves no gap between
  // the remaining bars.
  const auto bar = [&](int value, int maximum, std::uint8_t colour) {
    if (maximum <= 0) return;
    DrawEnergyBar(draw, scene.Target, Area(barX, view.DrawY + 40, BarWidth, Square), value, maximum, colour);
    barX += BarWidth + 1;
  };
  bar(cursor.Energy, abilities.Energy, EnergyColour);
  bar(cursor.Breath, abilities.Breath, BreathColour);
  bar(cursor.MagicEnergy, abilities.Magic, MagicColour);
}

// The crew along the bottom left: one member in a square, more in a strip of seven.
void DrawCrew(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player) {
  // Crew numbers that no longer resolve to live objects are dropped before counting, so they leave
  // no empty squares.
  std::vector<const Q7Object*> members;
  for (const ObjectNumber number : player.Crew)
    if (const Q7Object* const member = scene.Game.Objects.FindLive(number)) members.push_back(member);
  if (members.empty()) return;
  // The strip's bottom edge sits Margin pixels above the view's bottom.
  const int y = view.DrawY + view.ViewHgt - Square - Margin;
  // Members past the seventh are not shown: 10 live members give 7 squares.
  const int shown = std::min(static_cast<int>(members.size()), CrewStripSquares);
  for (int i = 0; i < shown; ++i) {
    const Q7Object& member = *members[static_cast<std::size_t>(i)];
    const int x = view.DrawX + Margin + i * Square;
    // The picture is inset by one pixel on each side so the frame drawn around the square does not
    // cover it.
    DrawPicture(scene, draw, member, player.Color, Area(x + 1, y + 1, Square - 2, Square - 2));
    // The cursor frame wins over the selection frame when a member is both.
    if (member.Number == player.Cursor)
      draw.Frame(scene.Target, x, y, x + Square - 1, y + Square - 1, CursorFrame);
    else if (member.Selected)
      draw.Frame(scene.Target, x, y, x + Square - 1, y + Square - 1, SelectedFrame);
  }
}

// A value field: the plate, the symbol and the number, ending `fromRight` pixels from the right.
void DrawField(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, int fromRight, std::size_t symbol,
               int value) {
  const auto& facets = scene.Graphics.ResourceFacets;
  // Fields are placed from the right edge: the wealth field at fromRight 40 spans ViewWdt − 75 to
  // ViewWdt − 41, the value field at 80 sits 40 pixels further left.
  const int x = view.DrawX + view.ViewWdt - fromRight - FieldWidth, y = view.DrawY + Margin;
  // Each facet index is checked against the resource facets, so a short set skips that piece
  // instead of reading past its end.
  if (FieldPlate < facets.size())
    DrawFacet(draw, facets[FieldPlate], scene.Target, Area(x, y, FieldWidth, FieldHeight), true);
  if (symbol < facets.size() && scene.Font.Ready())
    DrawFacetWithNumber(draw, scene.Font, facets[symbol], scene.Target, Area(x, y, FieldWidth, FieldHeight), value);
}

// The key symbol of a hint: the symbol picture holds one frame per key.
void DrawKeySymbol(const Q7Scene& scene, const SurfaceDraw& draw, int key, bool isDouble, const Q7Facet& area) {
  const GraphicsPicture& symbols = scene.Graphics.Symbol;
  // A key outside the symbol's frames draws no symbol, but the double mark may still appear.
  if (key >= 0 && key < symbols.FrameCount()) DrawFacet(draw, symbols.Frame(key), scene.Target, area, true);
  const auto& control = scene.Graphics.ControlFacets;
  // The double mark covers the upper right quarter of the key area.
  if (isDouble && static_cast<std::size_t>(DoubleMark) < control.size())
    DrawFacet(draw, control[DoubleMark], scene.Target,
              Q7Facet{nullptr, area.X + area.Width / 2, area.Y, area.Width / 2, area.Height / 2}, true);
}

// The pictures of the hint pairs.
Q7Facet HintFacet(const Q7Scene& scene, const Q7ControlHint& hint, int colour) {
  // The menu hints take the first two facets of ResourceSet; a missing one yields an empty facet,
  // which DrawHints skips.
  const auto& set = scene.Graphics.ResourceSet;
  switch (hint.Picture) {
    case HintPicture::MenuSelect:
      return set.empty() ? Q7Facet{} : set[0];
    case HintPicture::MenuClose:
      return set.size() < 2 ? Q7Facet{} : set[1];
    case HintPicture::Object:
      if (const Q7Object* const object = scene.Game.Objects.FindLive(hint.Object); object && object->Def)
        return DefinitionPicture(*object->Def, colour);
      return {};
    case HintPicture::Exit:
    case HintPicture::Sell:
    case HintPicture::Buy:
    case HintPicture::Contents:
    case HintPicture::Get: {
      // The entry marks: 0 buy, 1 sell, 2 contents, 3 get, 4 exit.
      const int frame = hint.Picture == HintPicture::Buy        ? 0
                        : hint.Picture == HintPicture::Sell     ? 1
                        : hint.Picture == HintPicture::Contents ? 2
                        : hint.Picture == HintPicture::Get      ? 3
                                                                : 4;
      // frame is always 0 to 4 here, so only the upper bound needs checking.
      return frame < scene.Graphics.Entry.FrameCount() ? scene.Graphics.Entry.Frame(frame) : Q7Facet{};
    }
  }
  // Reached for any picture kind the switch does not list.
  return {};
}

// The hint pairs for the cursor object, in a row right of its panel while there is room.
void DrawHints(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player,
               const Q7Object& cursor) {
  // The row starts right of the cursor panel and must end 3 × 40 + FieldWidth + Margin = 160
  // pixels before the view's right edge.
  const int left = view.DrawX + Margin + CursorPanelWidth + Margin;
  const int right = view.DrawX + view.ViewWdt - 3 * 40 - FieldWidth - Margin;
  const int pair = HintSize + HintKeySize + 2;
  // Too narrow for a single pair: no hints at all.
  if (right - left < pair) return;
  Q7Game& game = scene.Game;
  const auto hints =
      ControlHints(game.Parts, game.Players, game.Script, cursor, static_cast<std::size_t>((right - left) / pair));
  int x = left;
  for (const Q7ControlHint& hint : hints) {
    const Q7Facet picture = HintFacet(scene, hint, player.Color);
    // A hint without a picture still gets its key symbol, and x advances regardless, so each pair
    // keeps its slot.
    if (picture.Surface && picture.Width > 0 && picture.Height > 0)
      DrawFacet(draw, picture, scene.Target, Area(x, view.DrawY + Margin, HintSize, HintSize), true);
    // The key symbol sits right of the hint picture, aligned to its bottom edge.
    DrawKeySymbol(scene, draw, hint.Key, hint.Double,
                  Area(x + HintSize, view.DrawY + Margin + HintSize - HintKeySize, HintKeySize, HintKeySize));
    x += pair;
  }
}

// The grid of key symbols a script asked to show: three columns, four rows, in the upper right
// or (position 1) the centre of the view.
void DrawShownControls(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player) {
  // ShowControl is a bit mask of keys; zero shows nothing.
  if (!player.ShowControl) return;
  // The grid is a third of the width or 7/24 of the height, whichever is smaller: a 640 × 480 view
  // gives min(213, 140) = 140, so cells of 46 × 35.
  const int size = std::min(view.ViewWdt / 3, view.ViewHgt * 7 / 24);
  const int cellWidth = size / 3, cellHeight = size / 4;
  if (cellWidth <= 0 || cellHeight <= 0) return;
  // Position 1 centres the grid; any other value puts it at the upper right.
  const int x =
      player.ShowControlPos == 1 ? view.DrawX + (view.ViewWdt - size) / 2 : view.DrawX + view.ViewWdt - size - Margin;
  const int y = player.ShowControlPos == 1 ? view.DrawY + (view.ViewHgt - size) / 2 : view.DrawY + 30;
  // Bits 0 to 11 map key k to column k % 3 and row k / 3, so key 7 lands in column 1, row 2;
  // higher bits are ignored.
  for (int key = 0; key < 12; ++key)
    if (player.ShowControl & (1 << key))
      DrawKeySymbol(scene, draw, key, false,
                    Area(x + key % 3 * cellWidth, y + key / 3 * cellHeight, cellWidth, cellHeight));
}

}  // namespace

void DrawPlayerInfo(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player) {
  // Without a live cursor object the panel and hints are skipped, while crew, fields and shown
  // controls are still drawn.
  const Q7Object* const cursor = scene.Game.Objects.FindLive(player.Cursor);
  if (cursor) DrawCursorPanel(scene, draw, view, player, *cursor);
  DrawCrew(scene, draw, view, player);
  DrawField(scene, draw, view, 40, WealthFacet, player.Wealth);
  // Wealth is always shown; the value field only while ViewValue is positive, and it shows
  // ValueGain.
  if (player.ViewValue > 0) DrawField(scene, draw, view, 80, ValueFacet, player.ValueGain);
  if (cursor) DrawHints(scene, draw, view, player, *cursor);
  DrawShownControls(scene, draw, view, player);
}
