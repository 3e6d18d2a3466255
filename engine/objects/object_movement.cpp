// object_movement.cpp -- moving objects through the landscape.
#include "engine/objects/object_movement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/core/random.h"
#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/action.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/solid_mask.h"

namespace {

// Moves objects through the landscape each frame, one pixel at a time, and stops them at material
// whose density is at least SolidDensity. ExecMovement is the per-frame entry: a contained object
// follows its container, static background stays put, and a mobile object goes through DoMovement.
// DoMovement digs ahead, then moves the object free (horizontal, then vertical, then rotation) or
// attached to a surface, and afterwards handles liquid, contact reactions and hit calls.
// ContactCheck writes per-vertex contact flags into the shape, which FirstContact, AnyContactHas
// and the landing code read, so it must run first. Script calls may remove the object, so Status
// is checked after every one.
constexpr std::int32_t Buoyancy = 6553;       // 0.1 pixels per frame²
constexpr std::int32_t MaxRise = -FixedOne;   // floating objects rise at most 1 pixel per frame
constexpr std::int32_t WaterDrag = 1310;      // 0.02 per frame
constexpr std::int32_t FullTurn = 360 * FixedOne;
constexpr int SolidDensity = 50;

int Sign(long long value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }
// Clamps rather than wraps, so sums of positions and offsets done in long long become the nearest
// int.
int ToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// A vertex's pixel (position plus offset, which a script or a saved round may make anything): one
// short of the integer range at either end, so its four neighbours are pixels as well.
int VertexPixel(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min() + 1LL, std::numeric_limits<int>::max() - 1LL));
}
// Pixel to fixed point, saturating instead of overflowing for pixels far outside the map.
std::int32_t FixedOf(int pixel) { return SaturatedFixed(static_cast<std::int64_t>(pixel) * FixedOne); }

const Q7DefCore& CoreOf(const Q7Object& object) { return object.Def->Core; }

bool Solid(const Q7RoundParts& round, int x, int y) { return round.Landscape.GetDensity(x, y) >= SolidDensity; }

// A rotating definition turns only once Con exceeds 100, so MoveFree neither tips nor turns an
// object while it is at or below that.
bool RotatesNow(const Q7Object& object) { return CoreOf(object).Rotate && object.Con > 100; }

// The first vertex the last contact check found in solid material (0 when none).
int FirstContact(const Q7Shape& shape) {
  // Returns 0 both for "none" and for vertex 0; callers use it only after ContactCheck reported a
  // contact, where 0 means vertex 0 itself.
  for (int i = 0; i < shape.Vertices; ++i)
    if (shape.VertexContact[i] & CNAT_Center) return i;
  return 0;
}

bool AnyContactHas(const Q7Shape& shape, int direction) {
  // Tells which sides the touching vertices are blocked on; MoveFree's landing code uses it to
  // choose a slide direction.
  for (int i = 0; i < shape.Vertices; ++i)
    if ((shape.VertexContact[i] & CNAT_Center) && (shape.VertexContact[i] & direction)) return true;
  return false;
}

void ContactCall(Q7RoundParts& round, Q7Object& object, int direction) {
  // ContactCalls in the definition gates every "~Contact…" call; the called script may remove the
  // object.
  if (CoreOf(object).ContactCalls) round.Objects.Call(object, std::string("~Contact") + ContactDirectionName(direction), {});
}

// Keeps a target pixel within [low, high]; the contact call of the side it was held at.
void BorderBound(Q7RoundParts& round, Q7Object& object, int& target, long long low, long long high, int lowSide,
                 int highSide) {
  // With Offset 6 and a landscape 1000 wide the target is held to −6 … 1006; the caller writes the
  // held pixel back into the fixed value so the next frame does not start beyond the border again.
  if (target < low) {
    target = ToInt(low);
    ContactCall(round, object, lowSide);
  } else if (target > high) {
    target = ToInt(high);
    ContactCall(round, object, highSide);
  }
}

