// object_links.h -- the numbers and references of the objects read from "Objects.txt": each object
// gets its number back, and containers, contents, action targets and script values are turned from
// saved numbers into own numbers. A reference is taken only when it names a loaded object, and
// containment never forms a cycle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/object.h"

class ObjectFileFixes;
class Q7ObjectEnumeration;
class Q7ObjectList;

// An object as read, with what its section says about its place among the others.
struct LinkedObject {
  std::unique_ptr<Q7Object> Object;  // references still saved numbers
  ObjectNumber Saved = 0;            // the number the file names it by; 0 none
  std::string Contents;              // the saved numbers of its contents, each followed by ';'
  int Section = 0;                   // counted from 1, for the log
};

// Gives every object its number: the one it was saved with, or a new one when that is out of range
// or taken in the round already. An object whose own or saved number an earlier one has is left
// out (the first keeps it). `numbers` receives saved → own for the live objects.
void NumberObjects(std::vector<LinkedObject>& objects, const Q7ObjectList& round, Q7ObjectEnumeration& numbers,
                   ObjectFileFixes& fixes);
// Turns the references of numbered objects into own numbers.
void LinkObjects(std::vector<LinkedObject>& objects, const Q7ObjectEnumeration& numbers, ObjectFileFixes& fixes);
