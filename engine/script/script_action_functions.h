// script_action_functions.h -- the handlers of the script functions that set and read what an
// object is doing: its action, phase, direction and command direction, jumps and flings.
#pragma once

#include <cstdint>

#include "engine/script/script_handler.h"

namespace actionfunctions {

using Handler = ScriptFunctionHandler;

Handler SetAction, ObjectSetAction, GetAction, ActIdle, GetActTime, GetPhase, SetPhase, GetActionTarget, SetComDir,
    GetComDir, SetDir, GetDir, Jump, Fling;

}  // namespace actionfunctions