// Beyond this the object only dies: it is moved there at once instead of pixel by pixel.
bool FarOffMap(const Q7RoundParts& round, long long x, long long y) {
  // There is no lower bound on y, so an object high above the map still moves pixel by pixel and
  // is not killed by ExecMovement.
  const long long margin = 64;
  return x < -margin || x > round.Landscape.Width + margin || y > round.Landscape.Height + margin;
}

// Loose pixels thrown up where an object falls into liquid.
void Splash(Q7RoundParts& round, Q7Object& object) {
  // Width times height over 10, at most 20: a 12×8 shape makes 9 tries.
  const long long tries = std::min<long long>(static_cast<long long>(object.Shape.Width) * object.Shape.Height / 10, 20);
  for (long long i = 0; i < tries; ++i) {
    // Samples a 16×16 square starting 8 left of and 5 above the object; only liquid pixels are
    // taken out and thrown up one pixel higher, sideways at −1 … 1.
    const int x = object.X - 8 + round.Generator.Random(16);
    const int y = object.Y - 5 + round.Generator.Random(16);
    if (!round.Landscape.GBackLiquid(x, y)) continue;
    const int sideways = round.Generator.Random(201) - 100;
    const int material = round.Landscape.ExtractMaterial(x, y);
    if (material >= 0) round.PXS.Create(material, x, y - 1, sideways / 100.0, -2.0);
  }
}

// What one frame's move found; DoMovement reacts to it once, after the whole move, instead of at
// every step.
struct MoveResult {
  bool Hit = false;
  bool AttachmentLost = false;
  bool Turned = false;
  bool Tipped = false;
};

