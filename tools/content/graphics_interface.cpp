// graphics_interface.cpp -- the interface pictures of "Graphics.q7g": the resource sheet with its
// fixed facets, the control sheet, the key symbols, the entry and arrow marks, fire and the screen
// background. They are drawn in the fixed part of the palette only (interface colours, greys, fire):
// material and sky colours change from round to round.
#include <cmath>
#include <functional>

#include "tools/content/graphics_art.h"
#include "tools/content/palette.h"

namespace {

using namespace Art;

// Draws a sprite on its own canvas, outlines it and pastes it onto the sheet at (x, y).
void Sprite(Canvas& sheet, int x, int y, int width, int height, const std::function<void(Canvas&)>& draw,
            bool outline = true) {
  Canvas sprite(width, height);
  draw(sprite);
  if (outline) sprite.Outline(Colour::Black);
  // Only the facet's own rectangle: the canvas may be wider (widths are multiples of 4).
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      if (const std::uint8_t colour = sprite.Get(px, py)) sheet.Set(x + px, y + py, colour);
}

// ---- Resource sheet ---------------------------------------------------------------------------
// Facets (x, y, w, h) and what they show:
//   (40,0,40,40)   the bridge menu symbol: a plank bridge over a creek
//   (0,0,40,40)    the construction menu symbol: a framed house and a hammer
//   (0,120,40,40)  the general menu symbol: a speech bubble with a question mark
//   (0,50,16,16)   wealth: a gold coin
//   (32,40,9,13)   magic energy: a blue drop of light
//   (255,0,11,16)  the editor's drop marker: a cyan arrow down
//   (68,41,11,17)  a player's cursor marker above the selected crew member: a yellow pointer
//   (16,40,16,20)  the construction sign at the foot of a building site
//   (50,40,17,20)  value and score: a trophy
//   (230,0,25,34)  the magic menu symbol: a flask of sparkling potion
//   (296,18,24,18) crew count: two helmeted heads
//   (281,0,39,18)  the plate behind a value field
//   (160,0) 35×25  a set of two menu marks: 0 choose (a strip with the middle square framed),
//                  1 close (the strip crossed out)

void Construction(Canvas& c) {
  c.Box(1, 34, 38, 37, Colour::DarkGreen);
  c.Line(1, 34, 38, 34, Colour::Leaf);
  c.Box(4, 17, 24, 33, Colour::LightBrown);
  c.Line(4, 17, 4, 33, Colour::Sand);
  c.Line(4, 25, 24, 25, Colour::Bark);
  c.Line(14, 17, 14, 33, Colour::Bark);
  c.Line(5, 18, 13, 24, Colour::Bark);
  c.Box(17, 27, 21, 33, Colour::DarkBrown);
  c.Polygon({{1, 17}, {14, 5}, {27, 17}}, Colour::Red);
  c.Line(1, 17, 27, 17, Colour::DarkRed);
  c.Line(14, 6, 4, 15, Colour::Pink);
  // The hammer in front.
  ThickLine(c, 21, 35, 32, 18, 2, Colour::Bark);
  c.Polygon({{28, 12}, {31, 10}, {38, 15}, {35, 20}}, Colour::Steel);
  c.Line(29, 11, 31, 10, Colour::Text);
  c.Line(31, 10, 37, 14, Colour::Text);
}

void Bridge(Canvas& c) {
  c.Polygon({{1, 23}, {10, 23}, {14, 38}, {1, 38}}, Colour::Brown);
  c.Polygon({{38, 23}, {29, 23}, {25, 38}, {38, 38}}, Colour::Brown);
  c.Line(1, 23, 10, 23, Colour::Leaf);
  c.Line(29, 23, 38, 23, Colour::Leaf);
  c.Box(12, 33, 27, 38, Colour::Water);
  c.Line(13, 33, 26, 33, Colour::LightBlue);
  for (const int x : {15, 24}) c.Box(x, 24, x + 1, 33, Colour::Bark);
  c.Box(5, 20, 34, 23, Colour::LightBrown);
  for (int x = 8; x <= 32; x += 4) c.Line(x, 20, x, 23, Colour::Brown);
  c.Line(5, 20, 34, 20, Colour::Sand);
  c.Line(5, 15, 34, 15, Colour::Bark);
  for (int x = 6; x <= 34; x += 7) c.Line(x, 15, x, 19, Colour::Bark);
}

void Question(Canvas& c) {
  c.Ellipse(20, 16, 17, 13, Colour::Text);
  c.Polygon({{9, 25}, {6, 37}, {19, 27}}, Colour::Text);
  c.Ellipse(20, 16, 15, 11, Colour::Text);
  c.Line(8, 8, 12, 5, Colour::Steel);  // a little shading at the rim
  const std::pair<int, int> curve[] = {{15, 11}, {17, 7}, {23, 7}, {25, 10}, {25, 13}, {20, 17}, {20, 20}};
  for (std::size_t i = 0; i + 1 < std::size(curve); ++i)
    ThickLine(c, curve[i].first, curve[i].second, curve[i + 1].first, curve[i + 1].second, 3, Colour::Blue);
  c.Disc(20, 25, 2, Colour::Blue);
}

void Coin(Canvas& c) {
  c.Disc(8, 8, 6, Colour::DarkGold);
  c.Disc(7, 7, 5, Colour::Gold);
  c.Line(4, 6, 6, 4, Colour::Yellow);
  c.Line(6, 5, 8, 10, Colour::DarkGold);
  c.Line(10, 5, 8, 10, Colour::DarkGold);
}

void MagicDrop(Canvas& c) {
  c.Polygon({{4, 1}, {7, 6}, {7, 9}, {5, 11}, {3, 11}, {1, 9}, {1, 6}}, Colour::Purple);
  c.Polygon({{4, 3}, {6, 7}, {6, 9}, {4, 10}, {2, 9}, {2, 7}}, Colour::LightBlue);
  c.Box(3, 7, 3, 8, Colour::Text);
}

void DropMarker(Canvas& c) {
  Arrow(c, 5, 1, 5, 14, 3, 5, Colour::Cyan);
  c.Line(4, 1, 4, 8, Colour::Text);
}

void CursorMarker(Canvas& c) {
  c.Polygon({{1, 1}, {9, 1}, {9, 6}, {5, 15}, {1, 6}}, Colour::Yellow);
  c.Polygon({{6, 1}, {9, 1}, {9, 6}, {5, 15}, {6, 7}}, Colour::Gold);
  c.Line(2, 2, 2, 5, Colour::Text);
}

void ConstructionSign(Canvas& c) {
  c.Box(7, 12, 8, 18, Colour::Bark);
  c.Polygon({{8, 1}, {14, 7}, {8, 13}, {2, 7}}, Colour::Yellow);
  c.Polygon({{8, 3}, {12, 7}, {8, 11}, {4, 7}}, Colour::Gold);
  c.Line(6, 5, 9, 8, Colour::Black);
  c.Box(9, 8, 10, 9, Colour::Black);
}

void Trophy(Canvas& c) {
  c.Ellipse(3, 6, 2, 3, Colour::DarkGold);
  c.Ellipse(13, 6, 2, 3, Colour::DarkGold);
  c.Ellipse(3, 6, 1, 2, Colour::Transparent);
  c.Ellipse(13, 6, 1, 2, Colour::Transparent);
  c.Polygon({{3, 2}, {13, 2}, {12, 8}, {9, 11}, {7, 11}, {4, 8}}, Colour::Gold);
  c.Line(5, 3, 5, 7, Colour::Yellow);
  c.Box(7, 11, 9, 14, Colour::DarkGold);
  c.Box(4, 15, 12, 18, Colour::Bark);
  c.Line(4, 15, 12, 15, Colour::DarkGold);
}

void Flask(Canvas& c) {
  c.Box(10, 1, 14, 3, Colour::Bark);
  c.Box(10, 4, 14, 12, Colour::LightBlue);
  c.Disc(12, 22, 10, Colour::LightBlue);
  c.Disc(12, 22, 9, Colour::Steel);
  for (int y = 19; y <= 31; ++y)
    for (int x = 3; x <= 21; ++x)
      if ((x - 12) * (x - 12) + (y - 22) * (y - 22) <= 81) c.Set(x, y, y == 19 ? Colour::Pink : Colour::Purple);
  c.Line(11, 5, 11, 11, Colour::Text);
  c.Line(5, 17, 8, 14, Colour::Text);
  c.Set(9, 24, Colour::Pink), c.Set(15, 27, Colour::Pink), c.Set(13, 22, Colour::Text);
  Star(c, 19, 8, 3, Colour::Yellow);
  c.Set(5, 9, Colour::Yellow);
}

void HelmetHead(Canvas& c, int cx, int cy) {
  c.Disc(cx, cy, 5, Colour::Skin);
  TopHalfEllipse(c, cx, cy - 1, 6, 5, Colour::Steel);
  c.Line(cx - 6, cy - 1, cx + 6, cy - 1, Grey(3));
  c.Box(cx - 1, cy - 5, cx, cy - 4, Colour::Yellow);
  c.Set(cx - 2, cy + 1, Colour::Black), c.Set(cx + 2, cy + 1, Colour::Black);
  c.Set(cx, cy + 3, Colour::DarkSkin);
}

void CrewCount(Canvas& c) {
  c.Ellipse(15, 17, 6, 3, Colour::Green);
  HelmetHead(c, 15, 10);
  c.Ellipse(8, 17, 6, 3, Colour::DarkGreen);
  HelmetHead(c, 8, 11);
}

void ValuePlate(Canvas& c) {
  Bevel(c, 0, 0, 38, 17, Grey(1), Grey(3), Colour::TextShadow);
  c.Frame(2, 2, 36, 15, Grey(0));
}

void MenuStrip(Canvas& c, bool closed) {
  for (int k = 0; k < 3; ++k) {
    const int x = 2 + 11 * k;
    Bevel(c, x, 8, x + 8, 16, closed ? Grey(3) : Grey(5), Grey(7), Grey(2));
  }
  if (!closed) {
    c.Frame(12, 7, 22, 17, Colour::Yellow);
    Arrow(c, 17, 0, 17, 6, 3, 4, Colour::Green);
  } else {
    ThickLine(c, 9, 4, 25, 21, 3, Colour::Red);
    ThickLine(c, 25, 4, 9, 21, 3, Colour::Red);
  }
}

void DrawResource(const std::string& folder) {
  Canvas sheet(320, 160);
  Sprite(sheet, 40, 0, 40, 40, Bridge);
  Sprite(sheet, 0, 0, 40, 40, Construction);
  Sprite(sheet, 0, 120, 40, 40, Question);
  Sprite(sheet, 0, 50, 16, 16, Coin);
  Sprite(sheet, 32, 40, 9, 13, MagicDrop);
  Sprite(sheet, 255, 0, 11, 16, DropMarker);
  Sprite(sheet, 68, 41, 11, 17, CursorMarker);
  Sprite(sheet, 16, 40, 16, 20, ConstructionSign);
  Sprite(sheet, 50, 40, 17, 20, Trophy);
  Sprite(sheet, 230, 0, 25, 34, Flask);
  Sprite(sheet, 296, 18, 24, 18, CrewCount);
  Sprite(sheet, 281, 0, 39, 18, ValuePlate, false);
  Sprite(sheet, 160, 0, 35, 25, [](Canvas& c) { MenuStrip(c, false); });
  Sprite(sheet, 195, 0, 35, 25, [](Canvas& c) { MenuStrip(c, true); });
  sheet.Save(folder + "/Resource.bmp");
}

// ---- Control sheet ----------------------------------------------------------------------------
// Facets: (0,0,80,36) a keyboard (a keyboard control set), (0,164,80,36) a gamepad, (0,36,32,32) a
// blank key cap, (0,100,64,64) the plate behind the control hints, (128,100,32,32) the mark of a
// double press (a lit key cap with two pips).

void KeyCap(Canvas& c, int x, int y, int size, std::uint8_t face, std::uint8_t light, std::uint8_t dark) {
  c.Box(x + 1, y, x + size - 2, y + size - 1, dark);
  c.Box(x, y + 1, x + size - 1, y + size - 2, dark);
  c.Box(x + 1, y + 1, x + size - 2, y + size - 3, light);
  c.Box(x + 2, y + 2, x + size - 3, y + size - 4, face);
}

void Keyboard(Canvas& c) {
  Bevel(c, 1, 3, 78, 34, Grey(2), Grey(4), Colour::TextShadow);
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 10 - row; ++k) {
      const int x = 5 + row * 3 + k * 7, y = 7 + row * 8;
      KeyCap(c, x, y, 7, Grey(6), Colour::Text, Grey(3));
    }
  KeyCap(c, 22, 27, 7, Grey(6), Colour::Text, Grey(3));
  c.Box(24, 29, 26, 30, Grey(4));
  // The twelve control keys stand out.
  for (int k = 0; k < 3; ++k) c.Box(8 + k * 7, 9, 10 + k * 7, 11, Colour::Yellow);
}

