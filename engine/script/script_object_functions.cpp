// script_object_functions.cpp -- the object functions of the script library. An object argument
// of 0 stands for the object the script runs for (`this`); a value that names no object, or names a
// removed one, is none, and the function gives its neutral result. Coordinates called relative are
// relative to `this` when the script runs for an object. Speeds are tenths of a pixel per frame.
#include "engine/script/script_object_functions.h"

#include <algorithm>
#include <vector>

#include "common/core/random.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/objects/construction_site.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/object_search.h"
#include "engine/objects/solid_mask.h"
#include "engine/players/player_list.h"
#include "engine/script/script_engine.h"
#include "engine/script/script_object_access.h"
#include "engine/script/script_values.h"

namespace objectfunctions {
namespace {

constexpr std::int32_t CompletionPerPercent = FullCompletion / 100;
constexpr std::int32_t LastDegree = 359;

// Script speeds in tenths and the 16.16 speeds, rounded to the nearest (halves away from 0) both ways.
std::int32_t FromTenths(std::int32_t tenths) {
  // The product is taken in 64 bits so a large tenths value cannot wrap before the division.
  // Adding 5 with the value's sign before the truncating division rounds to the nearest, with
  // halves away from 0. SaturatedFixed then brings the result back to 32 bits.
  const std::int64_t scaled = std::int64_t{tenths} * FixedOne;
  return SaturatedFixed((scaled + (scaled < 0 ? -5 : 5)) / 10);
}
std::int32_t ToTenths(std::int32_t speed) {
  const std::int64_t scaled = std::int64_t{speed} * 10;
  return SaturatedFixed((scaled + (scaled < 0 ? -FixedOne / 2 : FixedOne / 2)) / FixedOne);
}
// Argument 0 is the speed in tenths and argument 1 the object. Besides the speed field it sets
// Mobile to 1. It returns 1, or 0 without object, through Change.
std::int32_t SetSpeed(Q7ScriptEngine& engine, const Q7ScriptCall& call, Arguments a, std::int32_t Q7Object::*speed) {
  return Change(engine, call, a[1], [&](Q7Object& object) {
    object.*speed = FromTenths(a[0]);
    object.Mobile = 1;
  });
}

// Without object the result is 0, the same as a real speed of 0.
std::int32_t GetSpeed(Q7ScriptEngine& engine, const Q7ScriptCall& call, Arguments a, std::int32_t Q7Object::*speed) {
  return Read(engine, call, a[0], [speed](const Q7Object& object) { return ToTenths(object.*speed); });
}

// Local and SetLocal check this before the object is looked up, so a bad index gives 0 just like a
// missing object and never touches Locals.
bool IsLocalIndex(std::int32_t index) { return index >= 0 && index < ObjectLocalCount; }

// Players are matched by their Number field, not by their place in the list.
bool PlayerExists(const Q7RoundParts& round, int player) {
  const auto& players = round.Players.Players;
  return std::any_of(players.begin(), players.end(), [player](const Q7Player& each) { return each.Number == player; });
}

// Contents clinging to their container (an attach action) are carried outside it.
bool Attached(const Q7Object& object) {
  // An object without a current action is not attached.
  const Q7Action* const action = CurrentAction(object);
  return action && action->Procedure == DFA_ATTACH;
}

// Walks Contents in stored order. Numbers that FindLive no longer finds are passed over before the
// condition is asked, so a condition with side effects, such as the counter in Contents, only sees
// live objects.
template <typename Condition>
Q7Object* FirstContent(Q7ScriptEngine& engine, const Q7Object& container, Condition condition) {
  for (const ObjectNumber number : container.Contents)
    if (Q7Object* const content = ObjectsOf(engine).FindLive(number); content && condition(*content)) return content;
  return nullptr;
}

// A removed or unknown number reads as id 0.
Q7ID IdOf(Q7ScriptEngine& engine, ObjectNumber number) {
  const Q7Object* const object = ObjectsOf(engine).FindLive(number);
  return object ? object->Id : 0;
}

// Called for an object, the new object is always its owner's.
int OwnerFor(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t owner) {
  // Find rather than FindLive, so a script whose object was removed still hands out that object's
  // owner. The owner argument counts only when the script runs for no object.
  if (const Q7Object* const self = call.Object ? ObjectsOf(engine).Find(call.Object) : nullptr) return self->Owner;
  return owner;
}

// Arguments: 0 the id, 1 and 2 the position relative to `this`, 3 the owner. Every speed and the
// rotation start at 0, and `con` is the completion.
Q7Object* CreateAt(Q7ScriptEngine& engine, const Q7ScriptCall& call, Arguments a, int con) {
  const Point at = Relative(engine, call, a[1], a[2]);
  return ObjectsOf(engine).Create(static_cast<Q7ID>(a[0]), OwnerFor(engine, call, a[3]), at.X, at.Y, 0, 0, 0, 0, con);
}

// FindObject's and ObjectCount's conditions: id, ocf, action, target and container arguments.
Q7ObjectCriteria CriteriaOf(Q7ScriptEngine& engine, const Q7ScriptCall& call, Arguments a) {
  // Arguments 1 to 4 are the area, read by AreaOf. The calling object is put in Excluded.
  // TargetGiven keeps whether a target was given at all, because Target may be 0 when the value
  // names no object.
  Q7ObjectCriteria criteria;
  criteria.Id = static_cast<Q7ID>(a[0]);
  criteria.OCF = static_cast<std::uint32_t>(a[5]);
  criteria.Excluded = call.Object;
  criteria.Action = engine.TextOf(a[6]);
  criteria.TargetGiven = a[7] != 0;
  criteria.Target = ObjectNumberOf(a[7]);
  // A container argument of 0 leaves the criteria's default container rule. Any other value than
  // NoContainerValue asks for exactly the container it names.
  if (a[8] == NoContainerValue) {
    criteria.Container = ContainerRule::NotContained;
  } else if (a[8] != 0) {
    criteria.Container = ContainerRule::Exactly;
    criteria.ContainerNumber = ObjectNumberOf(a[8]);
  }
  return criteria;
}

// ObjectCount passes NotAllowed, so w = h = −1 there falls through to the rectangle case.
enum class NearestMode { Allowed, NotAllowed };
// The area of the x, y, w, h arguments: all 0 anywhere, w = h = 0 the shapes at the point, w = h = −1
// nearest to the point, else positions in the rectangle.
Q7SearchArea AreaOf(Q7ScriptEngine& engine, const Q7ScriptCall& call, Arguments a, NearestMode nearest) {
  Q7SearchArea area;
  // The all-zero test comes before Relative, so 0, 0, 0, 0 means anywhere even for a script with
  // an object, not the point of `this`.
  if (!a[1] && !a[2] && !a[3] && !a[4]) return area;
  const Point at = Relative(engine, call, a[1], a[2]);
  area.X = at.X;
  area.Y = at.Y;
  area.Width = a[3];
  area.Height = a[4];
  // With `this` at (100, 50) and arguments 10, 0, 0, 0, the search is AtPoint at (110, 50).
  if (a[3] == 0 && a[4] == 0) {
    area.Mode = SearchMode::AtPoint;
  } else if (nearest == NearestMode::Allowed && a[3] == -1 && a[4] == -1) {
    area.Mode = SearchMode::Nearest;
  } else {
    area.Mode = SearchMode::InRectangle;
  }
  return area;
}

}  // namespace

// Creation and removal.
std::int32_t CreateObject(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The object is made at full completion. Handle turns a failed creation into 0.
  return Handle(CreateAt(engine, call, a, FullCompletion));
}
// With the adjust argument the ground is prepared first, as for a building a player starts with.
std::int32_t CreateConstruction(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point at = Relative(engine, call, a[1], a[2]);
  // Argument 4 is the completion in percent and argument 5 the adjust flag.
  const int completion = SaturatedFixed(std::int64_t{a[4]} * CompletionPerPercent);
  return Handle(::CreateConstruction(RoundOf(engine), static_cast<Q7ID>(a[0]), OwnerFor(engine, call, a[3]), at.X, at.Y,
                                     completion, a[5] != 0));
}
std::int32_t CreateContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const container = ObjectArgument(engine, call, a[1]);
  if (!container) return 0;
  // The new object takes the container's owner and position. OwnerFor is not used here, so
  // `this`'s owner does not count.
  Q7Object* const made =
      ObjectsOf(engine).Create(static_cast<Q7ID>(a[0]), container->Owner, container->X, container->Y, 0);
  if (!made) return 0;
  // The new object's scripts may have removed the container meanwhile: then it goes too.
  if (!::Enter(RoundOf(engine), *made, *container)) {
    // The object made a moment ago is removed again, and the script gets 0 instead of an object
    // that would lie outside.
    ObjectsOf(engine).Remove(*made);
    return 0;
  }
  return Handle(made);
}
std::int32_t RemoveObject(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Returns 1 once the removal is asked for, 0 without object.
  return Change(engine, call, a[0], [&](Q7Object& object) { ObjectsOf(engine).Remove(object); });
}
std::int32_t Split2Components(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  // 1 only when the round's Split2Components reports success.
  return object && ::Split2Components(RoundOf(engine), *object) ? 1 : 0;
}

