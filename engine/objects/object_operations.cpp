// object_operations.cpp -- completion, containment, death, fire going out, change of definition,
// value and splitting into components.
#include "engine/objects/object_operations.h"

#include <algorithm>
#include <vector>

#include "common/core/random.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/solid_mask.h"
#include "engine/players/player_list.h"

namespace {

// Completion is counted in steps of a thousandth: mass, shape and components follow a change only
// when it crosses one (or reaches or leaves the whole), so slow growth costs little.
constexpr int CompletionStep = 1000;
// Barrels keep their fill count in the command direction; a full one holds this many pixels.
constexpr std::int32_t BarrelCapacity = 200;

// Whether `inner` is `outer` or lies (at any depth) inside it. Walked outwards without recursion
// and at most once per object, so neither deep nesting nor a damaged record can hang it.
bool Inside(Q7RoundParts& round, const Q7Object& inner, const Q7Object& outer) {
  std::size_t steps = round.Objects.All().size() + 1;
  for (const Q7Object* at = &inner; at && steps > 0; --steps) {
    if (at == &outer) return true;
    at = at->Contained ? round.Objects.Find(at->Contained) : nullptr;
  }
  return false;
}

// Takes the object out of the contents of its container, which then weighs and reads anew.
void TakeOut(Q7RoundParts& round, Q7Object& object) {
  if (!object.Contained) return;
  Q7Object* const container = round.Objects.Find(object.Contained);
  object.Contained = 0;
  if (!container) return;
  std::erase(container->Contents, object.Number);
  UpdateMass(round, *container);
  UpdateOCF(round, *container);
}

// Contents stand in the order of the main list: by category, objects of one ID side by side.
void InsertContent(Q7RoundParts& round, Q7Object& container, const Q7Object& object) {
  const std::int32_t category = object.Category & CategoryMask;
  const auto first = [&](auto condition) {
    return std::find_if(container.Contents.begin(), container.Contents.end(), [&](ObjectNumber number) {
      const Q7Object* const other = round.Objects.Find(number);
      return other && condition(*other);
    });
  };
  auto place = first([&](const Q7Object& other) {
    return (other.Category & CategoryMask) == category && other.Id == object.Id;
  });
  if (place == container.Contents.end())
    place = first([&](const Q7Object& other) { return (other.Category & CategoryMask) <= category; });
  container.Contents.insert(place, object.Number);
}

// Moves the position by `rows`, keeping the sub-pixel part of the exact position (and the pixel
// the exact position's, at the edge of 16.16 too).
void ShiftVertically(Q7Object& object, std::int64_t rows) {
  object.FixY = SaturatedFixed(object.FixY + rows * FixedOne);
  object.Y = RoundFixed(object.FixY);
}

// The shape for a new completion; an unrotated object keeps its bottom edge where it was.
void ReshapeKeepingBottom(Q7Object& object) {
  const Q7Shape before = object.Shape;
  UpdateShape(object);
  const Q7Shape& after = object.Shape;
  if (object.R != 0 || (before.Offset[1] == after.Offset[1] && before.Height == after.Height)) return;
  ShiftVertically(object, std::int64_t{before.Offset[1]} + before.Height - after.Offset[1] - after.Height);
}

bool IsFilledBarrel(Q7ID id) {
  static const Q7ID filled[] = {IdFromText("WBRL"), IdFromText("ABRL"), IdFromText("OBRL")};
  return std::find(std::begin(filled), std::end(filled), id) != std::end(filled);
}

}  // namespace

// Movement steps from the pixel towards the exact position: a pixel beyond what 16.16 holds would
// leave them apart by nearly the whole integer range.
void TakeOwnerColour(const Q7RoundParts& round, Q7Object& object) {
  if (!object.Def || !object.Def->Core.ColorByOwner) return;
  if (const Q7Player* const owner = round.Players.Get(object.Owner))
    object.Color = std::clamp(owner->Color, 0, PlayerColours - 1);
}

void PlaceAt(Q7Object& object, int x, int y) {
  object.FixX = SaturatedFixed(std::int64_t{x} * FixedOne);
  object.FixY = SaturatedFixed(std::int64_t{y} * FixedOne);
  object.X = RoundFixed(object.FixX);
  object.Y = RoundFixed(object.FixY);
}