void MoveFree(Q7RoundParts& round, Q7Object& object, MoveResult& result) {
  const Q7DefCore& core = CoreOf(object);
  const Q7Landscape& land = round.Landscape;
  // Horizontal.
  object.FixX = SaturatedFixed(static_cast<std::int64_t>(object.FixX) + object.XDir);
  int tx = RoundFixed(object.FixX);
  // BorderBound bits: 1 holds x within the width, 2 holds y below the top, 4 holds y above the
  // bottom.
  if (core.BorderBound & 1) {
    const int before = tx;
    BorderBound(round, object, tx, -static_cast<long long>(object.Shape.Offset[0]),
                static_cast<long long>(land.Width) + object.Shape.Offset[0], CNAT_Left, CNAT_Right);
    if (tx != before) object.FixX = FixedOf(tx);
  }
  if (object.Status == 0) return;
  while (object.X != tx) {
    if (FarOffMap(round, tx, object.Y)) {
      object.MotionX += tx - object.X;
      object.X = tx;
      break;
    }
    // The object's own solid mask is taken out of the landscape before each check, and DoMovement
    // puts it back with UpdateSolidMask once the move is done.
    RemoveSolidMask(round, object);
    const int step = Sign(static_cast<long long>(tx) - object.X);
    if (ContactCheck(round, object, object.X + step, object.Y) == 0) {
      if (object.Status == 0) return;
      object.X += step;
      object.MotionX += step;
      continue;
    }
    if (object.Status == 0) return;
    const int friction = object.Shape.VertexFriction[FirstContact(object.Shape)];
    // Setting the target to the current pixel ends the loop, and the fixed value is pulled back so
    // the blocked part of the move is lost.
    tx = object.X;
    object.FixX = FixedOf(object.X);
    result.Hit = true;
    Transfer(object.XDir, object.YDir, -1);
    Friction(object.YDir, friction);
  }
  // Vertical.
  object.FixY = SaturatedFixed(static_cast<std::int64_t>(object.FixY) + object.YDir);
  int ty = RoundFixed(object.FixY);
  if (core.BorderBound & 2) {
    const int before = ty;
    BorderBound(round, object, ty, -static_cast<long long>(object.Shape.Offset[1]), 1000000, CNAT_Top, CNAT_Bottom);
    if (ty != before) object.FixY = FixedOf(ty);
  }
  if (core.BorderBound & 4) {
    const int before = ty;
    BorderBound(round, object, ty, -1000000, static_cast<long long>(land.Height) + object.Shape.Offset[1], CNAT_Top,
                CNAT_Bottom);
    if (ty != before) object.FixY = FixedOf(ty);
  }
  if (object.Status == 0) return;
  while (object.Y != ty) {
    if (FarOffMap(round, object.X, ty)) {
      object.MotionY += ty - object.Y;
      object.Y = ty;
      break;
    }
    RemoveSolidMask(round, object);
    const int step = Sign(static_cast<long long>(ty) - object.Y);
    if (ContactCheck(round, object, object.X, object.Y + step) == 0) {
      if (object.Status == 0) return;
      object.Y += step;
      object.MotionY += step;
      continue;
    }
    // The contact call inside ContactCheck may have removed the object even though a contact was
    // found.
    if (object.Status == 0) return;
    const Q7Shape& shape = object.Shape;
    const int first = FirstContact(shape);
    ty = object.Y;
    object.FixY = FixedOf(object.Y);
    result.Hit = true;
    Friction(object.XDir, shape.VertexFriction[first]);
    // Landing: it slides off to a side that is open below it, or stops; a body landing on one
    // corner starts to tip over.
    if (!AnyContactHas(shape, CNAT_Left)) {
      Transfer(object.YDir, object.XDir, -1);
    } else if (!AnyContactHas(shape, CNAT_Right)) {
      Transfer(object.YDir, object.XDir, 1);
    } else {
      // Tipping starts only for a rotating object touching with a single vertex; the sign passed
      // is the opposite of that vertex's x offset, so a lone contact at VertexX 4 passes −1.
      if (RotatesNow(object) && shape.ContactCount == 1) {
        Transfer(object.YDir, object.RDir, -Sign(shape.VertexX[first]));
        result.Tipped = true;
      }
      object.YDir = 0;
    }
  }
  // Rotation.
  if (!RotatesNow(object) || object.RDir == 0) return;
  // The turn is five times RDir, capped at one full turn per frame either way.
  const std::int64_t turn = std::clamp<std::int64_t>(static_cast<std::int64_t>(object.RDir) * 5, -FullTurn, FullTurn);
  object.FixR = SaturatedFixed(object.FixR + turn);
  // A Rotate above 1 is the largest angle in degrees on either side: with Rotate 30, FixR is held
  // to ±30 and the rotation speed stops there.
  if (core.Rotate > 1) {
    const std::int64_t limit = std::min<std::int64_t>(static_cast<std::int64_t>(core.Rotate) * FixedOne, FullTurn);
    if (object.FixR < -limit || object.FixR > limit) {
      object.FixR = SaturatedFixed(std::clamp<std::int64_t>(object.FixR, -limit, limit));
      object.RDir = 0;
    }
  }
  const int target = RoundFixed(object.FixR);
  // R moves one degree per step with the shape rebuilt and checked in place; on contact the
  // previous angle and shape are restored and turning stops for this frame.
  while (object.R != target) {
    const Q7Shape saved = object.Shape;
    const int previous = object.R;
    object.R += Sign(static_cast<long long>(target) - object.R);
    UpdateShape(object);
    if (ContactCheck(round, object, object.X, object.Y) == 0) {
      if (object.Status == 0) return;
      result.Turned = true;
      continue;
    }
    if (object.Status == 0) return;
    const int touching = object.Shape.ContactCount;
    object.R = previous;
    object.Shape = saved;
    object.FixR = FixedOf(object.R);
    result.Hit = true;
    // Only when one vertex touches and the vertical landing did not already tip the object this
    // frame.
    if (touching == 1 && !result.Tipped) Transfer(object.RDir, object.YDir, -1);
    object.RDir = 0;
    break;
  }
  // Kept within −180 … 180 degrees.
  const std::int32_t half = 180 * FixedOne;
  if (object.FixR > half || object.FixR < -half) {
    // A FixR of 190 degrees becomes (190 + 180) mod 360 − 180 = −170, and R shifts by the same
    // −360 so the integer and fixed angles stay together.
    const std::int64_t wrapped = ((static_cast<std::int64_t>(object.FixR) + half) % FullTurn + FullTurn) % FullTurn - half;
    const int shift = RoundFixed(SaturatedFixed(wrapped - object.FixR));
    object.FixR = SaturatedFixed(wrapped);
    object.R += shift;
  }
}

