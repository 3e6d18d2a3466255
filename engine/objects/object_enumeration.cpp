// object_enumeration.cpp -- numbering the objects for a saved file and mapping the numbers back.
#include "engine/objects/object_enumeration.h"

#include "engine/objects/object_list.h"
#include "engine/script/script_values.h"

namespace {
// Saved values 1000000001 … 1001000000 name objects: what saved rounds have always held.
constexpr std::int32_t SavedObjectRange = 1000000;
}  // namespace

Q7ObjectEnumeration::Q7ObjectEnumeration(const Q7ObjectList& objects) {
  // Only objects with Status 1 are numbered, 1, 2, 3, … in list order, so removed objects get no
  // saved number.
  ObjectNumber next = 1;
  for (const auto& object : objects.All())
    if (object->Status == 1) Add(next++, object->Number);
}

bool Q7ObjectEnumeration::Add(ObjectNumber saved, ObjectNumber own) {
  // Non-positive numbers and numbers already present on either side are refused, which keeps the
  // two maps exact inverses of each other.
  if (saved <= 0 || own <= 0 || HasSaved(saved) || HasOwn(own)) return false;
  OwnBySaved.emplace(saved, own);
  SavedByOwn.emplace(own, saved);
  return true;
}

ObjectNumber Q7ObjectEnumeration::Saved(ObjectNumber own) const {
  // 0 is the answer for an unknown number, since 0 names no object.
  const auto found = SavedByOwn.find(own);
  return found == SavedByOwn.end() ? 0 : found->second;
}

ObjectNumber Q7ObjectEnumeration::Own(ObjectNumber saved) const {
  const auto found = OwnBySaved.find(saved);
  return found == OwnBySaved.end() ? 0 : found->second;
}

std::int32_t Q7ObjectEnumeration::SavedValue(std::int32_t value) const {
  const ObjectNumber saved = Saved(ObjectNumberOf(value));
  // Only objects whose saved number lies in 1 … SavedObjectRange are written as a saved handle;
  // any other value passes through unchanged, e.g. own object 57 saved as 3 gives
  // SavedScriptValue(ObjectHandle(3)).
  return saved > 0 && saved <= SavedObjectRange ? SavedScriptValue(ObjectHandle(saved)) : value;
}

std::int32_t Q7ObjectEnumeration::LoadedValue(std::int32_t saved) const {
  // Values outside (SavedObjectBase, SavedObjectBase + SavedObjectRange] pass through;
  // SavedObjectBase + 3 becomes the handle of Own(3), which is 0 if 3 was never added.
  if (saved <= SavedObjectBase || saved > SavedObjectBase + SavedObjectRange) return saved;
  return ObjectHandle(Own(saved - SavedObjectBase));
}

std::int32_t LoadedObjectValue(const Q7ObjectList& objects, std::int32_t saved) {
  // Uses the enumeration built while loading when there is one; otherwise LoadedScriptValue maps
  // the value using NextNumber.
  return objects.LoadedNumbers ? objects.LoadedNumbers->LoadedValue(saved)
                               : LoadedScriptValue(saved, objects.NextNumber);
}