void UpdateShape(Q7Object& object) {
  if (object.Def->Core.Line) return;
  object.Shape = ShapeAt(object.Def->Core, object.Con, object.R);
}

void EndAction(Q7Object& object) {
  // The command direction stays as well: barrels keep their fill count in it.
  const int dir = object.Action.Dir, comDir = object.Action.ComDir;
  object.Action = Q7ObjectAction{};
  object.Action.Dir = dir;
  object.Action.ComDir = comDir;
}

void FitComponents(Q7Object& object, ComponentFit fit) {
  const Q7IDList& defined = object.Def->Core.Components;
  for (int slot = 0; slot < IdListCapacity; ++slot) {
    std::int32_t count = 0;
    const Q7ID id = defined.GetId(slot, &count);
    if (!id) continue;
    const std::int32_t share =
        SaturatedFixed(std::int64_t{std::max(count, 0)} * std::max(object.Con, 0) / FullCompletion);
    const std::int32_t held = object.Component.GetIdCount(id);
    if (fit == ComponentFit::Limit ? held > share : held < share) object.Component.SetIdCount(id, share, true);
  }
}

void ReleaseContents(Q7RoundParts& round, Q7Object& object, ContentsGo where) {
  Q7Object* const container = where == ContentsGo::IntoContainer && object.Contained
                                  ? round.Objects.FindLive(object.Contained)
                                  : nullptr;
  const std::vector<ObjectNumber> contents = object.Contents;
  for (const ObjectNumber number : contents) {
    Q7Object* const content = round.Objects.FindLive(number);
    if (!content) continue;
    if (container && Enter(round, *content, *container)) continue;
    Exit(round, *content, object.X, object.Y, content->R);
  }
}

void UpdateFace(Q7RoundParts& round, Q7Object& object) {
  UpdateShape(object);
  UpdateSolidMask(round, object);
}

void SetPosition(Q7RoundParts& round, Q7Object& object, int x, int y) {
  if (x == object.X && y == object.Y) {
    PlaceAt(object, x, y);
    return;
  }
  // The mask is found by the position: out before it changes.
  RemoveSolidMask(round, object);
  PlaceAt(object, x, y);
  UpdateSolidMask(round, object);
}

void DoCon(Q7RoundParts& round, Q7Object& object, int change) {
  if (object.Status == 0) return;
  const Q7DefCore& core = object.Def->Core;
  const int before = object.Con;
  const std::int64_t wanted = std::int64_t{before} + change;
  object.Con = SaturatedFixed(core.Oversize ? std::max<std::int64_t>(wanted, 0)
                                            : std::clamp<std::int64_t>(wanted, 0, FullCompletion));
  const int after = object.Con;
  const bool wasComplete = before >= FullCompletion, isComplete = after >= FullCompletion;
  UpdateOCF(round, object);
  if (before / CompletionStep != after / CompletionStep || isComplete || after == 0 || wasComplete) {
    UpdateMass(round, object);
    // The mask lies where the old shape put it: out before the shape or the position change.
    RemoveSolidMask(round, object);
    ReshapeKeepingBottom(object);
    UpdateSolidMask(round, object);
    if (after != before) FitComponents(object, after < before ? ComponentFit::Limit : ComponentFit::Raise);
    if (!isComplete && !core.IncompleteActivity) {
      ReleaseContents(round, object, ContentsGo::IntoContainer);
      object.NeedEnergy = 0;
      if (wasComplete) EndAction(object);
    }
  }
  if (after <= 0) {
    round.Objects.Remove(object);
    return;
  }
  if (wasComplete || !isComplete) return;
  round.Objects.Call(object, "~Completion", {});
  if (object.Status == 0) return;
  round.Objects.Call(object, "~Initialize", {});
}

bool Enter(Q7RoundParts& round, Q7Object& object, Q7Object& container) {
  if (object.Status == 0 || container.Status == 0 || Inside(round, container, object)) return false;
  TakeOut(round, object);
  object.Menu = 0;
  InsertContent(round, container, object);
  object.Contained = container.Number;
  UpdateSolidMask(round, object);
  UpdateOCF(round, object);
  UpdateMass(round, container);
  UpdateOCF(round, container);
  return true;
}

