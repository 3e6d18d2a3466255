// script_action_functions.h -- the handlers of the script functions that set and read what an
// object is doing: its action, phase, direction and command direction, jumps and flings.
#pragma once

#include <cstdint>

class Q7ScriptEngine;
struct Q7ScriptCall;

namespace actionfunctions {

using Handler = std::int32_t(Q7ScriptEngine& engine, Q7ScriptCall& call, const std::int32_t* arguments);

Handler SetAction, ObjectSetAction, GetAction, ActIdle, GetActTime, GetPhase, SetPhase, GetActionTarget, SetComDir,
    GetComDir, SetDir, GetDir, Jump, Fling;

}  // namespace actionfunctions
