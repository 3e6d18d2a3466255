// object_draw_test.cpp -- objects of a round the test builds drawn into a small view and checked
// pixel by pixel: what is visible, faces by phase, direction, completion and turn, fire, marks,
// lines, top faces, cursor markers with names, hostile definitions and saved values, and a round
// that drawing leaves exactly as it was.
#include "engine/presentation/object_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/graphics/raster_font.h"
#include "common/graphics/surface_draw.h"
#include "engine/game/digest.h"
#include "engine/objects/action.h"
#include "engine/objects/object_constants.h"
#include "engine/presentation/font.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/viewport.h"
#include "tests/objects/object_fixture.h"

namespace {

using objecttest::ObjectRound;

Q7Surface8 Picture(int width, int height, const std::function<std::uint8_t(int, int)>& colour) {
  Q7Surface8 surface;
  surface.Width = width;
  surface.Height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.Pixels.push_back(colour(x, y));
  return surface;
}

// A definition's graphics: the 10 × 10 face (top half colour 9, bottom half 8) and, below it, frames
// of 10 × 10 in colour 20 + phase for direction 0 and 30 + phase for direction 1.
constexpr std::uint8_t FaceTop = 9, FaceBottom = 8;
Q7Surface8 Sheet() {
  return Picture(40, 30, [](int x, int y) -> std::uint8_t {
    if (y < 10) return x < 10 ? (y < 5 ? FaceTop : FaceBottom) : 0;
    return static_cast<std::uint8_t>(20 + 10 * (y / 10 - 1) + x / 10);
  });
}

// Three phases in two directions over the frames of the sheet.
const std::string Turning =
    "[Action]\nName=Turn\nDirections=2\nLength=3\nFacet=0,10,10,10\n"
    "[Action]\nName=TurnBack\nDirections=2\nLength=3\nFacet=0,10,10,10\nReverse=1\n";

// Interface pictures: fire in two frames of 4 × 4 (colours 124, 125), the cursor marker (3 × 4,
// colour 12) and the construction sign (2 × 2, colour 13) at their places among the resource facets.
constexpr std::uint8_t MarkerColour = 12, SignColour = 13;

class ObjectDraw : public ObjectRound {
 protected:
  void SetUp() override {
    ObjectRound::SetUp();
    Graphics.Fire.Surface = Picture(8, 4, [](int x, int) { return static_cast<std::uint8_t>(x < 4 ? 124 : 125); });
    Graphics.Fire.FrameWidth = Graphics.Fire.FrameHeight = 4;
    Graphics.Resource.Surface = Picture(
        5, 4, [](int x, int y) { return static_cast<std::uint8_t>(x < 3 ? MarkerColour : (y < 2 ? SignColour : 0)); });
    Graphics.ResourceFacets.assign(8, Q7Facet{});
    Graphics.ResourceFacets[6] = Q7Facet{&Graphics.Resource.Surface, 0, 0, 3, 4};
    Graphics.ResourceFacets[7] = Q7Facet{&Graphics.Resource.Surface, 3, 0, 2, 2};
    // Glyphs 2 pixels wide and 3 high, fully inked: a text's pixels tell its lines and lengths.
    RasterFont glyphs;
    glyphs.Height = 3;
    for (int c = 32; c < 127; ++c)
      glyphs.Glyphs[static_cast<std::size_t>(c)] = RasterGlyph{2, std::vector<std::uint8_t>(6, 1)};
    ASSERT_TRUE(Font.Build(glyphs));
    // The view (10, 20) … (109, 79) of the landscape, drawn at (8, 4) on a larger surface.
    View.ViewX = 10, View.ViewY = 20, View.ViewWdt = 100, View.ViewHgt = 60, View.DrawX = 8, View.DrawY = 4;
    Clear();
  }

  void Clear() {
    Target = Picture(120, 70, [](int, int) { return std::uint8_t{0}; });
  }

  Q7Def& DefineDrawn(const char* id, const std::string& actions = {}) {
    Q7Def& definition = Define(id);
    definition.Graphics.push_back(Sheet());
    if (!actions.empty()) {
      EXPECT_TRUE(definition.ActionMap.CompileText(actions));
    }
    return definition;
  }
  Q7Object& PlaceIn(const char* id, int x, int y, const char* action) {
    Q7Object& object = Place(id, x, y);
    EXPECT_TRUE(SetActionByName(Parts(), object, action)) << action;
    return object;
  }