// Moves x and y together, diagonally if need be, and on every step pulls the position onto each
// surface the action attaches to; a step that finds no surface flags the attachment as lost.
void MoveAttached(Q7RoundParts& round, Q7Object& object, MoveResult& result) {
  const Q7DefCore& core = CoreOf(object);
  const Q7Landscape& land = round.Landscape;
  object.FixX = SaturatedFixed(static_cast<std::int64_t>(object.FixX) + object.XDir);
  object.FixY = SaturatedFixed(static_cast<std::int64_t>(object.FixY) + object.YDir);
  int tx = RoundFixed(object.FixX), ty = RoundFixed(object.FixY);
  if (core.BorderBound & 1)
    BorderBound(round, object, tx, -static_cast<long long>(object.Shape.Offset[0]),
                static_cast<long long>(land.Width) + object.Shape.Offset[0], CNAT_Left, CNAT_Right);
  if (core.BorderBound & 2)
    BorderBound(round, object, ty, -static_cast<long long>(object.Shape.Offset[1]), 1000000, CNAT_Top, CNAT_Bottom);
  if (core.BorderBound & 4)
    BorderBound(round, object, ty, -1000000, static_cast<long long>(land.Height) + object.Shape.Offset[1], CNAT_Top,
                CNAT_Bottom);
  if (object.Status == 0) return;
  // At least one step, even without speed: clinging to a surface (and being carried by it) is
  // part of it.
  do {
    if (FarOffMap(round, tx, ty)) {
      object.MotionX += tx - object.X;
      object.MotionY += ty - object.Y;
      object.X = tx;
      object.Y = ty;
      break;
    }
    RemoveSolidMask(round, object);
    const int stepX = object.X + Sign(static_cast<long long>(tx) - object.X);
    const int stepY = object.Y + Sign(static_cast<long long>(ty) - object.Y);
    int x = stepX, y = stepY;
    bool surface = false;
    for (const int direction : {CNAT_Left, CNAT_Right, CNAT_Top, CNAT_Bottom})
      if (object.Action.Attach & direction) surface = AttachToSurface(round, object, x, y, direction) || surface;
    if (!surface) result.AttachmentLost = true;
    if (ContactCheck(round, object, x, y) != 0) {
      if (object.Status == 0) return;
      tx = object.X;
      ty = object.Y;
      object.FixX = FixedOf(object.X);
      object.FixY = FixedOf(object.Y);
      result.Hit = true;
      break;
    }
    if (object.Status == 0) return;
    object.MotionX += x - object.X;
    object.MotionY += y - object.Y;
    object.X = x;
    object.Y = y;
    // When the surface moved the step away from where the speed pointed, the speed on that axis is
    // dropped and its travel ends.
    if (x != stepX) {
      tx = object.X;
      object.XDir = 0;
      object.FixX = FixedOf(object.X);
    }
    if (y != stepY) {
      ty = object.Y;
      object.YDir = 0;
      object.FixY = FixedOf(object.Y);
    }
  } while (object.X != tx || object.Y != ty);
}

