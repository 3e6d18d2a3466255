// script_object_functions.h -- the handlers of the script functions that create, read, change,
// move into and out of containers, search and remove objects; the function table names them.
#pragma once

#include <cstdint>

#include "engine/script/script_handler.h"

// The values of AnyContainer and NoContainer, as container arguments of the searches.
inline constexpr std::int32_t AnyContainerValue = 123, NoContainerValue = 124;

namespace objectfunctions {

using Handler = ScriptFunctionHandler;

// Creation and removal.
Handler CreateObject, CreateConstruction, CreateContents, RemoveObject, Split2Components;
// Position, rotation and speed.
Handler GetX, GetY, GetR, SetR, ForcePosition, SetXDir, SetYDir, SetRDir, GetXDir, GetYDir, GetRDir;
// What the object is and who it belongs to.
Handler GetOCF, GetCategory, SetCategory, GetOwner, SetOwner, GetController, GetID, GetName, GetDesc, GetValue,
    Value, CrewMember, ComponentAll, Local, SetLocal;
// Shape.
Handler GetVertexNum, GetVertex, SetVertex, AddVertex, SetSolidMask;
// Contents.
Handler Contents, Contained, ContentsCount, FindContents, FindOtherContents, ShiftContents, ScrollContents, Enter,
    Exit, GrabContents;
// Searches.
Handler FindObject, ObjectCount;
// Condition.
Handler DoCon, GetCon, GetAlive, SetAlive, GetDamage, OnFire, Extinguish, ChangeDef;

}  // namespace objectfunctions