// Position, rotation and speed.
std::int32_t GetX(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The stored coordinate is returned unconverted. Without object the result is 0, which is also a
  // valid coordinate.
  return ReadField(engine, call, a[0], &Q7Object::X);
}
std::int32_t GetY(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Y);
}
std::int32_t GetR(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::R);
}
std::int32_t SetR(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Change(engine, call, a[1], [&](Q7Object& object) {
    // The solid mask is taken out while R still holds the old angle, and UpdateFace runs only
    // after R and FixR agree again.
    RemoveSolidMask(RoundOf(engine), object);
    // Clamped, not wrapped: 400 becomes 359 and −90 becomes 0.
    object.R = std::clamp(a[0], 0, LastDegree);
    object.FixR = object.R * FixedOne;
    UpdateFace(RoundOf(engine), object);
  });
}
std::int32_t ForcePosition(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Unlike creation, the position arguments are absolute, not relative to `this`.
  return Change(engine, call, a[0], [&](Q7Object& object) { SetPosition(RoundOf(engine), object, a[1], a[2]); });
}
std::int32_t SetXDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return SetSpeed(engine, call, a, &Q7Object::XDir);
}
std::int32_t SetYDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return SetSpeed(engine, call, a, &Q7Object::YDir);
}
std::int32_t SetRDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return SetSpeed(engine, call, a, &Q7Object::RDir);
}
std::int32_t GetXDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return GetSpeed(engine, call, a, &Q7Object::XDir);
}
std::int32_t GetYDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return GetSpeed(engine, call, a, &Q7Object::YDir);
}
std::int32_t GetRDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return GetSpeed(engine, call, a, &Q7Object::RDir);
}