  // Draws the objects and the cursor markers; clipped to the view unless `clip` is off.
  void Draw(bool clip = true) {
    SurfaceDraw draw;
    if (clip) draw.SetClip(View.DrawX, View.DrawY, View.DrawX + View.ViewWdt - 1, View.DrawY + View.ViewHgt - 1);
    const ObjectDrawContext context{Parts(), Graphics, Font, LocalPlayerNumbers(Round->Players), Developer};
    DrawObjects(context, View, draw, Target);
    DrawCursorMarkers(context, View, draw, Target);
  }
  // The pixel shown for a landscape point; 0 off the target.
  std::uint8_t At(int x, int y) const {
    return SurfaceDraw::GetPixel(Target, x - View.ViewX + View.DrawX, y - View.ViewY + View.DrawY);
  }
  int Count(std::uint8_t colour) const {
    return static_cast<int>(std::count(Target.Pixels.begin(), Target.Pixels.end(), colour));
  }
  int Drawn() const { return static_cast<int>(Target.Pixels.size()) - Count(0); }

  // A player of this machine (or not) whose crew member has the crew info "Ann" of a rank.
  Q7Player& AddPlayer(int number, int colour, bool local) {
    Q7Player& player = Round->Players.Players.emplace_back();
    player.Number = number;
    player.Color = colour;
    player.Local = local;
    std::snprintf(player.Core.Name, sizeof player.Core.Name, "Player %d", number);
    return player;
  }
  Q7Object& Crew(Q7Player& player, const char* id, int x, int y, const char* rank) {
    auto info = std::make_unique<Q7ObjectInfo>();
    info->Core.id = IdFromText(id);
    std::snprintf(info->Core.Name, sizeof info->Core.Name, "Ann");
    std::snprintf(info->Core.RankName, sizeof info->Core.RankName, "%s", rank);
    player.Infos.Infos.push_back(std::move(info));
    Q7Object& member = Place(id, x, y);
    EXPECT_TRUE(Round->Players.MakeCrewMember(member, player.Number));
    return member;
  }

  Q7GraphicsResource Graphics;
  Q7Font Font;
  Q7Viewport View;
  Q7Surface8 Target;
  bool Developer = false;
};

TEST_F(ObjectDraw, ObjectsOverlappingTheViewAreDrawnAtTheViewsPlace) {
  DefineDrawn("BOXX");
  Place("BOXX", 40, 40);
  Draw();
  // The face's rectangle (35, 35) … (44, 44) in landscape pixels, shown at the view's offset.
  EXPECT_EQ(At(35, 35), FaceTop);
  EXPECT_EQ(At(44, 39), FaceTop);
  EXPECT_EQ(At(35, 40), FaceBottom);
  EXPECT_EQ(At(44, 44), FaceBottom);
  EXPECT_EQ(Drawn(), 100);

  // Unclipped, so only the overlap test keeps an object out: the view spans columns 10 … 109 and
  // rows 20 … 79.
  const struct {
    int X, Y;
    bool Shown;
  } cases[] = {{114, 40, true}, {115, 40, false}, {40, 84, true},  {40, 85, false},
               {5, 40, false},  {6, 40, true},    {40, 15, false}, {40, 16, true}};
  for (const auto& [x, y, shown] : cases) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    Round->Objects.Clear();
    Clear();
    Place("BOXX", x, y);
    Draw(false);
    EXPECT_EQ(Drawn() > 0, shown);
  }
}

TEST_F(ObjectDraw, TheFaceFollowsThePhaseAndDirectionCountedFromTheEndWhenReversed) {
  DefineDrawn("TURN", Turning);
  const struct {
    const char* Action;
    int Phase, Dir;
    std::uint8_t Expected;
  } cases[] = {{"Turn", 0, 0, 20},     {"Turn", 2, 0, 22},     {"Turn", 1, 1, 31},
               {"TurnBack", 0, 0, 22}, {"TurnBack", 2, 1, 30}, {"TurnBack", 1, 1, 31}};
  for (const auto& [action, phase, dir, expected] : cases) {
    SCOPED_TRACE(testing::Message() << action << " " << phase << " " << dir);
    Round->Objects.Clear();
    Clear();
    Q7Object& object = PlaceIn("TURN", 50, 50, action);
    object.Action.Phase = phase;
    object.Action.Dir = dir;
    Draw();
    EXPECT_EQ(At(45, 45), expected);
    EXPECT_EQ(At(54, 54), expected);
    EXPECT_EQ(Count(expected), 100);
  }
}