// A digging action clears the landscape where the object is about to be: its whole rectangle, or
// a round hole of the action's size grown with the object.
void DigAhead(Q7RoundParts& round, Q7Object& object) {
  const Q7Action* const action = CurrentAction(object);
  if (!action || action->DigFree <= 0) return;
  // Digs where the object will be after this frame's speed, before moving, so the move that
  // follows finds the hole already there.
  const int x = RoundFixed(SaturatedFixed(static_cast<std::int64_t>(object.FixX) + object.XDir));
  const int y = RoundFixed(SaturatedFixed(static_cast<std::int64_t>(object.FixY) + object.YDir));
  const Q7Shape& shape = object.Shape;
  if (action->DigFree == 1) {
    round.Landscape.DigFreeRect(ToInt(static_cast<long long>(x) + shape.Offset[0]),
                                ToInt(static_cast<long long>(y) + shape.Offset[1]), shape.Width, shape.Height);
    return;
  }
  // A growing object digs a smaller hole: DigFree 10 at Con 50000 gives 10 × 50000 × 6 / 500000 =
  // 6.
  const long long radius = object.Con >= FullCompletion
                               ? action->DigFree
                               : static_cast<long long>(action->DigFree) * object.Con * 6 / 500000;
  round.Landscape.DigFree(x, ToInt(static_cast<long long>(y) - 1), ToInt(radius), object.Action.Data != 0);
}

void DoMovement(Q7RoundParts& round, Q7Object& object) {
  const Q7DefCore& core = CoreOf(object);
  object.MotionX = object.MotionY = 0;
  // HorizontalFix clears sideways speed every frame before any move.
  if (core.HorizontalFix) object.XDir = 0;
  DigAhead(round, object);
  MoveResult result;
  if (object.Action.Attach == 0) {
    MoveFree(round, object, result);
  } else {
    MoveAttached(round, object, result);
  }
  if (object.Status == 0) return;
  UpdateSolidMask(round, object);
  // Liquid at the float point.
  const long long floatY = object.Y + static_cast<long long>(object.Con) * core.Float / FullCompletion - 1;
  if (round.Landscape.GBackLiquid(object.X, ToInt(floatY))) {
    if (!object.InLiquid) {
      const long long speed = std::llabs(object.XDir) + std::llabs(object.YDir);
      // A splash happens only on entering liquid, for the summed speed at HitSpeed2 or more and a
      // mass above 3.
      if (speed >= HitSpeed2 && object.Mass > 3) Splash(round, object);
      object.InLiquid = 1;
      // Falling into liquid is not reported as losing the attachment.
      result.AttachmentLost = false;
    }
  } else {
    object.InLiquid = 0;
  }
  if (result.Hit) ContactReaction(round, object);
  if (object.Status == 0) return;
  if (result.AttachmentLost) AttachmentLost(round, object);
  if (result.Hit) {
    // Each hit call runs only when its OCF flag is set, and the object is checked before each
    // because the previous call may have removed it.
    for (const auto& [flag, name] : {std::pair{OCF_HitSpeed1, "~Hit"}, {OCF_HitSpeed2, "~Hit2"}, {OCF_HitSpeed3, "~Hit3"}}) {
      if (object.Status == 0) return;
      if (object.OCF & flag) round.Objects.Call(object, name, {});
    }
  }
  if (object.Status == 0) return;
  // A turn changes the shape, so shape and solid mask are rebuilt after everything else.
  if (result.Turned) {
    UpdateShape(object);
    UpdateSolidMask(round, object);
  }
}

}  // namespace