// What the object is and who it belongs to.
std::int32_t GetOCF(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::OCF);
}
std::int32_t GetCategory(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Category);
}
std::int32_t SetCategory(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Change(engine, call, a[1], [&](Q7Object& object) {
    object.Category = a[0];
    // ResortFlag is raised and the OCF recomputed, since both depend on the category.
    object.ResortFlag = true;
    UpdateOCF(RoundOf(engine), object);
  });
}
std::int32_t GetOwner(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // NoOwner rather than 0 is the result without object.
  return ReadField(engine, call, a[0], &Q7Object::Owner, NoOwner);
}
std::int32_t GetController(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Controller, NoOwner);
}
std::int32_t SetOwner(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The player is checked before the object is looked up. An unknown player changes nothing and
  // gives 0, while NoOwner is always accepted.
  if (a[0] != NoOwner && !PlayerExists(RoundOf(engine), a[0])) return 0;
  return Change(engine, call, a[1], [&](Q7Object& object) {
    object.Owner = a[0];
    TakeOwnerColour(RoundOf(engine), object);
  });
}
// No default to `this` here: GetID(0) is none.
std::int32_t GetID(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Q7Object* const object = NamedObject(engine, a[0]);
  return object ? static_cast<std::int32_t>(object->Id) : 0;
}
std::int32_t GetName(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const object = ObjectArgument(engine, call, a[0]);
  if (!object) return 0;
  // The object's own InfoName wins when it is not empty; otherwise the definition's name is used.
  // The result is a text handle made by the engine.
  return engine.MadeText(object->InfoName.empty() ? object->Def->Name : object->InfoName);
}
std::int32_t GetDesc(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const object = ObjectArgument(engine, call, a[0]);
  // A definition without description gives 0.
  return object && object->Def->Description ? engine.MadeText(*object->Def->Description) : 0;
}
std::int32_t GetValue(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [&](const Q7Object& object) { return ObjectValue(RoundOf(engine), object); });
}
std::int32_t Value(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // Looks up a definition by id, not an object. An unknown id gives 0, the same as a value of 0.
  const Q7Def* const definition = RoundOf(engine).Definitions.Find(static_cast<Q7ID>(a[0]));
  return definition ? definition->Core.Value : 0;
}
std::int32_t CrewMember(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Def->Core.CrewMember; });
}
std::int32_t ComponentAll(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const object = ObjectArgument(engine, call, a[0]);
  if (!object) return 0;
  const Q7IDList& components = object->Def->Core.Components;
  // Gives 1 when every slot with a nonzero id and a positive count holds the id of argument 1.
  // Components {A: 2, B: 1} asked about A give 0, and a definition without components gives 1.
  for (int slot = 0; slot < IdListCapacity; ++slot) {
    std::int32_t count = 0;
    const Q7ID id = components.GetId(slot, &count);
    if (id && count > 0 && id != static_cast<Q7ID>(a[1])) return 0;
  }
  return 1;
}
std::int32_t Local(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  if (!IsLocalIndex(a[0])) return 0;
  return Read(engine, call, a[1], [&](const Q7Object& object) { return object.Locals[a[0]]; });
}
std::int32_t SetLocal(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  if (!IsLocalIndex(a[0])) return 0;
  // The result is the value written, so a successful SetLocal of 0 reads like a failure.
  return Change(engine, call, a[2], [&](Q7Object& object) { object.Locals[a[0]] = a[1]; }) ? a[1] : 0;
}