TEST_F(ObjectDraw, AnIncompleteObjectIsScaledToItsShape) {
  DefineDrawn("SITE");
  const Q7Object& site = Make("SITE", 50, 60, FullCompletion / 2);
  // Without stretch growth only the height shrinks: 10 × 5, its bottom edge kept at row 60.
  ASSERT_EQ(site.Shape.Height, 5);
  const int top = site.Y + site.Shape.Offset[1];
  ASSERT_EQ(top + 5, 60);
  Draw();
  int topRows = 0, bottomRows = 0;
  for (int y = top; y < top + 5; ++y) {
    topRows += At(50, y) == FaceTop;
    bottomRows += At(50, y) == FaceBottom;
  }
  EXPECT_EQ(topRows + bottomRows, 5);
  EXPECT_GE(topRows, 2);
  EXPECT_GE(bottomRows, 2);
  EXPECT_EQ(Drawn(), 50);
}

TEST_F(ObjectDraw, HiddenRemovedAndContainedObjectsAreNotDrawn) {
  DefineDrawn("BOXX");
  const std::function<void(Q7Object&, Q7Object&)> cases[] = {
      [](Q7Object& object, Q7Object& other) { object.Contained = other.Number; },
      [](Q7Object& object, Q7Object&) { object.Category |= 0x20; },
      [](Q7Object& object, Q7Object&) { object.Status = 0; },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Round->Objects.Clear();
    Clear();
    Q7Object& object = Place("BOXX", 40, 40);
    Q7Object& container = Place("BOXX", 200, 90);  // outside the view
    cases[i](object, container);
    Draw();
    EXPECT_EQ(Drawn(), 0);
  }
}

TEST_F(ObjectDraw, FireBurnsBehindTheFaceDownToFireTop) {
  // A face with only its middle 4 × 4 opaque.
  Q7Def& definition = Define("FIRE");
  definition.Graphics.push_back(Picture(
      10, 10, [](int x, int y) { return static_cast<std::uint8_t>(x >= 3 && x < 7 && y >= 3 && y < 7 ? 9 : 0); }));
  Q7Object& object = Place("FIRE", 50, 50);
  object.OnFire = 1;
  object.FirePhase = 16;  // beyond the two frames: frame 16 mod 2
  object.Shape.FireTop = 4;
  Draw();
  EXPECT_EQ(At(45, 45), 124);
  EXPECT_EQ(At(54, 50), 124);
  EXPECT_EQ(At(50, 50), 9);  // the face over the flames
  // The flames cover 10 × 6 rows from the shape's top.
  for (int x = 45; x < 55; ++x) {
    EXPECT_EQ(At(x, 52), 0) << x;
    EXPECT_EQ(At(x, 54), 0) << x;
  }
  EXPECT_EQ(Count(124), 60 - 4 * 3);
}

TEST_F(ObjectDraw, ATurnedObjectShowsItsFaceTurnedAboutItsPosition) {
  // Only the face's top row is inked: turned by 90 degrees it stands on the right side.
  Q7Def& definition = Define("ROCK");
  definition.Core.Rotate = 1;
  definition.Graphics.push_back(Picture(10, 10, [](int, int y) { return static_cast<std::uint8_t>(y == 0 ? 9 : 0); }));
  Q7Object& rock = Place("ROCK", 50, 50);
  Draw();
  EXPECT_EQ(At(45, 45), 9);
  EXPECT_EQ(Count(9), 10);

  Clear();
  rock.R = 90;
  rock.Shape = ShapeAt(definition.Core, rock.Con, 90);
  Draw();
  int right = 0;
  for (int y = 40; y < 60; ++y)
    for (int x = 40; x < 60; ++x)
      if (At(x, y) == 9) {
        EXPECT_GE(x, 53) << x << "," << y;
        EXPECT_LE(x, 56) << x << "," << y;
        ++right;
      }
  EXPECT_GE(right, 8);
  EXPECT_EQ(Count(9), right);
}

