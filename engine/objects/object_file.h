// object_file.h -- "Objects.txt", the objects of a saved round: one "[Object]" section per object in
// the named-value text format, written from the last object of the list to the first, so that
// loading, which puts each object at its place by category and ID, restores the list's order.
//
// Objects refer to each other by their saved numbers (object_enumeration.h); each section also
// keeps the object's own number, so a loaded round gives every object its old number and every
// script value naming it stays the same. The file travels with savegames to other machines: what
// is read is checked against the definitions, and each fix is logged.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/object.h"
#include "engine/objects/object_enumeration.h"

class Q7ObjectList;
struct Q7RoundParts;

enum class ObjectsSaved {
  ForScenario,  // the objects that start a round again: no crew (the players bring theirs)
  ForSaveGame,  // everything, removed objects too, so the loaded round goes on as the saved one
};

std::string WriteObjectsText(const Q7ObjectList& objects, ObjectsSaved what);

struct LoadedObjects {
  // Numbered, checked and linked, in the order they are to be put into the list.
  std::vector<std::unique_ptr<Q7Object>> Objects;
  // Saved numbers → own numbers.
  Q7ObjectEnumeration Numbers;
};

// The objects of a text, for the round's list: objects of unknown definitions are left out, numbers
// the round already uses are replaced by new ones, and no more are read than the round has room for
// (ObjectLimit).
LoadedObjects ReadObjectsText(const Q7RoundParts& round, std::string_view text);