// Shape.
std::int32_t GetVertexNum(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Shape.Vertices; });
}
std::int32_t GetVertex(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const object = ObjectArgument(engine, call, a[2]);
  if (!object || object->Shape.Vertices <= 0) return 0;
  // The index is clamped, not refused: with 3 vertices, index 7 reads vertex 2 and −1 reads vertex
  // 0. Argument 1 nonzero picks Y.
  const int index = std::clamp(a[0], 0, object->Shape.Vertices - 1);
  return a[1] ? object->Shape.VertexY[index] : object->Shape.VertexX[index];
}
// Only vertices in use: one beyond them would be taken over, unseen, by the next AddVertex.
std::int32_t SetVertex(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[3]);
  // Taking the min with MaxVertices keeps the write inside the arrays even if Vertices ever
  // exceeded them.
  if (!object || a[0] < 0 || a[0] >= std::min(object->Shape.Vertices, MaxVertices)) return 0;
  (a[1] ? object->Shape.VertexY : object->Shape.VertexX)[a[0]] = a[2];
  return 1;
}
std::int32_t AddVertex(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[2]);
  // Appends at index Vertices and refuses once the arrays are full.
  if (!object || object->Shape.Vertices >= MaxVertices) return 0;
  Q7Shape& shape = object->Shape;
  shape.VertexX[shape.Vertices] = a[0];
  shape.VertexY[shape.Vertices] = a[1];
  ++shape.Vertices;
  return 1;
}
std::int32_t SetSolidMask(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Change(engine, call, a[6], [&](Q7Object& object) {
    // The old mask is removed before arguments 0 to 5 overwrite it, and UpdateSolidMask applies
    // the new one; argument 6 is the object.
    RemoveSolidMask(RoundOf(engine), object);
    std::copy_n(a, 6, object.SolidMask);
    UpdateSolidMask(RoundOf(engine), object);
  });
}

