// object_list.h -- Q7ObjectList, the objects of a round (crew, animals, plants, buildings,
// vehicles, items, effects), saved as "Objects.txt". Until the object code arrives an object is
// only its place: definition, owner, position, rotation, speeds and completion.
//
// Objects are referred to by their number: unique within the round and never reused while it runs.
// Every lookup goes through the list, so a reference to a removed object finds nothing instead of
// freed memory, and a number can be saved, sent and compared on every machine alike.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/core/id.h"

class DigestWriter;
class ObjectScriptCalls;
class Q7Group;
struct Q7RoundParts;

inline constexpr int NoOwner = -1;
inline constexpr int FullCompletion = 100000;

// The number of an object; 0 is none.
using ObjectNumber = std::int32_t;

class Q7Object {
 public:
  ObjectNumber Number = 0;
  Q7ID Id = 0;
  int Owner = NoOwner;
  int X = 0, Y = 0;  // landscape pixels
  int R = 0;         // rotation in degrees
  std::int32_t XDir = 0, YDir = 0, RDir = 0;  // 16.16 per frame
  int Con = FullCompletion;
};

class Q7ObjectList {
 public:
  explicit Q7ObjectList(Q7RoundParts& round) : Round(&round) {}

  // The number the next object gets; saved with the round so a loaded round goes on with it.
  ObjectNumber NextNumber = 1;

  // The number of objects the group's "Objects.txt" held (none until objects are saved).
  int Load(Q7Group& group);
  bool Save(Q7Group& group, bool saveGame) const;
  // A new object of a loaded definition; null when there is none.
  Q7Object* Create(Q7ID id, int owner, int x, int y, int r, std::int32_t xdir = 0, std::int32_t ydir = 0,
                   std::int32_t rdir = 0, int con = FullCompletion);
  // The object of a number; null for none, or once it has been removed.
  Q7Object* Find(ObjectNumber number) const;
  // Takes the object out of the list and deletes it; everything that refers to it is told first.
  void Remove(Q7Object& object);
  // Objects thrown out of a blast or a container.
  void CastObjects(Q7ID id, int count, int level, int x, int y, int owner = NoOwner);
  // A smoke puff of a level (3 … 32), unless the round already holds as many as the effect limit.
  void Smoke(int x, int y, int level);
  // A function of the object's script with its parameters (through the round's script calls).
  std::int32_t Call(Q7Object& object, std::string_view function, std::initializer_list<std::int32_t> parameters);
  // Who runs the objects' script calls; the round's script engine unless a test watches them.
  void SetScriptCalls(ObjectScriptCalls* calls) { ScriptCalls = calls; }
  // Told of every object just before it is deleted (the round unlinks it everywhere).
  std::function<void(Q7Object&)> OnRemove;
  // Every object's frame, timer calls on 35-frame boundaries, removal countdowns.
  void Execute(int tick35, int tick255);
  int Count() const { return static_cast<int>(Objects.size()); }
  int Count(Q7ID id) const;
  // Objects of an ID that count for the round's goals: complete ones, or alive ones of living kinds.
  int CountCompleted(Q7ID id) const;
  int CountRemaining(Q7ID id) const;
  const std::vector<std::unique_ptr<Q7Object>>& All() const { return Objects; }
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

 private:
  Q7RoundParts* Round;
  ObjectScriptCalls* ScriptCalls = nullptr;
  std::vector<std::unique_ptr<Q7Object>> Objects;
  // Number → object, for lookups only (never iterated, so its order cannot matter).
  std::unordered_map<ObjectNumber, Q7Object*> ByNumber;
};
