// graphics_resource.cpp -- loading the interface pictures.
#include "engine/presentation/graphics_resource.h"

#include "common/config/config.h"
#include "common/graphics/game_palette.h"
#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "common/lang/language.h"
#include "common/log/log.h"

namespace {

// Frame sizes: -1 the whole width (or height), -2 the picture's height (square frames).
constexpr int Whole = -1;
// Applies to widths only; it makes frames as wide as the picture is high.
constexpr int Square = -2;

// Pixel rectangle within a loaded picture.
struct Rect {
  int X, Y, Width, Height;
};

// Cut from the Resource picture in this order, which is the order of ResourceFacets.
constexpr Rect ResourceRects[] = {{40, 0, 40, 40},   {0, 0, 40, 40},   {0, 120, 40, 40}, {0, 50, 16, 16},
                                  {32, 40, 9, 13},   {255, 0, 11, 16}, {68, 41, 11, 17}, {16, 40, 16, 20},
                                  {50, 40, 17, 20},  {230, 0, 25, 34}, {296, 18, 24, 18}, {281, 0, 39, 18}};
// Cut from the Control picture, in the order of ControlFacets.
constexpr Rect ControlRects[] = {{0, 0, 80, 36}, {0, 164, 80, 36}, {0, 36, 32, 32}, {0, 100, 64, 64}, {128, 100, 32, 32}};
// The first cell of a strip that repeats to the right across the Resource picture.
constexpr Rect ResourceSetOrigin = {160, 0, 35, 25};

// On failure, error holds the entry name and the reader's reason in parentheses when it gave one.
bool ReadPicture(Q7Group& group, const std::string& name, GraphicsPicture& picture, int frameWidth, int frameHeight,
                 std::string& error) {
  GroupBitmap bitmap;
  std::string reason;
  if (!group.AccessEntry(name) || !ReadGroupBitmap(group, bitmap, nullptr, false, reason)) {
    error = name + (reason.empty() ? "" : " (" + reason + ")");
    return false;
  }
  picture.Surface.Width = bitmap.Width;
  picture.Surface.Height = bitmap.Height;
  picture.Surface.Palette = bitmap.Palette;
  // The surface takes the bitmap's pixels by move.
  picture.Surface.Pixels = std::move(bitmap.Pixels);
  // A Square frame in a 240×24 picture is 24 wide, giving ten frames.
  picture.FrameWidth = frameWidth == Whole ? bitmap.Width : (frameWidth == Square ? bitmap.Height : frameWidth);
  picture.FrameHeight = frameHeight == Whole ? bitmap.Height : frameHeight;
  return true;
}

Q7Facet FacetOf(const GraphicsPicture& picture, const Rect& rect) {
  // The facet holds the picture's surface by address.
  return Q7Facet{&picture.Surface, rect.X, rect.Y, rect.Width, rect.Height};
}

}  // namespace

Q7Facet GraphicsPicture::Frame(int index) const {
  // Frames lie side by side along row 0; frame n starts at n·FrameWidth.
  return Q7Facet{&Surface, index * FrameWidth, 0, FrameWidth, FrameHeight};
}

bool Q7GraphicsResource::Load(Q7Group& group, std::string& error) {
  // Pictures are read in list order as "<name>.bmp"; the first one missing stops the load, and the
  // pictures already read stay loaded.
  Clear();
  struct Framed {
    const char* Name;
    GraphicsPicture* Picture;
    int Width, Height;
  };
  const Framed pictures[] = {{"Resource", &Resource, Whole, Whole}, {"Control", &Control, Whole, Whole},
                             {"Fire", &Fire, Square, Whole},         {"Background", &Background, Whole, Whole},
                             {"Flag", &Flag, 30, Whole},             {"Crew", &Crew, 24, Whole},
                             {"Player", &Player, Square, Whole},     {"Arrow", &Arrow, Square, Whole},
                             {"Rank", &Rank, Square, Whole},         {"Entry", &Entry, 17, 25},
                             {"Captain", &Captain, Whole, Whole},    {"Symbol", &Symbol, Square, Whole}};
  for (const Framed& framed : pictures)
    if (!ReadPicture(group, std::string(framed.Name) + ".bmp", *framed.Picture, framed.Width, framed.Height, error))
      return false;

  for (const Rect& rect : ResourceRects) ResourceFacets.push_back(FacetOf(Resource, rect));
  // Cells 35 wide are taken from x = 160 while a whole cell fits; a picture 300 wide gives cells
  // at 160, 195, 230 and 265.
  for (int x = ResourceSetOrigin.X; x + ResourceSetOrigin.Width <= Resource.Surface.Width; x += ResourceSetOrigin.Width)
    ResourceSet.push_back(Q7Facet{&Resource.Surface, x, ResourceSetOrigin.Y, ResourceSetOrigin.Width, ResourceSetOrigin.Height});
  for (const Rect& rect : ControlRects) ControlFacets.push_back(FacetOf(Control, rect));
  // Index 8 of 30-wide frames starts at x = 240.
  FlagStill = Flag.Frame(8);

  if (!LoadGamePalette(group, Palette)) {
    error = "Q7.pal";
    return false;
  }
  // Index 191 is overwritten after the palette file is read.
  Palette[191] = 0x0000FF;
  return true;
}

bool Q7GraphicsResource::LoadGlobal() {
  Q7Group group;
  // Both failures log the same text number with the file name and, in the second case, the failing
  // entry.
  if (!group.Open(Config.AtExePath("Graphics.q7g"))) {
    LogFormatted(51432, {"Graphics.q7g", group.GetError()});
    return false;
  }
  std::string error;
  if (!Load(group, error)) {
    LogFormatted(51432, {"Graphics.q7g", error});
    return false;
  }
  return true;
}

void Q7GraphicsResource::Clear() {
  *this = Q7GraphicsResource();
}
