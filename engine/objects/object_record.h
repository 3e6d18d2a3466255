// object_record.h -- one section of "Objects.txt" as a plain record, its description table, and the
// conversions between a record and an object. References in a record are saved numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/core/id.h"
#include "common/definition/def_core.h"
#include "common/textcore/id_list.h"
#include "common/textcore/text_core.h"
#include "engine/objects/object.h"

class Q7ObjectEnumeration;

inline constexpr std::size_t ObjectNameLimit = 30;
// A value line is read up to 4096 characters, key included: the contents' numbers that fit.
inline constexpr std::size_t ContentsTextLimit = 4096 - sizeof("Contents=") + 1;

struct ObjectRecord {
  Q7ID Id;
  std::int32_t Number;
  char Info[ObjectNameLimit + 1];
  std::int32_t Owner, Controller, Category, X, Y, Rotation, MotionX, MotionY, NoCollectDelay, ControlCount;
  std::int32_t Menu, MenuSelect, MenuData, MaskPutMotion, Base, Size, Mass, Damage, Energy, MagicEnergy;
  std::int32_t Alive, Breath, FirePhase, Color;
  std::int32_t Locals[ObjectLocalCount];
  std::int32_t FixX, FixY, FixR, XDir, YDir, RDir;
  std::int32_t Width, Height, Offset[2], Vertices;
  std::int32_t VertexX[MaxVertices], VertexY[MaxVertices], VertexCNAT[MaxVertices], VertexFriction[MaxVertices];
  std::int32_t FireTop, SolidMask[6];
  std::int32_t Mobile, Selected, OnFire, InLiquid, EntranceStatus, NeedEnergy, OCF;
  char Action[ObjectNameLimit + 1];
  std::int32_t Dir, ComDir, ActionTime, ActionData, Phase, PhaseDelay, Contained, ActionTarget1, ActionTarget2;
  Q7IDList Component;
  char Contents[ContentsTextLimit + 1];  // saved numbers, each followed by ';'
  // Beyond the classic keys: what a loaded round needs to go on exactly as the saved one would.
  std::int32_t OwnNumber, Status, RemovalDelay, MaskPut, InMat, ViewEnergy;
};

extern const CoreRow ObjectRecordTable[];

// What a section without a key stands for: a new object's values, with the solid mask all -1 (the
// definition's).
const ObjectRecord& DefaultObjectRecord();
// The saved form of an object: references as saved numbers.
ObjectRecord RecordOf(const Q7Object& object, const Q7ObjectEnumeration& numbers);
// An object with the record's values as they stand; references stay saved numbers (in `Contained`,
// the action targets and the locals) until the objects are linked, contents are left to the caller.
void ApplyRecord(const ObjectRecord& record, Q7Object& object);