TEST_F(ObjectDraw, CursorMarkersShowTheNameAndRankOfVisibleCursorObjects) {
  DefineDrawn("CREW");
  const struct {
    const char* Rank;
    bool Contained;
    int TextPixels;
  } cases[] = {{"Private", false, (3 + 7) * 2 * 3}, {"", false, 3 * 2 * 3}, {"Private", true, 0}};
  for (const auto& [rank, contained, textPixels] : cases) {
    SCOPED_TRACE(rank);
    Round->Objects.Clear();
    Round->Players.Players.clear();
    Clear();
    Q7Player& player = AddPlayer(0, 3, false);
    Q7Object& member = Crew(player, "CREW", 50, 60, rank);
    if (contained) member.Contained = Place("CREW", 200, 90).Number;
    Draw();
    // The player's colour is font variant 2 + 3: palette index 63.
    EXPECT_EQ(Count(63), textPixels);
    if (!textPixels) {
      EXPECT_EQ(Count(MarkerColour), 0);
      continue;
    }
    // The marker stands above the shape's top (row 55) around its middle column, the name above.
    EXPECT_EQ(Count(MarkerColour), 12);
    EXPECT_EQ(At(50, 53), MarkerColour);
    EXPECT_EQ(At(50, 50), MarkerColour);
    EXPECT_EQ(At(50, 49), 16);  // the name's shadow in the row between
    const int lines = *rank ? 2 : 1;
    const int nameRow = 49 - 3 * lines;
    // "Ann" is 6 pixels wide, centred on column 50.
    for (int x = 44; x < 56; ++x) EXPECT_EQ(At(x, nameRow) == 63, x >= 47 && x < 53) << x;
    if (*rank) {
      for (int x = 40; x < 60; ++x) EXPECT_EQ(At(x, nameRow + 3) == 63, x >= 43 && x < 57) << x;
    }
  }
}

TEST_F(ObjectDraw, SelectionMarksFlashOnlyForThePlayersOfThisMachine) {
  DefineDrawn("CREW");
  const struct {
    int Flash;
    bool Local;
    bool Marked;
  } cases[] = {{5, true, true}, {0, true, false}, {5, false, false}};
  for (const auto& [flash, local, marked] : cases) {
    SCOPED_TRACE(testing::Message() << flash << " " << local);
    Round->Objects.Clear();
    Round->Players.Players.clear();
    Clear();
    Q7Player& player = AddPlayer(1, 0, local);
    player.SelectFlash = flash;
    Q7Object& member = Crew(player, "CREW", 50, 50, "");
    player.Cursor = 0;  // no cursor marker in the way
    member.Selected = 1;
    Draw();
    // Corners of the shape (45, 45) … (54, 54).
    for (const auto& [x, y] : {std::pair{45, 45}, {47, 45}, {45, 47}, {54, 54}, {52, 54}, {54, 52}, {54, 45}, {45, 54}})
      EXPECT_EQ(At(x, y) == 10, marked) << x << "," << y;
    EXPECT_EQ(At(49, 45), FaceTop);
  }
}

TEST_F(ObjectDraw, TheNeedEnergySymbolBlinksAboveTheShape) {
  DefineDrawn("PUMP");
  Q7Object& pump = Place("PUMP", 50, 50);
  pump.NeedEnergy = 1;
  for (const int tick : {12, 13, 34}) {
    SCOPED_TRACE(tick);
    Clear();
    Round->Tick35 = tick;
    Draw();
    const int symbol = Drawn() - 100;
    if (tick <= 12) {
      EXPECT_EQ(symbol, 0);
      continue;
    }
    EXPECT_GT(Count(10), 10);
    // Between the shape's top (row 45) and the symbol lie 5 empty rows.
    for (int y = 40; y < 45; ++y)
      for (int x = 40; x < 60; ++x) EXPECT_EQ(At(x, y), 0) << x << "," << y;
    int lowest = 0;
    for (int x = 40; x < 60; ++x) lowest += At(x, 39) != 0;
    EXPECT_GT(lowest, 0);
  }
}