// Moves nothing: it tests the shape as if placed at x, y and returns how many vertices are in
// solid material, recording each vertex's material and which of its four neighbours are solid.
int ContactCheck(Q7RoundParts& round, Q7Object& object, int x, int y) {
  Q7Shape& shape = object.Shape;
  shape.ContactCNAT = 0;
  shape.ContactCount = 0;
  for (int i = 0; i < shape.Vertices; ++i) {
    // VertexPixel keeps each vertex one short of the int range, so the ±1 neighbour tests below
    // cannot overflow.
    const int vx = VertexPixel(static_cast<long long>(x) + shape.VertexX[i]);
    const int vy = VertexPixel(static_cast<long long>(y) + shape.VertexY[i]);
    shape.VertexContact[i] = 0;
    shape.VertexMaterial[i] = round.Landscape.GetMat(vx, vy);
    if (!Solid(round, vx, vy)) continue;
    shape.ContactCNAT |= shape.VertexCNAT[i];
    shape.VertexContact[i] |= CNAT_Center;
    ++shape.ContactCount;
    if (Solid(round, vx, vy - 1)) shape.VertexContact[i] |= CNAT_Top;
    if (Solid(round, vx, vy + 1)) shape.VertexContact[i] |= CNAT_Bottom;
    if (Solid(round, vx - 1, vy)) shape.VertexContact[i] |= CNAT_Left;
    if (Solid(round, vx + 1, vy)) shape.VertexContact[i] |= CNAT_Right;
  }
  // The count is kept before the calls, so the result is this check's own count even if a call
  // changes the shape.
  const int count = shape.ContactCount;
  if (shape.ContactCNAT != 0 && CoreOf(object).ContactCalls) {
    const int found = shape.ContactCNAT;
    // Calls go left, right, top, bottom, and stop at the first call returning non-zero or removing
    // the object.
    for (const int direction : {CNAT_Left, CNAT_Right, CNAT_Top, CNAT_Bottom}) {
      if (!(found & direction)) continue;
      if (round.Objects.Call(object, std::string("~Contact") + ContactDirectionName(direction), {}) != 0) break;
      if (object.Status == 0) break;
    }
  }
  return count;
}

// Returns whether any vertex facing the direction found solid material within reach; x and y are
// shifted so the vertex ends one pixel short of it.
bool AttachToSurface(Q7RoundParts& round, Q7Object& object, int& x, int& y, int direction) {
  const int dx = direction == CNAT_Left ? -1 : direction == CNAT_Right ? 1 : 0;
  const int dy = direction == CNAT_Top ? -1 : direction == CNAT_Bottom ? 1 : 0;
  Q7Shape& shape = object.Shape;
  bool found = false;
  int carry = 0;
  for (int i = 0; i < shape.Vertices; ++i) {
    if (!(shape.VertexCNAT[i] & direction)) continue;
    // Probes from 4 pixels back to 5 ahead: solid first found 3 below a bottom vertex gives k = 2,
    // so y moves down 2.
    for (int k = -5; k <= 4; ++k) {
      const int px = ToInt(static_cast<long long>(x) + shape.VertexX[i] + (k + 1) * dx);
      const int py = ToInt(static_cast<long long>(y) + shape.VertexY[i] + (k + 1) * dy);
      if (!Solid(round, px, py)) continue;
      x += k * dx;
      y += k * dy;
      found = true;
      shape.AttachMaterial = round.Landscape.GetMat(px, py);
      // A moving solid mask's shade is its motion: what stands on it goes along.
      if (shape.AttachMaterial >= 0 && shape.AttachMaterial == round.Materials.Known.Vehicle) {
        const int pixel = round.Landscape.GetPix(px, py);
        carry = ((pixel - 0x80) & 0x3F) % 3 - 1;
      }
      break;
    }
  }
  // The carry taken from the last vehicle pixel found is added once, after all vertices.
  x += carry;
  return found;
}