// Contents.
std::int32_t Contents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const container = ObjectArgument(engine, call, a[1]);
  // Argument 0 counts only live contents that are not attached. With contents [attached A, B, C],
  // index 1 gives C. A negative index gives 0.
  if (!container || a[0] < 0) return 0;
  std::int32_t skip = a[0];
  return Handle(FirstContent(engine, *container, [&](const Q7Object& content) {
    return !Attached(content) && skip-- == 0;
  }));
}
std::int32_t Contained(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [&](const Q7Object& object) {
    // A container removed since gives 0.
    return Handle(object.Contained ? ObjectsOf(engine).FindLive(object.Contained) : nullptr);
  });
}
std::int32_t ContentsCount(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const container = ObjectArgument(engine, call, a[1]);
  if (!container) return 0;
  const Q7ID id = static_cast<Q7ID>(a[0]);
  return static_cast<std::int32_t>(
      std::count_if(container->Contents.begin(), container->Contents.end(), [&](ObjectNumber number) {
        const Q7Object* const content = ObjectsOf(engine).FindLive(number);
        return content && (!id || content->Id == id);
      }));
}
std::int32_t FindContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const container = ObjectArgument(engine, call, a[1]);
  const Q7ID id = static_cast<Q7ID>(a[0]);
  // Attached contents are found too. Without container or match the result is 0.
  return container ? Handle(FirstContent(engine, *container, [id](const Q7Object& content) { return content.Id == id; }))
                   : 0;
}
std::int32_t FindOtherContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const container = ObjectArgument(engine, call, a[1]);
  const Q7ID id = static_cast<Q7ID>(a[0]);
  return container ? Handle(FirstContent(engine, *container, [id](const Q7Object& content) { return content.Id != id; }))
                   : 0;
}
std::int32_t ShiftContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Everything before the first content whose id differs from the front's moves to the end: [A, A,
  // B, C] becomes [B, C, A, A]. When all ids match, `other` is the end and the order stays.
  // Removed entries read as id 0. The result is 1 even with nothing to shift.
  return Change(engine, call, a[0], [&](Q7Object& container) {
    std::vector<ObjectNumber>& contents = container.Contents;
    if (contents.empty()) return;
    const Q7ID leading = IdOf(engine, contents.front());
    const auto other =
        std::find_if(contents.begin(), contents.end(), [&](ObjectNumber number) { return IdOf(engine, number) != leading; });
    std::rotate(contents.begin(), other, contents.end());
  });
}
std::int32_t ScrollContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const container = ObjectArgument(engine, call, a[0]);
  if (!container || container->Contents.empty()) return 0;
  std::vector<ObjectNumber>& contents = container->Contents;
  // The front moves to the back: [A, B, C] becomes [B, C, A] and B is returned. A single content
  // stays where it is and is returned; a removed front gives 0.
  std::rotate(contents.begin(), contents.begin() + 1, contents.end());
  return Handle(ObjectsOf(engine).FindLive(contents.front()));
}
std::int32_t Enter(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The container has no default to `this`, so Enter(0, …) fails. The object to move does default
  // to `this`.
  Q7Object* const container = NamedObject(engine, a[0]);
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  return container && object && ::Enter(RoundOf(engine), *object, *container) ? 1 : 0;
}
// Y is given for the object's shape: the position lies the shape's offset below it. Rotation −1 is
// random; xdir and ydir are whole pixels per frame, rdir tenths.
std::int32_t Exit(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  if (!object || !object->Contained) return 0;
  const Point at = Relative(engine, call, a[1], a[2]);
  // Random(LastDegree + 1) for −1; any other value is passed on unclamped.
  const int r = a[3] == -1 ? RoundOf(engine).Generator.Random(LastDegree + 1) : a[3];
  return ::Exit(RoundOf(engine), *object, at.X, SaturatedFixed(std::int64_t{at.Y} + object->Shape.Offset[1]), r,
                SaturatedFixed(std::int64_t{a[4]} * FixedOne), SaturatedFixed(std::int64_t{a[5]} * FixedOne),
                FromTenths(a[6]))
             ? 1
             : 0;
}
std::int32_t GrabContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The receiver is always `this`; argument 0 only names the source. Taking from itself is
  // refused.
  Q7Object* const self = ObjectArgument(engine, call, 0);
  Q7Object* const from = NamedObject(engine, a[0]);
  if (!self || !from || from == self) return 0;
  // A copy, because each Enter changes the source's Contents while the loop walks it. The result
  // is 1 whatever each Enter gives.
  const std::vector<ObjectNumber> contents = from->Contents;
  for (const ObjectNumber number : contents)
    if (Q7Object* const content = ObjectsOf(engine).FindLive(number)) ::Enter(RoundOf(engine), *content, *self);
  return 1;
}

