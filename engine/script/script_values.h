// script_values.h -- what a script value means when a function reads it as an object or a text.
//
// Every script value is a 32-bit integer. Objects and texts are handles, never addresses: an
// object handle is made from the object's never-reused number, a text handle is an index into the
// round's table of texts (script_texts.h). Both ranges lie outside the numbers scripts count with
// and outside the four-character IDs ("0000" … "9999" are 0 … 9999, the others pack characters
// '0' … '_' into 0x30303030 … 0x5F5F5F5F), so an ordinary number is never taken for either: read
// as an object it is none, read as a text it is the empty text.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/objects/object_list.h"

inline constexpr std::int32_t ObjectHandleBase = 1700000000;
inline constexpr std::int32_t ObjectHandleLimit = std::numeric_limits<std::int32_t>::max() - ObjectHandleBase;
inline constexpr std::int32_t TextHandleBase = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t TextHandleCount = 1 << 30;

// An object handle; 0 (none) for no object or a number beyond the handle range.
constexpr std::int32_t ObjectHandle(ObjectNumber number) {
  return number > 0 && number <= ObjectHandleLimit ? ObjectHandleBase + number : 0;
}
// The object number a value stands for; 0 for any value that is no object handle.
constexpr ObjectNumber ObjectNumberOf(std::int32_t value) {
  return value > ObjectHandleBase ? value - ObjectHandleBase : 0;
}

constexpr bool IsTextHandle(std::int32_t value) { return value < TextHandleBase + TextHandleCount; }
constexpr std::int32_t TextHandle(std::int32_t index) { return TextHandleBase + index; }
constexpr std::int32_t TextIndexOf(std::int32_t value) { return value - TextHandleBase; }

// Locals and globals are saved with objects as 1000000000 + a number, and a saved value above
// 1000000000 comes back as an object: what the saved files of the round have always held. The
// number is the object's saved number (object_enumeration.h); a round saved without its objects
// names them by their own numbers, and then only numbers the round has given out count
// (`numberLimit`, the next number it would give): most four-character IDs lie above 1000000000 too,
// and an ID kept in a global must stay that ID. Other values, text handles among them, are saved as
// they are.
inline constexpr std::int32_t SavedObjectBase = 1000000000;
constexpr std::int32_t SavedScriptValue(std::int32_t value) {
  const ObjectNumber number = ObjectNumberOf(value);
  return number > 0 && number <= std::numeric_limits<std::int32_t>::max() - SavedObjectBase ? SavedObjectBase + number
                                                                                            : value;
}
constexpr std::int32_t LoadedScriptValue(std::int32_t saved, ObjectNumber numberLimit) {
  return saved > SavedObjectBase && saved - SavedObjectBase < numberLimit ? ObjectHandle(saved - SavedObjectBase)
                                                                          : saved;
}
