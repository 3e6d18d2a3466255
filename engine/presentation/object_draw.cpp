// object_draw.cpp -- drawing objects into a viewport.
#include "engine/presentation/object_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "common/definition/definition.h"
#include "common/graphics/surface_draw.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_shape.h"
#include "engine/players/player_list.h"
#include "engine/presentation/font.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/viewport.h"

namespace {

// The facets of the resource picture that mark objects, by their place in its cut.
constexpr std::size_t CursorMarkerFacet = 6;
constexpr std::size_t ConstructionSignFacet = 7;

// A blit walks every pixel of its target rectangle, wherever the clip is, so sizes taken from
// definitions and saved rounds are bounded before they reach one: a larger picture is not drawn.
constexpr long long DrawSizeLimit = 4096;

// An object of this category bit is never drawn (scripts hide objects with it).
constexpr std::int32_t HiddenCategory = 0x20;

// The selection mark: corners in the colour that frames a chosen menu entry.
constexpr std::uint8_t SelectionColour = 10;
constexpr int SelectionCorner = 3;

// The need-energy symbol: a lightning bolt with a dark shadow, blinking with Tick35.
constexpr std::uint8_t BoltColour = 10, BoltShadow = 1;
constexpr int BoltWidth = 7, BoltHeight = 11;
constexpr int BoltGap = 5;  // rows between the symbol and the shape's top
constexpr int BoltShownAfterTick = 12;
constexpr std::pair<int, int> BoltOutline[] = {{3, 0}, {7, 0}, {4, 5}, {7, 5}, {1, 11}, {3, 6}, {0, 6}};

// Lines by their kind: power lines dark, source pipes steel, drain pipes rust.
std::uint8_t LineColour(std::int32_t kind) {
  switch (kind) {
    case 2:
      return 30;
    case 3:
      return 22;
    default:
      return 1;
  }
}

// Developer display colours.
constexpr std::uint8_t MobileVertexColour = 10, RestingVertexColour = 13, EntranceColour = 14, CollectionColour = 10;

// Font colour variants: 0 text, 1 shadow, 2 + c the bright end of owner ramp c.
constexpr int TextVariant = 0, ShadowVariant = 1, OwnerVariantFirst = 2;
constexpr int OwnerColourCount = 8;

// A rectangle in landscape pixels; 64 bits because positions, offsets and sizes come from saved
// rounds and definitions and their sums must not wrap.
struct Area {
  long long X = 0, Y = 0, W = 0, H = 0;
};

bool Sized(const Area& area) { return area.W > 0 && area.H > 0 && area.W <= DrawSizeLimit && area.H <= DrawSizeLimit; }

Area ShapeArea(const Q7Object& object) {
  return Area{static_cast<long long>(object.X) + object.Shape.Offset[0],
              static_cast<long long>(object.Y) + object.Shape.Offset[1], object.Shape.Width, object.Shape.Height};
}

// A rectangle of a surface, only when all of it lies on the surface: a facet reaching outside its
// graphics draws nothing rather than part of itself.
std::optional<Q7Facet> SourceFacet(const Q7Surface8* surface, long long x, long long y, long long width,
                                   long long height) {
  if (!surface || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > surface->Width ||
      y + height > surface->Height)
    return std::nullopt;
  return Q7Facet{surface, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

// The frame of an action's phase and direction in a facet rectangle (x, y, width, height): phases
// side by side, directions one below the other; none for a phase or direction the action lacks.
std::optional<Q7Facet> PhaseFacet(const Q7Surface8* surface, const Q7Action& action, const std::int32_t* rect,
                                  const Q7ObjectAction& state) {
  if (action.Length < 1 || state.Phase < 0 || state.Phase >= action.Length) return std::nullopt;
  if (state.Dir < 0 || state.Dir >= std::max(action.Directions, 1)) return std::nullopt;
  const long long phase = action.Reverse ? action.Length - state.Phase - 1 : state.Phase;
  return SourceFacet(surface, rect[0] + phase * rect[2], rect[1] + static_cast<long long>(state.Dir) * rect[3], rect[2],
                     rect[3]);
}

const Q7Action* ActionOf(const Q7Object& object) {
  const std::vector<Q7Action>& actions = object.Def->ActionMap.Actions;
  const int index = object.Action.Index;
  return index >= 0 && index < static_cast<int>(actions.size()) ? &actions[static_cast<std::size_t>(index)] : nullptr;
}

// The graphics in the object's owner colour (a definition without colour variants has one).
const Q7Surface8* GraphicsOf(const Q7Object& object) {
  const std::vector<Q7Surface8>& graphics = object.Def->Graphics;
  if (graphics.empty()) return nullptr;
  return &graphics[static_cast<std::size_t>(std::clamp(object.Color, 0, static_cast<int>(graphics.size()) - 1))];
}

// Places rectangles of the definition's face (its Width × Height) on the object's unturned shape,
// which is the face itself for a complete object and smaller (or, oversized, larger) otherwise.
class FaceMap {
 public:
  explicit FaceMap(const Q7Object& object) : Width(object.Def->Core.Width), Height(object.Def->Core.Height) {
    // A turned object's shape is the square around every turn; its face is the shape unturned.
    const Q7Shape shape = object.R != 0 ? ShapeAt(object.Def->Core, object.Con, 0) : object.Shape;
    Face = Area{static_cast<long long>(object.X) + shape.Offset[0], static_cast<long long>(object.Y) + shape.Offset[1],
                shape.Width, shape.Height};
  }
  const Area& Whole() const { return Face; }
  Area Map(long long x, long long y, long long width, long long height) const {
    return Area{Face.X + ScaledX(x), Face.Y + ScaledY(y), ScaledX(width), ScaledY(height)};
  }

 private:
  long long ScaledX(long long value) const { return Width > 0 ? value * Face.W / Width : value; }
  long long ScaledY(long long value) const { return Height > 0 ? value * Face.H / Height : value; }

  long long Width, Height;
  Area Face;
};

class ViewPainter {
 public:
  ViewPainter(const ObjectDrawContext& context, const Q7Viewport& view, const SurfaceDraw& draw, Q7Surface8& target)
      : Context(context),
        Objects(context.Round.Objects),
        Players(context.Round.Players),
        View(view),
        Draw(draw),
        Target(target) {}

  void DrawObject(const Q7Object& object) const;
  void DrawTopFace(const Q7Object& object) const;
  void DrawCursorMarker(const Q7Player& player) const;

 private:
  bool Visible(const Q7Object& object) const;
  bool OnView(const Area& area) const;
  int TargetX(long long x) const { return static_cast<int>(x - View.ViewX + View.DrawX); }
  int TargetY(long long y) const { return static_cast<int>(y - View.ViewY + View.DrawY); }
  bool IsLocal(int player) const;

  void Blit(const Q7Facet& facet, const Area& area) const;
  void BlitTurned(const Q7Facet& facet, const Area& area, const Q7Object& pivot) const;
  void FrameArea(const Area& area, std::uint8_t colour) const;
  void Segment(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) const;

  void DrawLine(const Q7Object& line) const;
  void DrawFire(const Q7Object& object) const;
  void DrawFace(const Q7Object& object) const;
  void DrawSelectionMark(const Q7Object& object) const;
  void DrawNeedEnergy(const Q7Object& object) const;
  void DrawDeveloperDisplay(const Q7Object& object) const;
  void DrawResourceFacet(std::size_t index, long long centreX, long long bottom, long long* top = nullptr) const;

  const ObjectDrawContext& Context;
  const Q7ObjectList& Objects;
  const Q7PlayerList& Players;
  const Q7Viewport& View;
  const SurfaceDraw& Draw;
  Q7Surface8& Target;
};

bool ViewPainter::OnView(const Area& area) const {
  return area.X < static_cast<long long>(View.ViewX) + View.ViewWdt && View.ViewX < area.X + area.W &&
         area.Y < static_cast<long long>(View.ViewY) + View.ViewHgt && View.ViewY < area.Y + area.H;
}

bool ViewPainter::Visible(const Q7Object& object) const {
  if (object.Status != 1 || !object.Def || (object.Category & HiddenCategory) || object.Contained) return false;
  // An elevator's shaft reaches far below its own shape, so it counts while in the view's columns.
  static const Q7ID elevator = IdFromText("ELEV");
  const Area shape = ShapeArea(object);
  const bool columns = shape.X < static_cast<long long>(View.ViewX) + View.ViewWdt && View.ViewX < shape.X + shape.W;
  const bool rows = shape.Y < static_cast<long long>(View.ViewY) + View.ViewHgt && View.ViewY < shape.Y + shape.H;
  return columns && (rows || object.Id == elevator);
}

bool ViewPainter::IsLocal(int player) const {
  return std::find(Context.LocalPlayers.begin(), Context.LocalPlayers.end(), player) != Context.LocalPlayers.end();
}

void ViewPainter::Blit(const Q7Facet& facet, const Area& area) const {
  if (!Sized(area) || !OnView(area)) return;
  Draw.Blit(facet, Target, TargetX(area.X), TargetY(area.Y), static_cast<int>(area.W), static_cast<int>(area.H), true);
}

// Turns the face about the object's position, as its shape's vertices are turned. The turn goes
// into a scratch square first: the rotated blit clamps stray pixels to its target's edges, which
// would smear a face hanging over the edge of the back surface.
void ViewPainter::BlitTurned(const Q7Facet& facet, const Area& area, const Q7Object& pivot) const {
  if (!Sized(area)) return;
  const int degrees = pivot.R % 360;
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  const double width = static_cast<double>(area.W), height = static_cast<double>(area.H);
  const double centreX = static_cast<double>(area.X - pivot.X) + width / 2;
  const double centreY = static_cast<double>(area.Y - pivot.Y) + height / 2;
  const double turnedX = pivot.X + centreX * std::cos(radians) - centreY * std::sin(radians);
  const double turnedY = pivot.Y + centreX * std::sin(radians) + centreY * std::cos(radians);
  const int side = static_cast<int>(std::ceil(std::hypot(width, height))) + 2;
  if (side > DrawSizeLimit) return;
  const int left = (side - static_cast<int>(area.W)) / 2, top = (side - static_cast<int>(area.H)) / 2;
  const Area square{std::llround(turnedX - (left + width / 2)), std::llround(turnedY - (top + height / 2)), side, side};
  if (!OnView(square)) return;
  Q7Surface8 scratch;
  scratch.Width = scratch.Height = side;
  scratch.Pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
  SurfaceDraw().RotatedBlit(facet, scratch, left, top, static_cast<int>(area.W), static_cast<int>(area.H),
                            degrees * 100);
  Blit(Q7Facet{&scratch, 0, 0, side, side}, square);
}

void ViewPainter::FrameArea(const Area& area, std::uint8_t colour) const {
  if (!Sized(area) || !OnView(area)) return;
  Draw.Frame(Target, TargetX(area.X), TargetY(area.Y), TargetX(area.X + area.W - 1), TargetY(area.Y + area.H - 1),
             colour);
}

// A straight line, cut to the view first: line points come from saved rounds and scripts, and
// walking a segment billions of pixels long would stall the frame.
void ViewPainter::Segment(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) const {
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  double from = 0, to = 1;
  const auto cut = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > to) return false;
      from = std::max(from, r);
    } else {
      if (r < from) return false;
      to = std::min(to, r);
    }
    return true;
  };
  const double left = View.ViewX - 1.0, right = static_cast<double>(View.ViewX) + View.ViewWdt;
  const double top = View.ViewY - 1.0, bottom = static_cast<double>(View.ViewY) + View.ViewHgt;
  if (!cut(-dx, static_cast<double>(x1) - left) || !cut(dx, right - static_cast<double>(x1)) ||
      !cut(-dy, static_cast<double>(y1) - top) || !cut(dy, bottom - static_cast<double>(y1)))
    return;
  int x = TargetX(std::llround(static_cast<double>(x1) + from * dx));
  int y = TargetY(std::llround(static_cast<double>(y1) + from * dy));
  const int endX = TargetX(std::llround(static_cast<double>(x1) + to * dx));
  const int endY = TargetY(std::llround(static_cast<double>(y1) + to * dy));
  // Bresenham's walk.
  const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
  const int spanX = std::abs(endX - x), spanY = -std::abs(endY - y);
  int error = spanX + spanY;
  while (true) {
    Draw.SetPixel(Target, x, y, colour);
    if (x == endX && y == endY) break;
    if (2 * error >= spanY) error += spanY, x += stepX;
    if (2 * error <= spanX) error += spanX, y += stepY;
  }
}

