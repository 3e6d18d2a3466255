// script_object_access.h -- how the script functions reach the objects their arguments name: an
// object argument of 0 stands for the object the script runs for (`this`); a value that names no
// object, or names a removed one, is none, and the function gives its neutral result.
#pragma once

#include <cstdint>

#include "engine/game/round_parts.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_list.h"
#include "engine/script/script_engine.h"
#include "engine/script/script_values.h"

namespace objectfunctions {

using Arguments = const std::int32_t*;

inline Q7RoundParts& RoundOf(Q7ScriptEngine& engine) { return *engine.Round; }
inline Q7ObjectList& ObjectsOf(Q7ScriptEngine& engine) { return engine.Round->Objects; }

inline std::int32_t Handle(const Q7Object* object) { return object ? ObjectHandle(object->Number) : 0; }

// The object a value names, without any default.
inline Q7Object* NamedObject(Q7ScriptEngine& engine, std::int32_t value) {
  const ObjectNumber number = ObjectNumberOf(value);
  return number ? ObjectsOf(engine).FindLive(number) : nullptr;
}
// The object of an object argument: 0 is `this`.
inline Q7Object* ObjectArgument(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t value) {
  if (value != 0) return NamedObject(engine, value);
  return call.Object ? ObjectsOf(engine).FindLive(call.Object) : nullptr;
}

struct Point {
  std::int32_t X, Y;
};
// A point given relative to `this`. A script may remove its own object and go on: its place is
// still where it was.
inline Point Relative(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t x, std::int32_t y) {
  const Q7Object* const origin = call.Object ? ObjectsOf(engine).Find(call.Object) : nullptr;
  if (!origin) return {x, y};
  return {SaturatedFixed(std::int64_t{x} + origin->X), SaturatedFixed(std::int64_t{y} + origin->Y)};
}

// A value of the object of an argument; `none` without object.
template <typename Reader>
std::int32_t Read(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t value, Reader read,
                  std::int32_t none = 0) {
  const Q7Object* const object = ObjectArgument(engine, call, value);
  return object ? static_cast<std::int32_t>(read(*object)) : none;
}
template <typename Field>
std::int32_t ReadField(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t value, Field Q7Object::*field,
                       std::int32_t none = 0) {
  return Read(
      engine, call, value, [field](const Q7Object& object) { return object.*field; }, none);
}
// A change of the object of an argument: 1, or 0 without object.
template <typename Changer>
std::int32_t Change(Q7ScriptEngine& engine, const Q7ScriptCall& call, std::int32_t value, Changer change) {
  Q7Object* const object = ObjectArgument(engine, call, value);
  if (!object) return 0;
  change(*object);
  return 1;
}

}  // namespace objectfunctions
