// menu_draw.h -- the menu strip at the bottom of a viewport: the open menu's symbol, its entries
// in squares (the selected one framed, kept in the middle while the list goes on) and the caption
// above; an eliminated player's view shows only that the player is out.
#pragma once

class Q7Menu;
class Q7Player;
class SurfaceDraw;
struct Q7Scene;
struct Q7Viewport;

// The strip's squares: the symbol square, then `Squares` entry squares of `Size` pixels.
struct MenuStrip {
  int X = 0, Y = 0, Size = 0, Squares = 0;
};
MenuStrip MenuStripOf(const Q7Viewport& view);
// The index of the first entry shown: the selection in the middle where the list allows it.
int FirstShownEntry(int selection, int count, int squares);

void DrawMenu(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Menu& menu);
// The view player's menu, or the eliminated player's text.
void DrawViewportMenus(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view, const Q7Player& player);