void ViewPainter::DrawLine(const Q7Object& line) const {
  const int points = std::clamp(line.Shape.Vertices, 0, MaxVertices);
  const std::uint8_t colour = LineColour(line.Def->Core.Line);
  for (int i = 0; i + 1 < points; ++i)
    Segment(line.Shape.VertexX[i], line.Shape.VertexY[i], line.Shape.VertexX[i + 1], line.Shape.VertexY[i + 1], colour);
}

void ViewPainter::DrawObject(const Q7Object& object) const {
  if (object.Status != 1 || !object.Def || (object.Category & HiddenCategory)) return;
  if (object.Def->Core.Line) {
    DrawLine(object);
    return;
  }
  if (!Visible(object)) return;
  DrawFire(object);
  DrawFace(object);
  DrawSelectionMark(object);
  DrawNeedEnergy(object);
  if (Context.DeveloperDisplay) DrawDeveloperDisplay(object);
}

void ViewPainter::DrawFire(const Q7Object& object) const {
  if (!object.OnFire) return;
  const GraphicsPicture& fire = Context.Graphics.Fire;
  const int frames = fire.FrameCount();
  if (frames <= 0) return;
  const int phase = (object.FirePhase % frames + frames) % frames;
  const std::optional<Q7Facet> frame =
      SourceFacet(&fire.Surface, static_cast<long long>(phase) * fire.FrameWidth, 0, fire.FrameWidth, fire.FrameHeight);
  if (!frame) return;
  // Upright, the flames stop short of the bottom by FireTop; turned, they cover the whole square.
  Area area = ShapeArea(object);
  if (object.R == 0) area.H -= object.Shape.FireTop;
  Blit(*frame, area);
}