// Searches. FindObject's last argument goes on after an earlier result, even one removed since.
std::int32_t FindObject(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* after = nullptr;
  if (a[9] != 0) {
    // Find, not FindLive, so a removed earlier result still gives its place in the list. A value
    // that names no object at all gives 0 rather than a search from the start.
    after = ObjectsOf(engine).Find(ObjectNumberOf(a[9]));
    if (!after) return 0;
  }
  return Handle(::FindObject(ObjectsOf(engine), CriteriaOf(engine, call, a),
                             AreaOf(engine, call, a, NearestMode::Allowed), after));
}
// Owner 0 counts every owner's objects.
std::int32_t ObjectCount(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7ObjectCriteria criteria = CriteriaOf(engine, call, a);
  // Argument 9 is the owner here, not the earlier result as in FindObject.
  if (a[9] != 0) criteria.Owner = a[9];
  return CountObjects(ObjectsOf(engine), criteria, AreaOf(engine, call, a, NearestMode::NotAllowed));
}

// Condition.
std::int32_t DoCon(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Change(engine, call, a[1], [&](Q7Object& object) {
    ::DoCon(RoundOf(engine), object, SaturatedFixed(std::int64_t{a[0]} * CompletionPerPercent));
  });
}
std::int32_t GetCon(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Integer division truncates toward 0, so a completion between two percent steps reads as the
  // lower one.
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Con / CompletionPerPercent; });
}
std::int32_t GetAlive(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Alive);
}
std::int32_t SetAlive(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Any nonzero argument becomes 1.
  return Change(engine, call, a[1], [&](Q7Object& object) { object.Alive = a[0] != 0 ? 1 : 0; });
}
std::int32_t GetDamage(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Damage);
}
std::int32_t OnFire(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::OnFire);
}
std::int32_t Extinguish(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  return object && ::Extinguish(RoundOf(engine), *object) ? 1 : 0;
}
std::int32_t ChangeDef(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  // Argument 0 is the new id and argument 1 the object; 1 only when the change succeeds.
  return object && ::ChangeDef(RoundOf(engine), *object, static_cast<Q7ID>(a[0])) ? 1 : 0;
}

}  // namespace objectfunctions
