// object_file_checks.cpp -- the ranges of an object's loaded values.
#include "engine/objects/object_file_checks.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/definition/definition.h"
#include "common/log/log.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object.h"

namespace {

// Fixes logged one by one; the rest are counted.
constexpr int LoggedFixLimit = 20;
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
// Pixel positions and rotations whose 16.16 values fit 32 bits. A rotation is wrapped into
// -180 … 180 only when the object turns, so a new object keeps the angle it was made with.
constexpr std::int32_t LowestPosition = -32768, HighestPosition = 32767;
// Shape sizes and offsets: a sum with a position cannot leave 32 bits.
constexpr std::int32_t ShapeLimit = 32767;
constexpr std::int32_t LastFirePhase = 14, LastColor = 7, LastMenu = 11, CNATBits = 31, FullFriction = 100;
constexpr std::int32_t LongestRemovalDelay = 2, LongestViewEnergy = 100;

// A flag is 0 or 1: any other value is made 1.
void Flag(std::int32_t& value, std::string_view key, ObjectFileFixes& fixes) {
  if (value == 0 || value == 1) return;
  fixes.Note(std::string(key) + " " + std::to_string(value) + " is no flag, now 1");
  value = 1;
}

// The pixel value and its 16.16 value agree; the pixel value counts.
void Position(std::int32_t& pixel, std::int32_t& fixed, std::string_view key, std::string_view fixedKey,
              ObjectFileFixes& fixes) {
  fixes.Limit(pixel, LowestPosition, HighestPosition, key);
  if (RoundFixed(fixed) == pixel) return;
  fixes.Note(std::string(fixedKey) + " " + std::to_string(fixed) + " does not round to " + std::to_string(pixel));
  fixed = pixel * FixedOne;
}

void CheckShape(Q7Shape& shape, ObjectFileFixes& fixes) {
  fixes.Limit(shape.Vertices, 0, MaxVertices, "Vertices");
  fixes.Limit(shape.Width, 0, ShapeLimit, "Width");
  fixes.Limit(shape.Height, 0, ShapeLimit, "Height");
  fixes.Limit(shape.FireTop, 0, ShapeLimit, "FireTop");
  for (std::int32_t& offset : shape.Offset) fixes.Limit(offset, -ShapeLimit, ShapeLimit, "Offset");
  for (int i = 0; i < MaxVertices; ++i) {
    fixes.Limit(shape.VertexX[i], -ShapeLimit, ShapeLimit, "VertexX");
    fixes.Limit(shape.VertexY[i], -ShapeLimit, ShapeLimit, "VertexY");
    fixes.Limit(shape.VertexCNAT[i], 0, CNATBits, "VertexCNAT");
    fixes.Limit(shape.VertexFriction[i], 0, FullFriction, "VertexFriction");
  }
}

// The mask's rectangle lies within the graphics it is taken from (none without graphics); while it
// is put, one landscape pixel is remembered for each pixel of the rectangle.
void CheckSolidMask(Q7Object& object, const Q7Def& definition, ObjectFileFixes& fixes) {
  std::int32_t* const mask = object.SolidMask;
  if (std::all_of(mask, mask + 6, [](std::int32_t value) { return value == -1; }))
    std::copy_n(definition.Core.SolidMask, 6, mask);
  const bool graphics = !definition.Graphics.empty();
  const std::int32_t width = graphics ? definition.Graphics.front().Width : 0;
  const std::int32_t height = graphics ? definition.Graphics.front().Height : 0;
  fixes.Limit(mask[0], 0, width, "SolidMask x");
  fixes.Limit(mask[1], 0, height, "SolidMask y");
  fixes.Limit(mask[2], 0, width - mask[0], "SolidMask width");
  fixes.Limit(mask[3], 0, height - mask[1], "SolidMask height");
  fixes.Limit(mask[4], -ShapeLimit, ShapeLimit, "SolidMask target x");
  fixes.Limit(mask[5], -ShapeLimit, ShapeLimit, "SolidMask target y");
  const std::size_t pixels = object.MaskPut ? static_cast<std::size_t>(mask[2]) * static_cast<std::size_t>(mask[3]) : 0;
  if (object.MaskBackground.size() == pixels) return;
  // Sky where the file says nothing: a put mask can always be taken out again.
  fixes.Note("MaskBackground of " + std::to_string(object.MaskBackground.size()) + " pixels made " +
             std::to_string(pixels));
  object.MaskBackground.resize(pixels, 0);
}

// The action by its name in the definition, without calls; direction, phase and phase counter
// within it. Without such an action the object has none.
void CheckAction(Q7ObjectAction& action, const Q7Def& definition, ObjectFileFixes& fixes) {
  if (action.Name == "Idle" || action.Name == "ActIdle") action.Name.clear();
  action.Index = action.Name.empty() ? -1 : definition.ActionMap.FindFirst(action.Name);
  std::int32_t lastDir = 1, lastPhase = 0, lastDelay = 0;
  if (action.Index >= 0) {
    const Q7Action& current = definition.ActionMap.Actions[static_cast<std::size_t>(action.Index)];
    lastDir = std::max(current.Directions - 1, 0);
    lastPhase = std::max(current.Length - 1, 0);
    lastDelay = std::max(current.Delay - 1, 0);
  } else if (!action.Name.empty()) {
    fixes.Note("no action \"" + action.Name + "\" in the definition, none taken");
    action = Q7ObjectAction{};
  }
  fixes.Limit(action.Dir, 0, lastDir, "Dir");
  fixes.Limit(action.Phase, 0, lastPhase, "Phase");
  fixes.Limit(action.PhaseDelay, 0, lastDelay, "PhaseDelay");
  fixes.Limit(action.Time, 0, Largest, "ActionTime");
}

}  // namespace