void ViewPainter::DrawFace(const Q7Object& object) const {
  const Q7Surface8* const graphics = GraphicsOf(object);
  if (!graphics) return;
  const Q7DefCore& core = object.Def->Core;
  const FaceMap map(object);
  const bool turned = object.R != 0;
  const auto put = [&](const Q7Facet& facet, const Area& area) {
    if (turned)
      BlitTurned(facet, area, object);
    else
      Blit(facet, area);
  };
  const Q7Action* const action = ActionOf(object);
  if (!action) {
    if (const auto face = SourceFacet(graphics, 0, 0, core.Width, core.Height)) put(*face, map.Whole());
    return;
  }
  if (action->FacetBase)
    if (const auto base =
            SourceFacet(graphics, 0, static_cast<long long>(object.Action.Dir) * core.Height, core.Width, core.Height))
      put(*base, map.Whole());
  const std::optional<Q7Facet> phase = PhaseFacet(graphics, *action, action->Facet, object.Action);
  if (!phase) return;
  const std::int32_t* const facet = action->Facet;
  Area area = map.Map(facet[4], facet[5], facet[2], facet[3]);
  if (!action->FacetTargetStretch) {
    put(*phase, area);
    return;
  }
  // Stretched down to the top of the first target (a rope, a shaft); only upright.
  const Q7Object* const target = Objects.FindLive(object.Action.Target1);
  if (turned || !target) return;
  area.H = static_cast<long long>(target->Y) + target->Shape.Offset[1] - area.Y;
  Blit(*phase, area);
}

