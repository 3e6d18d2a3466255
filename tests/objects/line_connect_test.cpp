// line_connect_test.cpp -- line objects: ends following the poles they join, routed around a
// small obstacle through a corner, broken when a pole is gone or no way is found, straightened
// once a second.
#include "engine/objects/line_connect.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

using Points = std::vector<std::pair<int, int>>;

class LineConnect : public ObjectRound {
 protected:
  void SetUp() override {
    ObjectRound::SetUp();
    Define("POLE");
    LineDef = &Define("LINE", "LineBreak:\n  Log(\"LineBreak %d\", Par(0));\n  return(1);\n");
    LineDef->Core.Line = 1;
    Define("RLIN", "LineBreak:\n  Log(\"LineBreak %d\", Par(0));\n  RemoveObject();\n  return(1);\n").Core.Line = 1;
  }
  void Solid(const Points& pixels) {
    for (const auto& [x, y] : pixels) Round->Landscape.SetPix(x, y, Pix(Earth));
  }
  // A line of the given points, joining poles whose fastening points are its ends.
  Q7Object& Line(const Points& points, const char* id = "LINE") {
    Q7Object& line = Make(id);
    SetPoints(line, points);
    line.Action.Target1 = Pole(points.front()).Number;
    line.Action.Target2 = Pole(points.back()).Number;
    return line;
  }
  // A pole whose line is fastened at (x, y): a quarter of its height below its position.
  Q7Object& Pole(std::pair<int, int> fastening) { return Place("POLE", fastening.first, fastening.second - 2); }
  static void SetPoints(Q7Object& line, const Points& points) {
    line.Shape.Vertices = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      line.Shape.VertexX[i] = points[i].first;
      line.Shape.VertexY[i] = points[i].second;
    }
  }
  static Points PointsOf(const Q7Object& line) {
    Points points;
    for (int i = 0; i < line.Shape.Vertices; ++i) points.emplace_back(line.Shape.VertexX[i], line.Shape.VertexY[i]);
    return points;
  }
  Q7Def* LineDef = nullptr;

  Q7Object& TargetOf(const Q7Object& line, bool first) {
    return *Round->Objects.Find(first ? line.Action.Target1 : line.Action.Target2);
  }
};

// Three pixels at x = 60 block the straight way from (40, 50) to (100, 50) at (60, 50); the
// corners beside it are tried above left, above right, below left, below right.
TEST_F(LineConnect, ABlockedEndGetsTheFirstCornerFromWhichBothWaysAreFree) {
  Solid({{60, 49}, {60, 50}, {60, 51}});
  const struct {
    const char* What;
    Points Extra;  // solid pixels that spoil corners
    bool Routed;
    std::pair<int, int> Corner;
  } cases[] = {
      {"above left", {}, true, {56, 46}},
      {"above right", {{48, 48}}, true, {64, 46}},           // (48, 48) lies on the way from above left
      {"below left", {{48, 48}, {80, 48}}, true, {56, 54}},  // (80, 48) spoils both above
      {"below right", {{48, 48}, {80, 48}, {48, 52}}, true, {64, 54}},
      {"none", {{48, 48}, {80, 48}, {48, 52}, {80, 52}}, false, {}},
  };
  for (const auto& c : cases) {
    Solid(c.Extra);  // each case's pixels include the last one's
    for (const bool first : {true, false}) {
      // The end comes from (40, 20) to (40, 50); (100, 50) is its neighbour, (150, 20) the far end.
      const Points before = first ? Points{{40, 20}, {100, 50}, {150, 20}} : Points{{150, 20}, {100, 50}, {40, 20}};
      Q7Object& line = Make("LINE");
      SetPoints(line, before);
      EXPECT_EQ(RouteLineEnd(Parts(), line, first, 40, 50), c.Routed) << c.What << first;
      const Points after = !c.Routed ? before
                           : first   ? Points{{40, 50}, c.Corner, {100, 50}, {150, 20}}
                                     : Points{{150, 20}, {100, 50}, c.Corner, {40, 50}};
      EXPECT_EQ(PointsOf(line), after) << c.What << first;
    }
  }
}

