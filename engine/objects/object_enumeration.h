// object_enumeration.h -- the numbers a saved round gives its objects: 1, 2, 3 … for the objects
// that are part of the round, in list order. Saved files name objects by these numbers (a
// container, action targets, contents, and script values as 1000000000 + the number), so what a
// file says does not depend on the numbers the round happened to give out; loading maps them back
// to the objects' own numbers.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/objects/object.h"

class Q7ObjectList;

class Q7ObjectEnumeration {
 public:
  Q7ObjectEnumeration() = default;
  // The live objects of a list, numbered in list order (for saving).
  explicit Q7ObjectEnumeration(const Q7ObjectList& objects);

  // Loading: the object saved as `saved` has the number `own` now. False when either number is
  // already taken (the first object keeps it).
  bool Add(ObjectNumber saved, ObjectNumber own);
  bool HasSaved(ObjectNumber saved) const { return OwnBySaved.contains(saved); }
  bool HasOwn(ObjectNumber own) const { return SavedByOwn.contains(own); }

  // The saved number of an object; 0 for none, for an object that is not part of the round and for
  // a number that names nothing.
  ObjectNumber Saved(ObjectNumber own) const;
  // The own number of a saved one; 0 for none.
  ObjectNumber Own(ObjectNumber saved) const;
  // A script value as it is saved: an object of the enumeration as 1000000000 + its saved number.
  // Other values stay as they are, a handle of an object that is gone among them: it finds nothing
  // after loading as it finds nothing now.
  std::int32_t SavedValue(std::int32_t value) const;
  // A saved script value back: 1000000001 … 1001000000 stand for the objects of the enumeration
  // (none when there is no such object); other values stay as they are.
  std::int32_t LoadedValue(std::int32_t saved) const;

 private:
  // Lookups only, never iterated: their order cannot reach the round.
  std::unordered_map<ObjectNumber, ObjectNumber> SavedByOwn, OwnBySaved;
};

// A saved global or local of the round that was loaded: through the numbers of its objects file;
// a round without one names objects by their own numbers (the numbers it has given out).
std::int32_t LoadedObjectValue(const Q7ObjectList& objects, std::int32_t saved);