void ViewPainter::DrawSelectionMark(const Q7Object& object) const {
  if (!object.Selected) return;
  const Q7Player* const player = Players.Get(object.Owner);
  if (!player || player->SelectFlash <= 0 || !player->InCrew(object.Number) || !IsLocal(player->Number)) return;
  const Area area = ShapeArea(object);
  if (!Sized(area) || !OnView(area)) return;
  const int left = TargetX(area.X), top = TargetY(area.Y);
  const int right = TargetX(area.X + area.W - 1), bottom = TargetY(area.Y + area.H - 1);
  const int reach = SelectionCorner - 1;
  for (const int y : {top, bottom}) {
    Draw.HorizontalLine(Target, left, left + reach, y, SelectionColour);
    Draw.HorizontalLine(Target, right - reach, right, y, SelectionColour);
  }
  for (const int x : {left, right}) {
    Draw.VerticalLine(Target, x, top, top + reach, SelectionColour);
    Draw.VerticalLine(Target, x, bottom - reach, bottom, SelectionColour);
  }
}

void ViewPainter::DrawNeedEnergy(const Q7Object& object) const {
  if (!object.NeedEnergy || Context.Round.Counters.Tick35 <= BoltShownAfterTick) return;
  const Area shape = ShapeArea(object);
  // The shadow's row included, the symbol ends BoltGap rows above the shape.
  const Area bolt{shape.X + shape.W / 2 - BoltWidth / 2, shape.Y - BoltGap - BoltHeight - 1, BoltWidth + 1,
                  BoltHeight + 1};
  if (!OnView(bolt)) return;
  for (const int shadow : {1, 0}) {
    std::vector<std::pair<int, int>> points;
    for (const auto& [x, y] : BoltOutline)
      points.emplace_back(TargetX(bolt.X) + x + shadow, TargetY(bolt.Y) + y + shadow);
    Draw.Polygon(Target, points, shadow ? BoltShadow : BoltColour);
  }
}

