// object_list.h -- Q7ObjectList, the objects of a round (crew, animals, plants, buildings,
// vehicles, items, effects), saved as "Objects.txt". Until the object code arrives an object is
// only its place: definition, owner, position, rotation, speeds and completion, and the script
// calls made on it are recorded instead of run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/id.h"

class DigestWriter;
class Q7Group;

inline constexpr int NoOwner = -1;
inline constexpr int FullCompletion = 100000;

struct Q7Object {
  Q7ID Id = 0;
  int Owner = NoOwner;
  int X = 0, Y = 0;  // landscape pixels
  int R = 0;         // rotation in degrees
  std::int32_t XDir = 0, YDir = 0, RDir = 0;  // 16.16 per frame
  int Con = FullCompletion;
  std::vector<std::string> Calls;  // "~Activate(1,2,3)", until scripts run them
};

class Q7ObjectList {
 public:
  // The number of objects the group's "Objects.txt" held (none until objects are saved).
  int Load(Q7Group& group);
  bool Save(Q7Group& group, bool saveGame) const;
  // A new object of a loaded definition; null when there is none.
  Q7Object* Create(Q7ID id, int owner, int x, int y, int r, std::int32_t xdir = 0, std::int32_t ydir = 0,
                   std::int32_t rdir = 0, int con = FullCompletion);
  // Objects thrown out of a blast or a container.
  void CastObjects(Q7ID id, int count, int level, int x, int y, int owner = NoOwner);
  // A smoke puff of a level (3 … 32), unless the round already holds as many as the effect limit.
  void Smoke(int x, int y, int level);
  // A function of the object's script with its parameters.
  void Call(Q7Object& object, std::string_view function, std::initializer_list<int> parameters);
  // Every object's frame, timer calls on 35-frame boundaries, removal countdowns.
  void Execute(int tick35, int tick255);
  int Count() const { return static_cast<int>(Objects.size()); }
  int Count(Q7ID id) const;
  // Objects of an ID that count for the round's goals: complete ones, or alive ones of living kinds.
  int CountCompleted(Q7ID id) const;
  int CountRemaining(Q7ID id) const;
  const std::vector<std::unique_ptr<Q7Object>>& All() const { return Objects; }
  void Clear() { Objects.clear(); }
  void AddToDigest(DigestWriter& digest) const;

 private:
  std::vector<std::unique_ptr<Q7Object>> Objects;
};