void Gamepad(Canvas& c) {
  c.Disc(18, 20, 14, Grey(3));
  c.Disc(61, 20, 14, Grey(3));
  c.Box(18, 8, 61, 30, Grey(3));
  c.Line(18, 7, 61, 7, Grey(5));
  c.Box(12, 17, 24, 21, Colour::Black);
  c.Box(16, 13, 20, 25, Colour::Black);
  c.Disc(61, 13, 3, Colour::Yellow);
  c.Disc(54, 20, 3, Colour::Blue);
  c.Disc(68, 20, 3, Colour::Red);
  c.Disc(61, 27, 3, Colour::Green);
  c.Box(33, 18, 37, 20, Grey(1));
  c.Box(42, 18, 46, 20, Grey(1));
}

void HintPlate(Canvas& c) {
  c.Box(2, 1, 61, 62, Grey(3));
  c.Box(1, 2, 62, 61, Grey(3));
  c.Box(3, 3, 60, 60, Grey(1));
  c.Line(3, 3, 60, 3, Grey(0));
  c.Line(3, 3, 3, 60, Grey(0));
}

void DrawControl(const std::string& folder) {
  Canvas sheet(160, 200);
  Sprite(sheet, 0, 0, 80, 36, Keyboard);
  Sprite(sheet, 0, 164, 80, 36, Gamepad);
  Sprite(sheet, 0, 36, 32, 32, [](Canvas& c) { KeyCap(c, 1, 1, 30, Grey(6), Colour::Text, Grey(3)); });
  Sprite(sheet, 0, 100, 64, 64, HintPlate, false);
  Sprite(sheet, 128, 100, 32, 32, [](Canvas& c) {
    KeyCap(c, 1, 1, 30, Colour::Gold, Colour::Yellow, Colour::DarkGold);
    c.Disc(11, 14, 3, Colour::Black);
    c.Disc(20, 14, 3, Colour::Black);
  });
  sheet.Save(folder + "/Control.bmp");
}