void ViewPainter::DrawDeveloperDisplay(const Q7Object& object) const {
  const int vertices = std::clamp(object.Shape.Vertices, 0, MaxVertices);
  for (int i = 0; i < vertices; ++i) {
    const Area point{static_cast<long long>(object.X) + object.Shape.VertexX[i],
                     static_cast<long long>(object.Y) + object.Shape.VertexY[i], 1, 1};
    if (OnView(point))
      Draw.SetPixel(Target, TargetX(point.X), TargetY(point.Y),
                    object.Mobile ? MobileVertexColour : RestingVertexColour);
  }
  const Q7DefCore& core = object.Def->Core;
  const auto relative = [&](const std::int32_t* rect) {
    return Area{static_cast<long long>(object.X) + rect[0], static_cast<long long>(object.Y) + rect[1], rect[2],
                rect[3]};
  };
  if (object.OCF & OCF_Entrance) FrameArea(relative(core.Entrance), EntranceColour);
  if (object.OCF & OCF_Collection) FrameArea(relative(core.Collection), CollectionColour);
  const Q7Action* const action = ActionOf(object);
  const Q7Font& font = Context.Font;
  if (!action || !font.Ready()) return;
  const std::string text = std::string(object.Action.Name) + " (" + std::to_string(object.Action.Phase) + ")";
  const Area shape = ShapeArea(object);
  const Area box{shape.X + shape.W / 2 - font.TextWidth(text) / 2, shape.Y - font.Height() - 1, font.TextWidth(text),
                 font.Height()};
  if (OnView(box))
    font.DrawText(Draw, Target, text, TargetX(shape.X + shape.W / 2), TargetY(box.Y), TextVariant, ShadowVariant,
                  TextAlign::Centre);
}

// A facet of the resource picture centred on a column, ending in the row above `bottom`; `top`
// receives its top row when the picture has that facet.
void ViewPainter::DrawResourceFacet(std::size_t index, long long centreX, long long bottom, long long* top) const {
  const std::vector<Q7Facet>& facets = Context.Graphics.ResourceFacets;
  if (index >= facets.size()) return;
  const Q7Facet& cut = facets[index];
  const std::optional<Q7Facet> facet = SourceFacet(cut.Surface, cut.X, cut.Y, cut.Width, cut.Height);
  if (!facet) return;
  const Area area{centreX - facet->Width / 2, bottom - facet->Height, facet->Width, facet->Height};
  Blit(*facet, area);
  if (top) *top = area.Y;
}