bool Exit(Q7RoundParts& round, Q7Object& object, int x, int y, int r, std::int32_t xdir, std::int32_t ydir,
          std::int32_t rdir) {
  if (object.Status == 0 || !object.Contained) return false;
  TakeOut(round, object);
  PlaceAt(object, x, y);
  object.R = r;
  object.FixR = SaturatedFixed(std::int64_t{r} * FixedOne);
  object.XDir = xdir;
  object.YDir = ydir;
  object.RDir = rdir;
  object.Mobile = 1;
  object.InLiquid = 0;
  object.Menu = 0;
  UpdateFace(round, object);
  UpdateOCF(round, object);
  if (!(object.Category & Q7D_Living) && object.Con < ExitSurvivalCompletion) round.Objects.Remove(object);
  return true;
}

bool Kill(Q7RoundParts& round, Q7Object& object) {
  if (object.Status == 0 || !object.Alive) return false;
  Extinguish(round, object);
  object.Selected = 0;
  object.Alive = 0;
  ReleaseContents(round, object, ContentsGo::Out);
  round.Objects.Call(object, "~Death", {});
  return true;
}

bool Extinguish(Q7RoundParts&, Q7Object& object) {
  const bool burned = object.OnFire != 0;
  object.OnFire = 0;
  return burned;
}

bool ChangeDef(Q7RoundParts& round, Q7Object& object, Q7ID id) {
  const Q7Def* const definition = round.Definitions.Find(id);
  if (object.Status == 0 || !definition) return false;
  Q7Object* const container = object.Contained ? round.Objects.FindLive(object.Contained) : nullptr;
  TakeOut(round, object);
  // An index into the old action map means nothing in the new one.
  EndAction(object);
  object.Action.Dir = 0;
  // The mask is found in the old definition's graphics.
  RemoveSolidMask(round, object);
  object.Def = definition;
  object.Id = id;
  const Q7DefCore& core = definition->Core;
  if (!core.ColorByOwner) object.Color = 0;
  if (!core.Rotate) object.R = object.FixR = object.RDir = 0;
  std::copy_n(core.SolidMask, 6, object.SolidMask);
  UpdateMass(round, object);
  UpdateShape(object);
  object.ResortFlag = true;
  if (container) Enter(round, object, *container);
  UpdateSolidMask(round, object);
  return true;
}

std::int32_t ObjectValue(Q7RoundParts& round, const Q7Object& object) {
  if ((object.Category & Q7D_Living) && !object.Alive) return 0;
  std::int64_t value = object.Def->Core.Value;
  if (IsFilledBarrel(object.Id))
    if (const Q7Def* const empty = round.Definitions.Find(IdFromText("BARL"))) {
      const std::int64_t emptyValue = empty->Core.Value;
      value = emptyValue + (value - emptyValue) * std::clamp(object.Action.ComDir, 0, BarrelCapacity) / BarrelCapacity;
    }
  return SaturatedFixed(value * object.Con / FullCompletion);
}

bool Split2Components(Q7RoundParts& round, Q7Object& object) {
  if (object.Status == 0) return false;
  ReleaseContents(round, object, ContentsGo::IntoContainer);
  Q7Object* const container = object.Contained ? round.Objects.FindLive(object.Contained) : nullptr;
  TakeOut(round, object);
  const Q7IDList components = object.Component;
  // Every unit counts against the limit, made or not: an ID without definition may carry any count.
  int units = 0;
  for (int slot = 0; slot < IdListCapacity && units < SplitComponentLimit; ++slot) {
    std::int32_t count = 0;
    const Q7ID id = components.GetId(slot, &count);
    if (!id) continue;
    for (std::int32_t unit = 0; unit < count && units < SplitComponentLimit; ++unit, ++units) {
      Q7Random& random = round.Generator;
      const int r = random.Random(360);
      const std::int32_t xdir = (random.Random(3) - 1) * FixedOne, ydir = (random.Random(3) - 1) * FixedOne,
                         rdir = (random.Random(3) - 1) * FixedOne;
      Q7Object* const part = round.Objects.Create(id, object.Owner, object.X, object.Y, r, xdir, ydir, rdir);
      // The new part's own scripts ran; they may have removed what is being split.
      if (object.Status == 0) return true;
      if (!part) continue;
      // The fire itself (its calls and sounds) is the burning code's; the part burns on.
      if (object.OnFire) part->OnFire = 1;
      if (container) Enter(round, *part, *container);
    }
  }
  round.Objects.Remove(object);
  return true;
}