TEST_F(LineConnect, AFullLineMovesAnEndOnlyWhereNoCornerIsNeeded) {
  Solid({{60, 49}, {60, 50}, {60, 51}});
  Points points(MaxVertices, {100, 50});
  points.front() = {40, 20};
  Q7Object& line = Make("LINE");
  SetPoints(line, points);
  EXPECT_FALSE(RouteLineEnd(Parts(), line, true, 40, 50));
  EXPECT_EQ(PointsOf(line), points);
  EXPECT_TRUE(RouteLineEnd(Parts(), line, true, 70, 50));
  points.front() = {70, 50};
  EXPECT_EQ(PointsOf(line), points);
}

TEST_F(LineConnect, EndsFollowTheirPolesStraightOrAroundAndThroughTheGroundOnlyWhenAllowed) {
  Solid({{60, 49}, {60, 50}, {60, 51}});
  Round->Tick35 = 1;
  for (const int intersect : {0, 1}) {
    LineDef->Core.LineIntersect = intersect;
    Q7Object& line = Line({{40, 20}, {100, 50}});
    // The poles move: the first end's way is blocked by the pixels at x = 60, the last end's is free.
    TargetOf(line, true).Y = 48;
    TargetOf(line, false).X = 110;
    ExecuteConnect(Parts(), line);
    EXPECT_EQ(line.Status, 1);
    EXPECT_EQ(PointsOf(line), intersect ? Points({{40, 50}, {110, 50}}) : Points({{40, 50}, {56, 46}, {110, 50}}));
    EXPECT_EQ(line.Mobile, 0);
  }
  EXPECT_TRUE(Lines.empty());
}

TEST_F(LineConnect, ALineBreaksWhenAPoleIsGoneOrUnfinishedOrNoWayIsFound) {
  Round->Tick35 = 1;
  const auto removePole = [this](Q7Object& line) { Round->Objects.Remove(TargetOf(line, false)); };
  const auto unfinishPole = [this](Q7Object& line) { TargetOf(line, true).Con = FullCompletion - 1; };
  const auto forgetPole = [](Q7Object& line) { line.Action.Target1 = 0; };
  const auto wallInTheWay = [this](Q7Object& line) {
    for (int y = 0; y < EarthTop; ++y) Round->Landscape.SetPix(60, y, Pix(Earth));
    TargetOf(line, true).X = 30;
  };
  const struct {
    const char* What;
    std::function<void(Q7Object&)> Change;
    const char* Told;
  } cases[] = {
      {"removed", removePole, "LineBreak 1"},
      {"unfinished", unfinishPole, "LineBreak 1"},
      {"none", forgetPole, "LineBreak 1"},
      {"walled off", wallInTheWay, "LineBreak 0"},
  };
  for (const auto& c : cases) {
    // The second line's script removes it itself.
    for (const char* id : {"LINE", "RLIN"}) {
      Lines.clear();
      Q7Object& line = Line({{40, 50}, {100, 50}}, id);
      c.Change(line);
      ExecuteConnect(Parts(), line);
      EXPECT_EQ(line.Status, 0) << c.What << " " << id;
      EXPECT_EQ(Lines, std::vector<std::string>{c.Told}) << c.What << " " << id;
    }
  }
}

// Once a second the first corner whose neighbours see each other goes; a corner still needed stays.
TEST_F(LineConnect, OneCornerThatIsNoLongerNeededIsDroppedOnTheSecondFrame) {
  Solid({{60, 49}, {60, 50}, {60, 51}});
  const struct {
    int Tick35;
    Points Before, After;
  } cases[] = {
      {0, {{40, 50}, {56, 46}, {100, 50}}, {{40, 50}, {56, 46}, {100, 50}}},            // needed
      {0, {{40, 40}, {56, 46}, {100, 40}}, {{40, 40}, {100, 40}}},                      // not needed
      {7, {{40, 40}, {56, 46}, {100, 40}}, {{40, 40}, {56, 46}, {100, 40}}},            // not this frame
      {0, {{40, 50}, {56, 46}, {80, 50}, {100, 40}}, {{40, 50}, {56, 46}, {100, 40}}},  // the second
      {0, {{40, 40}, {50, 30}, {60, 30}, {70, 30}, {100, 40}}, {{40, 40}, {60, 30}, {70, 30}, {100, 40}}},  // one
  };
  for (const auto& c : cases) {
    Round->Tick35 = c.Tick35;
    Q7Object& line = Line(c.Before);
    ExecuteConnect(Parts(), line);
    EXPECT_EQ(PointsOf(line), c.After);
  }
}

}  // namespace
}  // namespace objecttest