TEST_F(ObjectDraw, BackgroundFirstThenTopFacesAndConstructionSignsOverEverything) {
  // A structure with a top face (the sheet's frame at (20, 10): colour 22) at offset (2, 2), 3 × 3.
  Q7Def& hut = DefineDrawn("HUTT");
  hut.Core.Category = Q7D_Structure;
  const std::int32_t topFace[6] = {20, 10, 3, 3, 2, 2};
  std::copy(std::begin(topFace), std::end(topFace), hut.Core.TopFace);
  // A creature in front of it, face colour 7, and a tree behind it.
  Q7Def& creature = Define("CRTR");
  creature.Core.Category = Q7D_Living;
  creature.Graphics.push_back(Picture(10, 10, [](int, int) { return std::uint8_t{7}; }));
  Q7Def& tree = Define("TREE");
  tree.Core.Category = Q7D_StaticBack;
  tree.Graphics.push_back(Picture(10, 10, [](int, int) { return std::uint8_t{6}; }));

  Place("CRTR", 52, 50);
  Q7Object& site = Place("HUTT", 50, 50);
  Place("TREE", 48, 50);
  site.OCF |= OCF_Construct;
  Draw();
  EXPECT_EQ(At(44, 50), 6);           // the tree's free column
  EXPECT_EQ(At(46, 50), FaceBottom);  // the hut over the tree
  EXPECT_EQ(At(50, 50), 7);           // the creature over the hut
  for (const auto& [x, y] : {std::pair{47, 47}, {49, 49}})
    EXPECT_EQ(At(x, y), 22) << x << "," << y;  // the top face over the creature
  // The construction sign's 2 × 2 stand at the bottom edge, centred.
  EXPECT_EQ(At(49, 53), SignColour);
  EXPECT_EQ(At(50, 54), SignColour);
  EXPECT_EQ(Count(SignColour), 4);

  // Turned, a site has neither sign nor top face.
  Clear();
  site.R = 30;
  Draw();
  EXPECT_EQ(Count(SignColour), 0);
  EXPECT_EQ(Count(22), 0);
}

TEST_F(ObjectDraw, AShaftStretchesDownToItsTargetAndAnElevatorCountsByItsColumns) {
  const std::string rope = "[Action]\nName=Rope\nFacet=0,10,2,10,4,0\nFacetTargetStretch=1\n";
  for (const char* id : {"ELEV", "LIFT"}) {
    SCOPED_TRACE(id);
    Round->Objects.Clear();
    Clear();
    DefineDrawn(id, rope);
    DefineDrawn("CASE");
    // The case's top is row 65; the head (rows 0 … 9) lies above the view.
    const Q7Object& car = Place("CASE", 60, 70);
    Q7Object& head = Place(id, 60, 5);
    ASSERT_TRUE(SetActionByName(Parts(), head, "Rope", car.Number));
    Draw();
    const bool elevator = std::string(id) == "ELEV";
    EXPECT_EQ(At(59, 20) == 20, elevator);
    EXPECT_EQ(At(60, 64) == 20, elevator);
    EXPECT_EQ(At(60, 65), FaceTop);
  }
}

TEST_F(ObjectDraw, LinesAreDrawnAsTheirPolylineEvenFromFarOutside) {
  Q7Def& definition = Define("PWRL");
  definition.Core.Line = 1;
  Q7Object& line = Place("PWRL", 50, 50);
  line.Shape.Vertices = 3;
  const int points[3][2] = {{INT_MIN, 40}, {INT_MAX, 40}, {60, 70}};
  for (int i = 0; i < 3; ++i) line.Shape.VertexX[i] = points[i][0], line.Shape.VertexY[i] = points[i][1];
  Draw();
  // Row 40 across the whole view; the long slope back reaches the view nearly level at row 70.
  for (int x = 10; x < 110; ++x) EXPECT_EQ(At(x, 40), 1) << x;
  EXPECT_GT(Count(1), 100);
  EXPECT_EQ(At(60, 70), 1);
}