// ---- Key symbols ------------------------------------------------------------------------------
// Twelve key caps of 24 × 24, one per key code: 0 previous, 1 toggle, 2 next, 3 throw, 4 up, 5 dig,
// 6 left, 7 down, 8 right, 9 other, 10 special, 11 second special (the 3 × 4 layout of the hints).

void KeyGlyph(Canvas& c, int code) {
  const std::uint8_t ink = Colour::Black;
  switch (code) {
    case 0:
      c.Box(6, 6, 7, 16, ink);
      c.Polygon({{9, 11}, {16, 6}, {16, 16}}, ink);
      break;
    case 1:
      c.Disc(11, 11, 6, ink);
      c.Disc(11, 11, 3, Grey(6));
      c.Box(12, 3, 18, 9, Grey(6));
      c.Polygon({{11, 2}, {16, 5}, {11, 8}}, ink);
      break;
    case 2:
      c.Box(15, 6, 16, 16, ink);
      c.Polygon({{13, 11}, {6, 6}, {6, 16}}, ink);
      break;
    case 3:
      c.Disc(6, 16, 3, Colour::Red);
      c.Set(5, 15, Colour::Pink);
      Arrow(c, 8, 14, 18, 4, 3, 5, ink);
      break;
    case 4: Arrow(c, 11, 17, 11, 4, 3, 5, ink); break;
    case 5:
      ThickLine(c, 6, 4, 11, 11, 2, Colour::Bark);
      c.Polygon({{9, 11}, {15, 9}, {17, 15}, {12, 17}}, Grey(1));
      break;
    case 6: Arrow(c, 17, 11, 4, 11, 3, 5, ink); break;
    case 7: Arrow(c, 11, 4, 11, 17, 3, 5, ink); break;
    case 8: Arrow(c, 5, 11, 18, 11, 3, 5, ink); break;
    case 9: c.Disc(11, 11, 3, ink); break;
    case 10: Star(c, 11, 11, 7, Colour::Blue); break;
    case 11:
      Star(c, 7, 9, 5, Colour::Blue);
      Star(c, 15, 14, 5, Colour::Purple);
      break;
  }
}

