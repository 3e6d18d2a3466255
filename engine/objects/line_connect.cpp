// line_connect.cpp -- line objects following the objects they join.
#include "engine/objects/line_connect.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/object.h"
#include "engine/objects/object_list.h"
#include "engine/objects/path_free.h"

namespace {

// "~LineBreak" is told why: a joined object is gone or unfinished, or no way around was found.
constexpr std::int32_t BrokenByTarget = 1, BrokenByLandscape = 0;
// How far beside a blocked pixel a corner is tried.
constexpr int CornerDistance = 4;

int ClampedToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Scripts may have set any count; the arrays hold MaxVertices.
int PointCount(const Q7Shape& shape) { return std::clamp(shape.Vertices, 0, MaxVertices); }

// Opens a place at `index` for a new point; the points from there on move one place up.
void InsertPoint(Q7Shape& shape, int index, int x, int y) {
  const int count = PointCount(shape);
  for (std::int32_t* values : {shape.VertexX, shape.VertexY, shape.VertexCNAT, shape.VertexFriction}) {
    std::copy_backward(values + index, values + count, values + count + 1);
  }
  shape.VertexX[index] = x;
  shape.VertexY[index] = y;
  shape.VertexCNAT[index] = shape.VertexFriction[index] = 0;
  shape.Vertices = count + 1;
}

void RemovePoint(Q7Shape& shape, int index) {
  const int count = PointCount(shape);
  for (std::int32_t* values : {shape.VertexX, shape.VertexY, shape.VertexCNAT, shape.VertexFriction}) {
    std::copy(values + index + 1, values + count, values + index);
  }
  shape.Vertices = count - 1;
}

bool PointsSeeEachOther(const Q7Landscape& landscape, const Q7Shape& shape, int a, int b) {
  return PathFree(landscape, shape.VertexX[a], shape.VertexY[a], shape.VertexX[b], shape.VertexY[b]);
}

// A point beside the blocked pixel from which both the end's new place and its neighbour are in
// straight sight; above before below, left before right.
std::optional<Q7BlockedPixel> CornerAround(const Q7Landscape& landscape, Q7BlockedPixel blocked, int x, int y,
                                           int neighbourX, int neighbourY) {
  for (const int dy : {-CornerDistance, CornerDistance}) {
    for (const int dx : {-CornerDistance, CornerDistance}) {
      const Q7BlockedPixel corner{ClampedToInt(std::int64_t{blocked.X} + dx),
                                  ClampedToInt(std::int64_t{blocked.Y} + dy)};
      if (PathFree(landscape, corner.X, corner.Y, x, y) &&
          PathFree(landscape, corner.X, corner.Y, neighbourX, neighbourY)) {
        return corner;
      }
    }
  }
  return std::nullopt;
}

void BreakLine(Q7RoundParts& round, Q7Object& line, std::int32_t cause) {
  round.Objects.Call(line, "~LineBreak", {cause});
  if (line.Status == 1) round.Objects.Remove(line);
}

// The first corner whose two neighbours see each other is dropped; one a frame is enough to let
// a line that was pulled around an obstacle straighten once the way is clear.
void DropOneCorner(const Q7Landscape& landscape, Q7Shape& shape) {
  for (int i = 0; i + 2 < PointCount(shape); ++i) {
    if (PointsSeeEachOther(landscape, shape, i, i + 2)) {
      RemovePoint(shape, i + 1);
      return;
    }
  }
}

}  // namespace

void ExecuteConnect(Q7RoundParts& round, Q7Object& line) {
  if (line.Status != 1 || !line.Def) return;
  const Q7Object* const ends[] = {round.Objects.FindLive(line.Action.Target1),
                                  round.Objects.FindLive(line.Action.Target2)};
  for (const Q7Object* end : ends) {
    if (!end || end->Con < FullCompletion) {
      BreakLine(round, line, BrokenByTarget);
      return;
    }
  }
  const bool crossesLandscape = line.Def->Core.LineIntersect != 0;
  for (const bool first : {true, false}) {
    const int count = PointCount(line.Shape);
    if (count == 0) break;
    // A line is fastened a quarter of the way down from the joined object's position.
    const Q7Object& end = *ends[first ? 0 : 1];
    const int x = end.X, y = ClampedToInt(std::int64_t{end.Y} + end.Shape.Height / 4);
    const int index = first ? 0 : count - 1;
    if (line.Shape.VertexX[index] == x && line.Shape.VertexY[index] == y) continue;
    if (crossesLandscape) {
      line.Shape.VertexX[index] = x;
      line.Shape.VertexY[index] = y;
    } else if (!RouteLineEnd(round, line, first, x, y)) {
      BreakLine(round, line, BrokenByLandscape);
      return;
    }
  }
  if (round.Counters.Tick35 == 0) DropOneCorner(round.Landscape, line.Shape);
}

bool RouteLineEnd(Q7RoundParts& round, Q7Object& line, bool first, int x, int y) {
  Q7Shape& shape = line.Shape;
  const int count = PointCount(shape);
  if (count == 0) return false;
  if (count > 1) {
    const int neighbour = first ? 1 : count - 2;
    const int neighbourX = shape.VertexX[neighbour], neighbourY = shape.VertexY[neighbour];
    Q7BlockedPixel blocked;
    if (!PathFree(round.Landscape, x, y, neighbourX, neighbourY, &blocked)) {
      if (count >= MaxVertices) return false;
      const auto corner = CornerAround(round.Landscape, blocked, x, y, neighbourX, neighbourY);
      if (!corner) return false;
      // Between the end and its neighbour: the second point of the line, or the last but one.
      InsertPoint(shape, first ? 1 : count - 1, corner->X, corner->Y);
    }
  }
  const int end = first ? 0 : PointCount(shape) - 1;
  shape.VertexX[end] = x;
  shape.VertexY[end] = y;
  return true;
}
