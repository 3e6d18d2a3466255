// object_list.h -- Q7ObjectList, the objects of a round (crew, animals, plants, buildings,
// vehicles, items, effects), saved as "Objects.txt", in the order they are executed and drawn:
// by category (items first, static background last), objects of one ID side by side.
//
// Objects are referred to by their number: unique within the round and never reused while it runs.
// Every lookup goes through the list, so a reference to a deleted object finds nothing instead of
// freed memory, and a number can be saved, sent and compared on every machine alike. A removed
// object stays in the list (Status 0) for a few frames, is neither executed nor counted, and is
// deleted on a 255th frame.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/core/id.h"
#include "engine/objects/object.h"
#include "engine/objects/object_enumeration.h"

class DigestWriter;
class ObjectScriptCalls;
class Q7Group;
struct Q7RoundParts;

// The objects a round holds at most, removed ones waiting for deletion included.
inline constexpr int ObjectLimit = 100000;
// The largest spread of a throw (objects or loose pixels): up to 50 pixels per frame.
inline constexpr int CastLevelLimit = 500;

class Q7ObjectList {
 public:
  explicit Q7ObjectList(Q7RoundParts& round) : Round(&round) {}

  // The number the next object gets; saved with the round so a loaded round goes on with it.
  ObjectNumber NextNumber = 1;

  // Adds the objects of the group's "Objects.txt" (none without one) and returns their number.
  int Load(Q7Group& group);
  // Writes "Objects.txt"; a savegame keeps the crew and the removed objects too.
  bool Save(Q7Group& group, bool saveGame) const;
  // The numbers the objects of the last "Objects.txt" loaded were saved with: the saved globals
  // name objects by them. None when the round had no such file.
  std::optional<Q7ObjectEnumeration> LoadedNumbers;
  // A new object of a loaded definition, grown from nothing to `con` so that its bottom edge stands
  // at y (unrotated) and a complete one gets "~Completion" and "~Initialize"; null when there is no
  // such definition or the object's own scripts removed it.
  Q7Object* Create(Q7ID id, int owner, int x, int y, int r, std::int32_t xdir = 0, std::int32_t ydir = 0,
                   std::int32_t rdir = 0, int con = FullCompletion);
  // The object of a number, removed ones too until they are deleted; null for none.
  Q7Object* Find(ObjectNumber number) const;
  // The object of a number while it is part of the round (Status 1).
  Q7Object* FindLive(ObjectNumber number) const;
  // Removes the object and its contents from the round: everything that refers to them is told,
  // and they are deleted once their removal delay has passed.
  void Remove(Q7Object& object);
  // Definitions were loaded during the round: objects of a replaced one take the new one (its
  // shape, mask and the action of the same name); objects whose definition is gone are removed.
  void FollowDefinitions();
  // Objects thrown out of a blast, a container or a script: up to 500 of them, with random speeds of
  // up to level / 20 pixels per frame sideways and level / 10 upward, and turned at random; level 0
  // (blasts) leaves them unmoved and draws no numbers.
  void CastObjects(Q7ID id, int count, int level, int x, int y, int owner = NoOwner);
  // A smoke puff of a level (3 … 32), unless the round already holds as many as the effect limit.
  void Smoke(int x, int y, int level);
  // A function of the object's script with its parameters (through the round's script calls).
  std::int32_t Call(Q7Object& object, std::string_view function, std::initializer_list<std::int32_t> parameters);
  // A call an action makes ("Walk StartCall" names it in messages).
  std::int32_t ActionCall(Q7Object& object, std::string_view function, std::string_view context);
  // Who runs the objects' script calls; the round's script engine unless a test watches them.
  void SetScriptCalls(ObjectScriptCalls* calls) { ScriptCalls = calls; }
  // Told of every object just before it is deleted (the round unlinks it everywhere).
  std::function<void(Q7Object&)> OnRemove;
  // Every object's frame, timer calls on 35-frame boundaries, removal countdowns.
  void Execute(int tick35, int tick255);
  // Objects that are part of the round (of an ID).
  int Count() const;
  int Count(Q7ID id) const;
  // Objects of an ID that count for the round's goals: complete ones, or alive ones of living kinds.
  int CountCompleted(Q7ID id) const;
  int CountRemaining(Q7ID id) const;
  // Every object in list order, removed ones too until they are deleted.
  const std::list<std::unique_ptr<Q7Object>>& All() const { return Objects; }
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

 private:
  // Puts an object into the list at its place by category and ID.
  void InsertSorted(std::unique_ptr<Q7Object> object);
  void ExecuteObject(Q7Object& object);

  Q7RoundParts* Round;
  ObjectScriptCalls* ScriptCalls = nullptr;
  bool LimitReported = false;  // the object limit is logged once a round
  // A list: objects created while the list runs take their place without moving the others.
  std::list<std::unique_ptr<Q7Object>> Objects;
  // Number → object, for lookups only (never iterated, so its order cannot matter).
  std::unordered_map<ObjectNumber, Q7Object*> ByNumber;
};