void DrawSymbols(const std::string& folder) {
  Canvas sheet(12 * 24, 24);
  for (int code = 0; code < 12; ++code)
    Sprite(sheet, code * 24, 0, 24, 24, [code](Canvas& c) {
      KeyCap(c, 0, 0, 23, Grey(6), Colour::Text, Grey(3));
      KeyGlyph(c, code);
    }, false);
  sheet.Save(folder + "/Symbol.bmp");
}

// ---- Entry marks ------------------------------------------------------------------------------
// Frames of 17 × 25, drawn into the lower right quarter of a menu symbol: 0 buy, 1 sell,
// 2 contents, 3 activate, 4 leave, 5 take.

void EntryMark(Canvas& c, int kind) {
  switch (kind) {
    case 0:
      c.Disc(8, 5, 4, Colour::DarkGold);
      c.Disc(8, 5, 3, Colour::Gold);
      Arrow(c, 8, 10, 8, 23, 3, 5, Colour::Green);
      break;
    case 1:
      Arrow(c, 8, 23, 8, 10, 3, 5, Colour::Orange);
      c.Disc(8, 5, 4, Colour::DarkGold);
      c.Disc(8, 5, 3, Colour::Gold);
      break;
    case 2:
      c.Ellipse(8, 17, 6, 6, Colour::LightBrown);
      c.Polygon({{4, 6}, {12, 6}, {10, 11}, {6, 11}}, Colour::LightBrown);
      c.Line(5, 11, 11, 11, Colour::Bark);
      c.Line(4, 6, 12, 6, Colour::DarkBrown);
      c.Line(4, 15, 4, 20, Colour::Sand);
      break;
    case 3:
      c.Polygon({{11, 1}, {3, 13}, {8, 13}, {5, 23}, {14, 9}, {9, 9}, {13, 1}}, Colour::Yellow);
      c.Line(11, 2, 5, 12, Colour::Text);
      break;
    case 4:
      c.Box(1, 3, 9, 23, Colour::Bark);
      c.Box(3, 5, 8, 23, Colour::Black);
      Arrow(c, 5, 14, 15, 14, 3, 4, Colour::Green);
      break;
    case 5:
      c.Box(4, 10, 12, 19, Colour::Skin);
      for (int k = 0; k < 4; ++k) c.Box(4 + 2 * k, 4 + (k == 0 || k == 3 ? 2 : 0), 5 + 2 * k, 10, Colour::Skin);
      c.Box(12, 12, 14, 15, Colour::Skin);
      for (int x = 6; x <= 10; x += 2) c.Line(x, 6, x, 10, Colour::DarkSkin);
      c.Line(4, 19, 12, 19, Colour::DarkSkin);
      c.Box(5, 20, 11, 23, Colour::Blue);
      break;
  }
}

