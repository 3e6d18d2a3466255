// object.h -- Q7Object, one object of a round: an instance of a definition at a place in the
// landscape, with its condition, motion, shape, action and contents. Other objects (its container,
// contents, action targets) are held by number and found through the round's object list, so a
// reference to a removed object finds nothing instead of freed memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/id.h"
#include "common/textcore/id_list.h"
#include "engine/objects/object_shape.h"

class Q7Def;
struct Q7PhysicalInfo;

inline constexpr int NoOwner = -1;
inline constexpr int FullCompletion = 100000;
inline constexpr int ObjectLocalCount = 10;

// The number of an object; 0 is none.
using ObjectNumber = std::int32_t;

// The current action (its handling arrives with the action code).
struct Q7ObjectAction {
  std::string Name;  // up to 30 characters; empty without action
  int Index = -1;    // into the definition's action map, -1 none (not saved)
  int Dir = 0;       // 0 left, 1 right
  int ComDir = 0;
  int Time = 0;
  int Data = 0;
  int Phase = 0;
  int PhaseDelay = 0;
  int Attach = 0;  // contact directions the action clings to (not saved)
  ObjectNumber Target1 = 0, Target2 = 0;
};

class Q7Object {
 public:
  ObjectNumber Number = 0;
  Q7ID Id = 0;
  const Q7Def* Def = nullptr;  // never null while the object is in a list
  int Status = 1;              // 1 part of the round; 0 removed, waiting to be deleted
  int RemovalDelay = 0;        // frames a removed object is kept before it may be deleted
  int Owner = NoOwner;
  int Controller = NoOwner;
  std::int32_t Category = 0;
  int X = 0, Y = 0;  // landscape pixels
  int R = 0;         // rotation in degrees
  int MotionX = 0, MotionY = 0;
  int NoCollectDelay = 0;
  int ControlCount = 0;  // controls its player gave it (every fifth is experience)
  int Menu = 0, MenuSelect = 0, MenuData = 0;
  int MaskPutMotion = 0;
  int Base = NoOwner;
  int Con = FullCompletion;
  int Mass = 0;
  int Damage = 0;
  int Energy = 0, MagicEnergy = 0;  // thousandths of a point
  int Alive = 0;
  int Breath = 0;
  int FirePhase = 0;
  int InMat = -1;  // material at the position at the last condition update
  int Color = 0;
  int ViewEnergy = 0;
  std::int32_t Locals[ObjectLocalCount] = {};
  std::int32_t FixX = 0, FixY = 0, FixR = 0;  // 16.16
  std::int32_t XDir = 0, YDir = 0, RDir = 0;  // 16.16 per frame (RDir: fifths of a degree)
  bool ResortFlag = false;
  int Mobile = 0;
  int Selected = 0;
  int MaskPut = 0;
  int OnFire = 0;
  int InLiquid = 0;
  int EntranceStatus = 0;
  int NeedEnergy = 0;
  std::uint32_t OCF = 0;
  ObjectNumber Contained = 0;
  std::string InfoName;  // the crew info of a crew member
  // The abilities of that crew info while the member plays with it (run-time: the players' infos
  // outlive their crews' use of them).
  Q7PhysicalInfo* InfoPhysical = nullptr;
  Q7ObjectAction Action;
  Q7Shape Shape;
  std::int32_t SolidMask[6] = {};
  Q7IDList Component;
  std::vector<ObjectNumber> Contents;
  // The landscape pixels under a put solid mask, one per mask pixel, to give back on removal.
  std::vector<std::uint8_t> MaskBackground;
};
