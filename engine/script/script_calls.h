// script_calls.h -- how the round calls a function of an object's script or of the scenario
// script: the object and player lists ask through this interface, so the caller does not depend on
// the interpreter and a test can watch the calls.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Q7Object;

class ObjectScriptCalls {
 public:
  virtual ~ObjectScriptCalls() = default;
  // The result of the function; 0 when the object's script has none (a name beginning with '~'
  // may be missing without a message).
  virtual std::int32_t CallObject(Q7Object& object, std::string_view function, std::span<const std::int32_t> parameters) = 0;
  // A call without parameters whose messages name what made it (an action's "Walk StartCall").
  virtual std::int32_t CallObjectFor(Q7Object& object, std::string_view function, std::string_view context) {
    (void)context;
    return CallObject(object, function, {});
  }
  // Whether the object's script has the function (a leading '~' is not part of the name).
  virtual bool HasObjectFunction(const Q7Object& object, std::string_view function) {
    (void)object;
    (void)function;
    return false;
  }
  // A function of the scenario script; 0 when it has none.
  virtual std::int32_t CallScenarioFunction(std::string_view function, std::span<const std::int32_t> parameters) = 0;
};