void DrawEntries(const std::string& folder) {
  Canvas sheet(6 * 17, 25);
  for (int kind = 0; kind < 6; ++kind)
    Sprite(sheet, kind * 17, 0, 17, 25, [kind](Canvas& c) { EntryMark(c, kind); });
  sheet.Save(folder + "/Entry.bmp");
}

// ---- Arrows -----------------------------------------------------------------------------------
// Eight frames of 24 × 24: left, up-left, up, up-right, right, down-right, down, down-left (the
// bridge menu shows the first five; the take menu puts "right" on the pushed object).

void DrawArrows(const std::string& folder) {
  const int directions[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
  Canvas sheet(8 * 24, 24);
  for (int k = 0; k < 8; ++k)
    Sprite(sheet, k * 24, 0, 24, 24, [&](Canvas& c) {
      const int reach = directions[k][0] && directions[k][1] ? 7 : 9;
      const int dx = directions[k][0] * reach, dy = directions[k][1] * reach;
      Arrow(c, 11 - dx, 11 - dy, 11 + dx, 11 + dy, 4, 6, Colour::Green);
      Arrow(c, 11 - dx, 11 - dy, 11 + dx * 2 / 3, 11 + dy * 2 / 3, 1, 0, Colour::LightGreen);
    });
  sheet.Save(folder + "/Arrow.bmp");
}

// ---- Fire -------------------------------------------------------------------------------------
// Fifteen square frames of 32 × 32 that loop: tongues of flame that rise, sway and fall back, from
// a red rim over orange and yellow to a white-hot core. Stretched over burning objects.

void DrawFire(const std::string& folder) {
  constexpr int Frames = 15, Size = 32;
  Canvas sheet(Frames * Size, Size);
  const std::uint8_t layers[4] = {Colour::FireRed, Colour::FireOrange, Colour::FireYellow, Colour::FireWhite};
  const double scale[4] = {1.0, 0.78, 0.55, 0.3};
  for (int frame = 0; frame < Frames; ++frame) {
    const double t = static_cast<double>(frame) / Frames;
    Canvas f(Size, Size);
    for (int layer = 0; layer < 4; ++layer)
      for (int tongue = 0; tongue < 6; ++tongue) {
        const double x = 4.5 + tongue * 4.6;
        const double tall = 17.0 + 10.0 * std::sin(M_PI * (tongue + 0.5) / 6);  // tallest in the middle
        const double height = tall * (0.72 + 0.28 * std::sin(2 * M_PI * (t + tongue * 0.37))) * scale[layer];
        const double sway = 2.5 * std::sin(2 * M_PI * (2 * t + tongue * 0.21));
        const double width = 4.6 * (layer == 0 ? 1.0 : scale[layer] + 0.15);
        const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
        f.Polygon({{px(x - width), Size},
                   {px(x - width * 0.85 + sway * 0.3), px(Size - 1 - height * 0.45)},
                   {px(x + sway), px(Size - 1 - height)},
                   {px(x + width * 0.85 + sway * 0.3), px(Size - 1 - height * 0.45)},
                   {px(x + width), Size}},
                  layers[layer]);
      }
    // Sparks rising through the frame and wrapping, so the loop closes.
    for (int spark = 0; spark < 5; ++spark) {
      const int y = Size - 1 - ((frame * 2 + spark * 6) % 22) - 8;
      const int x = 5 + spark * 5 + static_cast<int>(std::lround(1.5 * std::sin(2 * M_PI * (t + spark * 0.3))));
      if (f.Get(x, y) == 0) f.Set(x, y, spark % 2 ? Colour::FireYellow : Colour::FireOrange);
    }
    sheet.Paste(f, frame * Size, 0);
  }
  sheet.Save(folder + "/Fire.bmp");
}

// ---- Background -------------------------------------------------------------------------------
// A 64 × 64 tile of dark dressed stone, quiet enough for white text, behind the message strip and
// between split-screen views.

void DrawBackground(const std::string& folder) {
  Canvas tile(64, 64, Grey(1));
  LocalRandom random(701);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int course = y / 16, row = y % 16;
      const int column = (x + (course % 2) * 16) % 32;
      std::uint8_t colour = Grey(1);
      if (row == 15 || column == 31) colour = Grey(0);
      else if (row == 0 || column == 0) colour = Grey(2);
      else if (random.Next(100) < 18) colour = random.Next(3) == 0 ? Grey(2) : Colour::TextShadow;
      tile.Set(x, y, colour);
    }
  tile.Save(folder + "/Background.bmp");
}

}  // namespace

void DrawInterfacePictures(const std::string& folder) {
  DrawResource(folder);
  DrawControl(folder);
  DrawSymbols(folder);
  DrawEntries(folder);
  DrawArrows(folder);
  DrawFire(folder);
  DrawBackground(folder);
}