void Fall(Q7RoundParts& round, Q7Object& object) {
  const Q7DefCore& core = CoreOf(object);
  // Without liquid or without a Float value only gravity acts.
  if (!object.InLiquid || !core.Float) {
    object.YDir = SaturatedFixed(static_cast<std::int64_t>(object.YDir) + round.Landscape.Gravity);
    return;
  }
  // Buoyancy lowers YDir each frame, but the object never rises faster than MaxRise.
  object.YDir = std::max(SaturatedFixed(static_cast<std::int64_t>(object.YDir) - Buoyancy), MaxRise);
  for (std::int32_t* speed : {&object.XDir, &object.RDir}) {
    // Drag pulls XDir and RDir toward zero; speeds within ±WaterDrag are left as they are instead
    // of flipping sign.
    if (*speed > WaterDrag) {
      *speed -= WaterDrag;
    } else if (*speed < -WaterDrag) {
      *speed += WaterDrag;
    }
  }
  const long long floatY = object.Y + static_cast<long long>(object.Con) * core.Float / FullCompletion - 2;
  // Two pixels above the float point out of the liquid, rising stops, so a floating object settles
  // at the surface.
  if (!round.Landscape.GBackLiquid(object.X, ToInt(floatY)) && object.YDir < 0) object.YDir = 0;
}

void PrepareActionFrame(Q7RoundParts& round, Q7Object& object) {
  const Q7DefCore& core = CoreOf(object);
  // Attachment is reset every frame; only a resting, nearly upright object takes the definition's
  // UprightAttach, and becomes mobile with it.
  object.Action.Attach = 0;
  if (!object.Mobile && core.UprightAttach && object.R >= -10 && object.R <= 10) {
    object.Action.Attach = core.UprightAttach;
    object.Mobile = 1;
  }
  // An object with no action (Index below 0) falls on its own; one with an action is left to it.
  if (object.Action.Index < 0 && object.Mobile) Fall(round, object);
}

void Straighten(Q7RoundParts& round, Q7Object& object) {
  // Only small tilts of −10 … 10 degrees are straightened, and only when the upright shape touches
  // no solid material.
  if (object.R == 0 || object.R < -10 || object.R > 10) return;
  const Q7Shape saved = object.Shape;
  const int previous = object.R;
  object.R = 0;
  UpdateShape(object);
  if (ContactCheck(round, object, object.X, object.Y) != 0) {
    if (object.Status == 0) return;
    object.R = previous;
    object.Shape = saved;
    return;
  }
  if (object.Status == 0) return;
  object.FixR = 0;
  UpdateSolidMask(round, object);
}

void ExecMovement(Q7RoundParts& round, Q7Object& object) {
  const Q7DefCore& core = CoreOf(object);
  // Find also returns a container that has been removed but not yet deleted, so its contents keep
  // following it until then.
  if (object.Contained) {
    if (const Q7Object* container = round.Objects.Find(object.Contained)) {
      object.X = container->X;
      object.Y = container->Y;
      object.FixX = FixedOf(object.X);
      object.FixY = FixedOf(object.Y);
      object.XDir = container->XDir;
      object.YDir = container->YDir;
    }
    return;
  }
  if (object.Category & Q7D_StaticBack) return;
  if (object.Mobile) {
    DoMovement(round, object);
    if (object.Status == 0) return;
    // An object with no speed left stops being mobile, so later frames skip DoMovement for it.
    if (!object.XDir && !object.YDir && !object.RDir) object.Mobile = 0;
    if (!object.RDir) Straighten(round, object);
  } else {
    Straighten(round, object);
    // A resting object is made mobile again with all speeds zero whenever Tick10 is 0, so it
    // starts to fall if the ground under it has gone.
    if (round.Counters.Tick10 == 0) {
      object.XDir = object.YDir = object.RDir = 0;
      object.FixX = FixedOf(object.X);
      object.FixY = FixedOf(object.Y);
      object.FixR = FixedOf(object.R);
      object.Mobile = 1;
    }
  }
  if (object.Status == 0) return;
  // A definition that does not rotate always ends the frame at R 0.
  if (!core.Rotate) object.R = 0;
  // Sideways or through the bottom out of the map: the object dies. Above the map it may fly.
  if (object.X < 0 || object.X > round.Landscape.Width || object.Y > round.Landscape.Height) {
    object.Alive = 0;
    round.Objects.Remove(object);
  }
}