TEST_F(ObjectDraw, HostileDefinitionsAndSavedValuesDrawNothing) {
  const std::function<void(Q7Def&, Q7Object&)> cases[] = {
      [](Q7Def& d, Q7Object&) { d.ActionMap.Actions[0].Facet[0] = d.ActionMap.Actions[0].Facet[1] = 1000000; },
      [](Q7Def& d, Q7Object&) { d.ActionMap.Actions[0].Facet[0] = 35; },  // reaches past the sheet
      [](Q7Def& d, Q7Object&) { d.ActionMap.Actions[0].Facet[2] = -10; },
      [](Q7Def& d, Q7Object&) { d.ActionMap.Actions[0].Facet[1] = INT_MAX; },
      [](Q7Def& d, Q7Object&) { d.ActionMap.Actions[0].Length = 0; },
      [](Q7Def&, Q7Object& o) { o.Action.Phase = 3; },
      [](Q7Def&, Q7Object& o) { o.Action.Phase = -1; },
      [](Q7Def&, Q7Object& o) { o.Action.Dir = 2; },
      [](Q7Def&, Q7Object& o) { o.X = INT_MAX; },
      [](Q7Def&, Q7Object& o) { o.X = INT_MIN, o.Shape.Offset[0] = INT_MIN; },
      [](Q7Def& d, Q7Object& o) {
        d.Core.Width = d.Core.Height = 1000000000;
        o.Shape.Width = o.Shape.Height = 1000000000;
        o.Shape.Offset[0] = o.Shape.Offset[1] = -500000000;
        o.Action.Index = -1;
      },
      [](Q7Def& d, Q7Object& o) {
        d.Core.TopFace[2] = 10, d.Core.TopFace[3] = 1000000;
        o.Action.Index = 99;
        d.Graphics.clear();
      },
      [](Q7Def& d, Q7Object& o) {
        d.Core.Rotate = 1, d.Core.Width = d.Core.Height = INT_MAX;
        o.R = INT_MIN, o.Action.Index = -1;
      },
      [](Q7Def&, Q7Object& o) {
        o.OnFire = 1, o.FirePhase = INT_MIN, o.Shape.FireTop = -1000000000, o.Action.Phase = 3;
      },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Round->Objects.Clear();
    Clear();
    char id[5];
    std::snprintf(id, sizeof id, "H%03zu", i);
    Q7Def& definition = DefineDrawn(id, Turning);
    Q7Object& object = PlaceIn(id, 50, 50, "Turn");
    cases[i](definition, object);
    Draw();
    Draw(false);
    EXPECT_EQ(Drawn(), 0);
  }
}

TEST_F(ObjectDraw, TheDeveloperDisplayShowsVerticesAreasAndTheAction) {
  Q7Def& definition = DefineDrawn("DEVL", Turning);
  definition.Core.Vertices = 2;
  definition.Core.VertexX[0] = 7, definition.Core.VertexY[0] = 0;   // right of the face
  definition.Core.VertexX[1] = -6, definition.Core.VertexY[1] = 2;  // on the face
  const std::int32_t entrance[4] = {-7, -3, 14, 10};
  std::copy(std::begin(entrance), std::end(entrance), definition.Core.Entrance);
  Q7Object& object = PlaceIn("DEVL", 50, 50, "Turn");
  object.Shape = ShapeAt(definition.Core, object.Con, 0);
  object.OCF |= OCF_Entrance;
  for (const bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    object.Mobile = mobile;
    Clear();
    Draw();
    EXPECT_EQ(Drawn(), 100);
    Developer = true;
    Draw();
    Developer = false;
    const std::uint8_t vertex = mobile ? 10 : 13;
    EXPECT_EQ(At(57, 50), vertex);
    EXPECT_EQ(At(44, 52), vertex);
    EXPECT_EQ(At(43, 47), 14);  // the entrance's frame
    EXPECT_EQ(At(56, 56), 14);
    EXPECT_EQ(At(50, 56), 14);
    EXPECT_EQ(At(50, 55), 0);  // inside the frame, below the face
    // "Turn (0)" above the shape in the text colour.
    EXPECT_EQ(Count(31), 8 * 2 * 3);
  }
}

TEST_F(ObjectDraw, DrawingLeavesTheRoundAndItsGeneratorUnchanged) {
  DefineDrawn("CREW", Turning);
  Q7Player& player = AddPlayer(0, 2, true);
  Q7Object& member = Crew(player, "CREW", 50, 50, "Private");
  ASSERT_TRUE(SetActionByName(Parts(), member, "Turn"));
  member.Selected = member.OnFire = member.NeedEnergy = 1;
  player.SelectFlash = 3;
  Round->Tick35 = 20;
  Developer = true;
  Round->Generator.InitRandom(7);
  const std::uint64_t digest = SimulationDigest(*Round);
  const Q7Random generator = Round->Generator;
  Draw();
  Draw(false);
  EXPECT_GT(Drawn(), 100);
  EXPECT_EQ(SimulationDigest(*Round), digest);
  EXPECT_EQ(Round->Generator.Count, generator.Count);
  EXPECT_EQ(Round->Generator.Table100Index, generator.Table100Index);
  EXPECT_EQ(Round->Generator.Table3Index, generator.Table3Index);
}

}  // namespace
