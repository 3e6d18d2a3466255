// script_condition_functions.cpp -- energy, damage, fire, blasts and effects from scripts. Object
// arguments of 0 are `this`; the damage a script does is caused by `this`'s owner.
#include "engine/script/script_condition_functions.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "common/core/random.h"
#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/message_list.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_interactions.h"
#include "engine/objects/physical.h"
#include "engine/script/script_object_access.h"

namespace conditionfunctions {
namespace {

using namespace objectfunctions;

// Energy is stored at 1000 per point. For example, an Energy of 45500 reads as 45 through
// GetEnergy, and DoMagicEnergy(5) adds 5000.
constexpr int PointsToEnergy = 1000;
// DeathAnnounce chooses its text by adding Random(DeathTexts) to FirstDeathText.
constexpr int FirstDeathText = 51202, DeathTexts = 7;
// The definition ID whose objects CheckEnergyNeedChain follows as lines.
const Q7ID PowerLine = IdFromText("PWRL");

// Who a script's damage is caused by: the owner of the object it runs for.
int Cause(Q7ScriptEngine& engine, const Q7ScriptCall& call) {
  // For the scenario script (Object 0), or an object that no longer exists, the cause is NoOwner.
  const Q7Object* const self = call.Object ? ObjectsOf(engine).Find(call.Object) : nullptr;
  return self ? self->Owner : NoOwner;
}

// EnergyCheck only judges objects whose definition has this LineConnect bit.
bool PowerConsumer(const Q7Object& object) { return (object.Def->Core.LineConnect & 0x20) != 0; }

template <typename Act>
std::int32_t ActOn(Q7ScriptEngine& engine, Q7ScriptCall& call, std::int32_t value, Act act) {
  // A missing object gives 0 without running act; otherwise act's result is returned.
  Q7Object* const object = ObjectArgument(engine, call, value);
  if (!object) return 0;
  return act(*object);
}

}  // namespace

std::int32_t Explode(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ActOn(engine, call, a[1], [&](Q7Object& object) {
    ::Explode(RoundOf(engine), object, a[0]);
    return 1;
  });
}
std::int32_t DoDamage(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The cause is taken from the calling object, not from the damaged one.
  const int cause = Cause(engine, call);
  return ActOn(engine, call, a[1], [&](Q7Object& object) {
    ::DoDamage(RoundOf(engine), object, a[0], cause);
    return 1;
  });
}
std::int32_t DoEnergy(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ActOn(engine, call, a[1], [&](Q7Object& object) {
    ::DoEnergy(RoundOf(engine), object, a[0]);
    return 1;
  });
}
// Magic energy is refused rather than cut when it cannot change as asked.
std::int32_t DoMagicEnergy(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ActOn(engine, call, a[1], [&](Q7Object& object) {
    // The sums are done in long long so that a[0] × 1000 cannot overflow. For example, with
    // maximum 50000 and now 48000, a[0] = 5 sets 50000, while a[0] = −60 would go below 0 and is
    // refused. A change of 0 succeeds.
    const long long maximum = std::max(PhysicalOf(object).Magic, 0);
    const long long now = object.MagicEnergy, change = static_cast<long long>(a[0]) * PointsToEnergy;
    if ((a[0] > 0 && now >= maximum) || now + change < 0) return 0;
    object.MagicEnergy = static_cast<int>(std::min(now + change, maximum));
    object.ViewEnergy = 100;
    return 1;
  });
}
std::int32_t EnergyCheck(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ActOn(engine, call, a[1], [&](Q7Object& object) {
    // When the scenario needs no energy for structures, or the object is not a consumer, the
    // result is 1 and NeedEnergy is left untouched.
    if (!RoundOf(engine).Scenario.Game.StructNeedEnergy || !PowerConsumer(object)) return 1;
    // a[0] is compared with the raw stored Energy, not with points as GetEnergy reports them.
    object.NeedEnergy = object.Energy < a[0];
    return object.NeedEnergy ? 0 : 1;
  });
}
// Along the power lines from the object: each line's first target leads to its second.
std::int32_t CheckEnergyNeedChain(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Object* const start = ObjectArgument(engine, call, a[0]);
  if (!start) return 0;
  // The visited set stops a loop of lines from being followed forever. The start object itself is
  // checked too.
  std::set<ObjectNumber> visited;
  std::vector<const Q7Object*> next = {start};
  while (!next.empty()) {
    const Q7Object* const object = next.back();
    next.pop_back();
    if (!visited.insert(object->Number).second) continue;
    // The test uses the object's OCF_PowerConsumer flag and stops at the first consumer that needs
    // energy.
    if ((object->OCF & OCF_PowerConsumer) && object->NeedEnergy) return 1;
    // Every object is scanned for each object reached. Only lines with Status 1 that start at this
    // object are followed, and their far end must be live.
    for (const auto& line : ObjectsOf(engine).All()) {
      if (line->Status != 1 || line->Id != PowerLine || line->Action.Target1 != object->Number) continue;
      if (const Q7Object* const far = ObjectsOf(engine).FindLive(line->Action.Target2)) next.push_back(far);
    }
  }
  return 0;
}
std::int32_t GetEnergy(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.Energy / PointsToEnergy; });
}
std::int32_t Incinerate(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const int cause = Cause(engine, call);
  // ::Incinerate's bool becomes 1 or 0.
  return ActOn(engine, call, a[0], [&](Q7Object& object) { return ::Incinerate(RoundOf(engine), object, cause) ? 1 : 0; });
}
std::int32_t Smoke(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point at = Relative(engine, call, a[0], a[1]);
  // The position comes from Relative applied to a[0] and a[1]; a[2] is passed on.
  ObjectsOf(engine).Smoke(at.X, at.Y, a[2]);
  return 1;
}
std::int32_t Bubble(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Point at = Relative(engine, call, a[0], a[1]);
  ::Bubble(RoundOf(engine), at.X, at.Y);
  return 1;
}
// Without calling the object's contact functions: only whether a vertex is in solid material.
std::int32_t Stuck(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const Q7Landscape& land = RoundOf(engine).Landscape;
  return Read(engine, call, a[0], [&](const Q7Object& object) {
    const Q7Shape& shape = object.Shape;
    // A shape with no vertices is never stuck. The 64-bit sum is saturated, so an offset at the
    // edge of the range cannot overflow.
    for (int i = 0; i < shape.Vertices; ++i)
      if (land.GBackSolid(SaturatedFixed(std::int64_t{object.X} + shape.VertexX[i]),
                          SaturatedFixed(std::int64_t{object.Y} + shape.VertexY[i])))
        return 1;
    return 0;
  });
}
std::int32_t InLiquid(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Read(engine, call, a[0], [](const Q7Object& object) { return object.InLiquid; });
}
std::int32_t Punch(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The attacker is always the calling object; only the target is an argument.
  Q7Object* const attacker = ObjectArgument(engine, call, 0);
  Q7Object* const target = NamedObject(engine, a[0]);
  if (!attacker || !target) return 0;
  ::Punch(RoundOf(engine), *attacker, *target, std::clamp(a[1], 0, 100));
  return 1;
}
std::int32_t BlastObjects(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // a[3] names the container; when it names no object, 0 is passed.
  const Q7Object* const container = NamedObject(engine, a[3]);
  ::BlastObjects(RoundOf(engine), a[0], a[1], a[2], container ? container->Number : 0, Cause(engine, call));
  return 1;
}
std::int32_t DeathAnnounce(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments) {
  const Q7Object* const self = ObjectArgument(engine, call, 0);
  if (!self) return 0;
  const int text = FirstDeathText + RoundOf(engine).Generator.Random(DeathTexts);
  // The message is formatted with the definition's name and placed at the object's position.
  RoundOf(engine).Messages.New(lang::FormatResStr(text, {self->Def->Name}), self->Number, MessageAtPlace, -1, -1, 0);
  return 1;
}

}  // namespace conditionfunctions
