// script_handler.h -- the form of every function of the script library: the engine, the running
// call (for `this`, its variables and flags) and exactly ten arguments (those not given are 0).
#pragma once

#include <cstdint>

class Q7ScriptEngine;
struct Q7ScriptCall;

using ScriptFunctionHandler = std::int32_t(Q7ScriptEngine& engine, Q7ScriptCall& call, const std::int32_t* arguments);