void ViewPainter::DrawTopFace(const Q7Object& object) const {
  if (!Visible(object) || object.Def->Core.Line) return;
  const Q7DefCore& core = object.Def->Core;
  const bool hasTopFace = core.TopFace[2] > 0 && core.TopFace[3] > 0;
  const bool construction = object.OCF & OCF_Construct;
  if (construction && object.R == 0) {
    const Area shape = ShapeArea(object);
    DrawResourceFacet(ConstructionSignFacet, shape.X + shape.W / 2, shape.Y + shape.H);
  }
  // Top faces sit at offsets on the upright face; a turned object shows its turned face only.
  if (!hasTopFace || object.R != 0) return;
  const Q7Surface8* const graphics = GraphicsOf(object);
  const Q7Action* const action = ActionOf(object);
  const std::int32_t* const rect = core.TopFace;
  const std::optional<Q7Facet> face = action && action->FacetTopFace
                                          ? PhaseFacet(graphics, *action, rect, object.Action)
                                          : SourceFacet(graphics, rect[0], rect[1], rect[2], rect[3]);
  if (face) Blit(*face, FaceMap(object).Map(rect[4], rect[5], rect[2], rect[3]));
}

// Characters of a fixed-size name field, which need not end in a zero.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

void ViewPainter::DrawCursorMarker(const Q7Player& player) const {
  const Q7Object* const object = player.Cursor ? Objects.FindLive(player.Cursor) : nullptr;
  if (!object || !Visible(*object) || object->Def->Core.Line) return;
  const Area shape = ShapeArea(*object);
  const long long centre = shape.X + shape.W / 2;
  long long top = shape.Y;
  DrawResourceFacet(CursorMarkerFacet, centre, shape.Y - 1, &top);

  const Q7Font& font = Context.Font;
  if (!font.Ready()) return;
  std::string text = object->Def->Name;
  if (const Q7ObjectInfo* const info = Players.InfoOf(*object)) {
    text = FieldText(info->Core.Name, sizeof info->Core.Name);
    const std::string rank = FieldText(info->Core.RankName, sizeof info->Core.RankName);
    if (!rank.empty()) text += "|" + rank;
  }
  const int width = font.TextWidth(text), height = font.TextHeight(text);
  const Area box{centre - width / 2, top - 1 - height, width, height};
  if (!OnView(box)) return;
  const int colour = OwnerVariantFirst + std::clamp(player.Color, 0, OwnerColourCount - 1);
  font.DrawText(Draw, Target, text, TargetX(centre), TargetY(box.Y), colour, ShadowVariant, TextAlign::Centre);
}

}  // namespace

std::vector<int> LocalPlayerNumbers(const Q7PlayerList& players) {
  std::vector<int> numbers;
  for (const Q7Player& player : players.Players)
    if (player.Local) numbers.push_back(player.Number);
  return numbers;
}

void DrawObjects(const ObjectDrawContext& context, const Q7Viewport& view, const SurfaceDraw& draw,
                 Q7Surface8& target) {
  const ViewPainter painter(context, view, draw, target);
  const auto& objects = context.Round.Objects.All();
  // Back to front: the list holds items first and the static background last, so it is drawn from
  // its end and crew and items stand in front of the buildings and plants behind them.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) painter.DrawObject(**object);
  // Top faces (fronts of buildings that crew walk into) and construction signs go over everything.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) painter.DrawTopFace(**object);
}

void DrawCursorMarkers(const ObjectDrawContext& context, const Q7Viewport& view, const SurfaceDraw& draw,
                       Q7Surface8& target) {
  const ViewPainter painter(context, view, draw, target);
  for (const Q7Player& player : context.Round.Players.Players) painter.DrawCursorMarker(player);
}
