// script_action_functions.cpp -- actions from scripts. Object arguments of 0 are `this`.
#include "engine/script/script_action_functions.h"

#include <algorithm>

#include "common/definition/definition.h"
#include "engine/objects/action.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/standard_actions.h"
#include "engine/script/script_object_access.h"

namespace actionfunctions {
namespace {

using namespace objectfunctions;

// The object a target argument names; anything else keeps the action's target.
ObjectNumber TargetArgument(Q7ScriptEngine& engine, std::int32_t value) {
  // NamedObject finds nothing for a value that names no object, and that becomes 0.
  const Q7Object* const target = NamedObject(engine, value);
  return target ? target->Number : 0;
}

// Shared by SetAction, whose actor is always the calling object (0), and ObjectSetAction, whose
// actor is named by its first argument. In both, a[0] is the action's name and a[1], a[2] are its
// two targets. The result is whatever SetActionByName returns, or 0 when the actor cannot be
// found.
std::int32_t SetActionOf(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t object, Arguments a) {
  Q7Object* const actor = ObjectArgument(engine, call, object);
  if (!actor) return 0;
  // The name is copied out of the text table into a std::string before the action is set.
  const std::string name(engine.TextOf(a[0]));
  return SetActionByName(RoundOf(engine), *actor, name, TargetArgument(engine, a[1]), TargetArgument(engine, a[2]));
}

}  // namespace

std::int32_t SetAction(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return SetActionOf(engine, call, 0, a);
}
std::int32_t ObjectSetAction(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Shifting the arguments by one puts the name at a[0] for SetActionOf, so ObjectSetAction(obj,
  // "Walk", t1, t2) reads like SetAction("Walk", t1, t2) run for obj.
  return SetActionOf(engine, call, a[0], a + 1);
}

std::int32_t GetAction(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const object = ObjectArgument(engine, call, a[0]);
  if (!object) return 0;
  // The result is the handle of a newly made text holding either the current action's name or
  // "Idle".
  return engine.MadeText(CurrentAction(*object) ? std::string_view(object->Action.Name) : "Idle");
}
std::int32_t ActIdle(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments) {
  // ActIdle gives 1 exactly when GetAction would give "Idle".
  return Read(engine, call, 0, [](const Q7Object& object) { return CurrentAction(object) == nullptr; });
}
std::int32_t GetActTime(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Action.Time; });
}
std::int32_t GetPhase(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Action.Phase; });
}
// Within the action's phases: one past the last would draw outside the action's pictures.
std::int32_t SetPhase(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  const Q7Action* const action = object ? CurrentAction(*object) : nullptr;
  if (!action) return 0;
  // For example, with an action of Length 5, a request of 7 becomes 4 and a request of −2 becomes
  // 0. A Length of 0 gives an upper bound of max(−1, 0) = 0, so the range stays valid.
  object->Action.Phase = std::clamp(a[0], 0, std::max(action->Length - 1, 0));
  return 1;
}
std::int32_t GetActionTarget(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const object = ObjectArgument(engine, call, a[1]);
  // a[0] picks Target1 (0) or Target2 (1). Any other selector, or a missing object, gives 0.
  if (!object || (a[0] != 0 && a[0] != 1)) return 0;
  const Q7Object* const target =
      NamedObject(engine, ObjectHandle(a[0] == 0 ? object->Action.Target1 : object->Action.Target2));
  return Handle(target);
}
std::int32_t SetComDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The value comes first and the object second, which is the reverse of GetComDir's single object
  // argument.
  return Change(engine, call, a[1], [&](Q7Object& object) { object.Action.ComDir = a[0]; });
}
std::int32_t GetComDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Action.ComDir; });
}
std::int32_t SetDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The global SetDir is named with :: because, inside this namespace, the unqualified name would
  // find this handler itself.
  return Change(engine, call, a[1], [&](Q7Object& object) { ::SetDir(object, a[0]); });
}
std::int32_t GetDir(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Action.Dir; });
}

std::int32_t Jump(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments) {
  Q7Object* const object = ObjectArgument(engine, call, 0);
  // Only the calling object can jump. JumpCommand's bool becomes 1 or 0.
  return object && JumpCommand(RoundOf(engine), *object);
}
// Speeds in whole pixels per frame, kept within what 16.16 holds.
std::int32_t Fling(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  if (!object) return 0;
  // The multiplication is done in 64 bits, so a large argument saturates instead of overflowing.
  // For example, 3 becomes 3 × FixedOne.
  const std::int32_t xdir = SaturatedFixed(std::int64_t{a[1]} * FixedOne);
  const std::int32_t ydir = SaturatedFixed(std::int64_t{a[2]} * FixedOne);
  Q7RoundParts& round = RoundOf(engine);
  // When Tumble cannot be set, the speeds go to ObjectJump instead of being written directly.
  if (!SetActionByName(round, *object, "Tumble")) {
    ObjectJump(round, *object, xdir, ydir);
    return 1;
  }
  // If Status is 0 once the action has changed, the speeds are left alone, but the call still
  // reports 1.
  if (object->Status == 0) return 1;
  object->XDir = xdir;
  object->YDir = ydir;
  object->Mobile = 1;
  return 1;
}

}  // namespace actionfunctions
