// script_functions.h -- the engine's function table: every name a script can call besides its
// own functions, in a fixed order, each with its handler and whether the console lists it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Q7ScriptEngine;
struct Q7ScriptCall;

// A handler gets the running call and its ten arguments (those not given are 0).
using ScriptHandler = std::int32_t (*)(Q7ScriptEngine& engine, Q7ScriptCall& call, const std::int32_t* arguments);

struct ScriptFunction {
  const char* Name;
  ScriptHandler Handler;
  bool Listed;  // offered in the console's list of functions
};

std::span<const ScriptFunction> ScriptFunctions();
// The index of a name in the table (exact comparison), -1 for none.
int ScriptFunctionIndex(std::string_view name);
// Whether a function only computes or keeps values: it never runs a script and never ends the
// call with a message. Functions that will act on the round are not, even while they do nothing.
bool ScriptFunctionIsPlain(int index);