void ObjectFileFixes::StartSection(int section, Q7ID id) {
  Section = section;
  Id = id;
}

void ObjectFileFixes::Note(std::string_view what) {
  if (++Fixes > LoggedFixLimit) return;
  Log("Objects.txt, object " + std::to_string(Section) + " (" + IdToText(Id) + "): " + std::string(what) + ".");
}

void ObjectFileFixes::Limit(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view key) {
  if (value >= low && value <= high) return;
  const std::int32_t fixed = std::clamp(value, low, high);
  Note(std::string(key) + " " + std::to_string(value) + " out of " + std::to_string(low) + ".." +
       std::to_string(high) + ", now " + std::to_string(fixed));
  value = fixed;
}

void ObjectFileFixes::Finish() const {
  if (Fixes > LoggedFixLimit)
    Log("Objects.txt: " + std::to_string(Fixes - LoggedFixLimit) + " more fixes like these.");
}

void CheckObjectValues(Q7Object& object, const Q7Def& definition, int materials, ObjectFileFixes& fixes) {
  fixes.Limit(object.Status, 0, 1, "Status");
  fixes.Limit(object.RemovalDelay, 0, LongestRemovalDelay, "RemovalDelay");
  for (const auto& [player, key] :
       {std::pair{&object.Owner, "Owner"}, {&object.Controller, "Controller"}, {&object.Base, "Base"}})
    fixes.Limit(*player, NoOwner, Largest, key);
  Position(object.X, object.FixX, "X", "FixX", fixes);
  Position(object.Y, object.FixY, "Y", "FixY", fixes);
  Position(object.R, object.FixR, "Rotation", "FixR", fixes);
  fixes.Limit(object.NoCollectDelay, 0, Largest, "NoCollectDelay");
  fixes.Limit(object.Menu, 0, LastMenu, "Menu");
  fixes.Limit(object.MaskPutMotion, -1, 1, "MaskPutMotion");
  fixes.Limit(object.Con, 0, FullCompletion, "Size");
  fixes.Limit(object.Mass, 1, Largest, "Mass");
  for (const auto& [amount, key] : {std::pair{&object.Damage, "Damage"}, {&object.Energy, "Energy"},
                                    {&object.MagicEnergy, "MagicEnergy"}, {&object.Breath, "Breath"}})
    fixes.Limit(*amount, 0, Largest, key);
  fixes.Limit(object.FirePhase, 0, LastFirePhase, "FirePhase");
  fixes.Limit(object.Color, 0, LastColor, "Color");
  fixes.Limit(object.InMat, -1, materials - 1, "InMat");
  fixes.Limit(object.ViewEnergy, 0, LongestViewEnergy, "ViewEnergy");
  for (const auto& [flag, key] :
       {std::pair{&object.Alive, "Alive"}, {&object.Mobile, "Mobile"}, {&object.Selected, "Selected"},
        {&object.OnFire, "OnFire"}, {&object.InLiquid, "InLiquid"}, {&object.EntranceStatus, "EntranceStatus"},
        {&object.NeedEnergy, "NeedEnergy"}, {&object.MaskPut, "MaskPut"}})
    Flag(*flag, key, fixes);
  for (int slot = 0; slot < IdListCapacity; ++slot)
    fixes.Limit(object.Component.Counts[slot], 0, Largest, "Component count");
  CheckShape(object.Shape, fixes);
  CheckSolidMask(object, definition, fixes);
  CheckAction(object.Action, definition, fixes);
}
