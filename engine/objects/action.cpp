// action.cpp -- setting an action and running its frame.
#include "engine/objects/action.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/definition/definition.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_movement.h"
#include "engine/objects/procedures.h"

namespace {

// Whether a script called on the way took the object out of the action the frame runs: removed,
// changed into another definition or set to another action. The rest of the frame is then the
// new action's business.
bool ActionLeft(const Q7Object& object, const Q7Def* definition, int index) {
  return object.Status == 0 || object.Def != definition || object.Action.Index != index;
}

std::string CallContext(const Q7Action& action, const char* call) { return std::string(action.Name) + " " + call; }

void AdvancePhase(Q7RoundParts& round, Q7Object& object, const Q7Action& action, int step) {
  if (action.Delay == 0) return;
  Q7ObjectAction& state = object.Action;
  const Q7Def* const definition = object.Def;
  const int index = state.Index;
  state.PhaseDelay = static_cast<int>(
      std::min<long long>(static_cast<long long>(state.PhaseDelay) + step, std::numeric_limits<int>::max()));
  if (state.PhaseDelay < action.Delay) return;
  state.PhaseDelay = 0;
  ++state.Phase;
  if (action.PhaseCall[0]) {
    round.Objects.ActionCall(object, action.PhaseCall, CallContext(action, "PhaseCall"));
    // A phase call that set an action (even this one again) has reset the phase.
    if (ActionLeft(object, definition, index) || state.Phase == 0) return;
  }
  if (state.Phase < action.Length) return;
  if (action.NextAction == NextActionHold) {
    state.Phase = std::max(action.Length - 1, 0);
    return;
  }
  // The next action starts (with its start call) before the ending one's end call; the name is
  // kept, as the start call may change the definition.
  const std::string endCall = action.EndCall;
  const std::string context = CallContext(action, "EndCall");
  if (!SetAction(round, object, action.NextAction)) {
    // Refused (an incomplete object): the action holds its last phase until it may go on.
    if (!ActionLeft(object, definition, index)) state.Phase = std::max(action.Length - 1, 0);
    return;
  }
  if (!endCall.empty()) round.Objects.ActionCall(object, endCall, context);
}

}  // namespace

int CurrentProcedure(const Q7Object& object) {
  const Q7Action* const action = CurrentAction(object);
  return action ? action->Procedure : -1;
}

bool SetAction(Q7RoundParts& round, Q7Object& object, int index, ObjectNumber target1, ObjectNumber target2,
               bool startCall) {
  const auto& actions = object.Def->ActionMap.Actions;
  Q7ObjectAction& state = object.Action;
  const Q7Action* const current = CurrentAction(object);
  if (current && current->NoOtherAction && index != state.Index) return false;
  if (index < -1 || index >= static_cast<int>(actions.size())) return false;
  if (object.Con < FullCompletion && !object.Def->Core.IncompleteActivity) return false;
  const bool changed = index != state.Index;
  if (changed) {
    if (current && current->Sound[0]) round.Hooks->ObjectSound(object.Number, current->Sound, false);
    state.Time = 0;
  }
  const Q7Action* const next = index >= 0 ? &actions[static_cast<std::size_t>(index)] : nullptr;
  state.Index = index;
  state.Name = next ? next->Name : "";
  state.Phase = state.PhaseDelay = 0;
  if (target1) state.Target1 = target1;
  if (target2) state.Target2 = target2;
  if (changed && next && next->Sound[0]) round.Hooks->ObjectSound(object.Number, next->Sound, true);
  UpdateOCF(round, object);
  object.FixX = SaturatedFixed(static_cast<std::int64_t>(object.X) * FixedOne);
  object.FixY = SaturatedFixed(static_cast<std::int64_t>(object.Y) * FixedOne);
  if (startCall && next && next->StartCall[0])
    round.Objects.ActionCall(object, next->StartCall, CallContext(*next, "StartCall"));
  return true;
}

bool SetActionByName(Q7RoundParts& round, Q7Object& object, std::string_view name, ObjectNumber target1,
                     ObjectNumber target2, bool startCall) {
  if (name == "ActIdle" || name == "Idle") return SetAction(round, object, -1, target1, target2, startCall);
  const int index = object.Def->ActionMap.FindFirst(name);
  return index >= 0 && SetAction(round, object, index, target1, target2, startCall);
}

void SetDir(Q7Object& object, int dir) {
  const Q7Action* const action = CurrentAction(object);
  if (!action || dir < 0 || dir >= action->Directions) return;
  object.Action.Dir = dir;
}

void ExecAction(Q7RoundParts& round, Q7Object& object) {
  PrepareActionFrame(round, object);
  const Q7Action* const action = CurrentAction(object);
  if (!action || object.Status == 0) return;
  Q7ObjectAction& state = object.Action;
  if (round.Scenario.Game.StructNeedEnergy && action->EnergyUsage) {
    // Short of energy the action stands still: no procedure, no phase.
    if (object.Energy < action->EnergyUsage) {
      object.NeedEnergy = 1;
      if (object.Mobile) Fall(round, object);
      return;
    }
    object.NeedEnergy = 0;
    // A usage below 0 (the map's to give) adds energy: held within what the value holds.
    object.Energy = SaturatedFixed(static_cast<std::int64_t>(object.Energy) - action->EnergyUsage);
  }
  if (state.Time < std::numeric_limits<int>::max()) ++state.Time;
  if (object.InLiquid && action->InLiquidAction[0]) {
    SetActionByName(round, object, action->InLiquidAction);
    return;
  }
  const Q7Def* const definition = object.Def;
  const int index = state.Index;
  const ProcedureStep step = RunProcedure(round, object, *action);
  if (step.Done || ActionLeft(object, definition, index)) return;
  AdvancePhase(round, object, *action, step.Phase);
}
