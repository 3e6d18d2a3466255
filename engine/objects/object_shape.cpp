// object_shape.cpp -- copying, growing and turning collision shapes.
#include "engine/objects/object_shape.h"

#include <algorithm>
#include <limits>

#include "common/core/integer_trig.h"
#include "engine/objects/object_constants.h"

namespace {

// value × percent / 100 in 64 bits, kept in the 32-bit range (definitions are outside input).
std::int32_t Scaled(std::int32_t value, std::int32_t percent) {
  // The product is formed in 64 bits and the division truncates toward zero before the clamp.
  // Example: -7 at 50 percent gives -350 / 100 = -3, not -4.
  const long long scaled = static_cast<long long>(value) * percent / 100;
  return static_cast<std::int32_t>(std::clamp<long long>(scaled, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Only single direction values have a name; combined bits and other values give "Undefined".
const char* ContactDirectionName(int direction) {
  switch (direction) {
    case CNAT_None: return "None";
    case CNAT_Left: return "Left";
    case CNAT_Right: return "Right";
    case CNAT_Top: return "Top";
    case CNAT_Bottom: return "Bottom";
    case CNAT_Center: return "Center";
    default: return "Undefined";
  }
}

// The shape is reset before copying, so the contact fields and AttachMaterial return to their
// defaults and nothing of an earlier shape stays.
void Q7Shape::CopyFrom(const Q7DefCore& core) {
  *this = Q7Shape();
  Offset[0] = core.Offset[0];
  Offset[1] = core.Offset[1];
  Width = core.Width;
  Height = core.Height;
  FireTop = core.FireTop;
  // Clamping keeps every loop over Vertices inside the arrays. All MaxVertices entries are copied
  // regardless of the count.
  Vertices = std::clamp(core.Vertices, 0, MaxVertices);
  std::copy_n(core.VertexX, MaxVertices, VertexX);
  std::copy_n(core.VertexY, MaxVertices, VertexY);
  std::copy_n(core.VertexCNAT, MaxVertices, VertexCNAT);
  std::copy_n(core.VertexFriction, MaxVertices, VertexFriction);
}

// Each value is scaled about the position, not about an edge. Example at 50 percent: Offset[1] -10
// with Height 20 becomes -5 with 10, and vertex Y 8 becomes 4. Horizontal values change only when
// wholeShape is set.
void Q7Shape::Stretch(std::int32_t percent, bool wholeShape) {
  if (wholeShape) {
    Offset[0] = Scaled(Offset[0], percent);
    Width = Scaled(Width, percent);
    for (int i = 0; i < Vertices; ++i) VertexX[i] = Scaled(VertexX[i], percent);
  }
  Offset[1] = Scaled(Offset[1], percent);
  Height = Scaled(Height, percent);
  FireTop = Scaled(FireTop, percent);
  for (int i = 0; i < Vertices; ++i) VertexY[i] = Scaled(VertexY[i], percent);
}

// The vertices are turned, but the rectangle is replaced by a square centred on the position, with
// half side reach + 2. Example: if the offset corner lies 12 from the position, the offsets become
// -14 and the side 28.
void Q7Shape::Rotate(std::int32_t angle) {
  for (int i = 0; i < Vertices; ++i) RotatePoint(angle, VertexX[i], VertexY[i]);
  const std::int32_t d = DistanceBetween(0, 0, Offset[0], Offset[1]);
  // Capping the reach near half the int maximum keeps 2 × reach + 4 within 32 bits.
  const std::int32_t reach = static_cast<std::int32_t>(std::min<long long>(d, std::numeric_limits<std::int32_t>::max() / 2 - 2));
  Offset[0] = Offset[1] = -2 - reach;
  Width = Height = 2 * reach + 4;
}

// Completion is turned into a whole percent by truncation, so 45500 stretches to 45 percent. Full
// completion skips stretching entirely. Rotation 0, or a definition without Rotate, keeps the
// unturned rectangle.
Q7Shape ShapeAt(const Q7DefCore& core, std::int32_t completion, std::int32_t rotation) {
  Q7Shape shape;
  shape.CopyFrom(core);
  if (completion != 100000) shape.Stretch(static_cast<std::int32_t>(static_cast<long long>(completion) * 100 / 100000), core.StretchGrowth != 0);
  if (core.Rotate && rotation != 0) shape.Rotate(rotation);
  return shape;
}
