// object_operations.h -- what happens to an object as a whole: it grows or shrinks with its
// completion, enters and leaves containers, dies, is put out, changes into another definition.
// Each operation makes the script calls that let the definitions react; a called script may remove
// the object, so an operation stops as soon as its object has left the round.
#pragma once

#include <cstdint>

#include "common/core/id.h"

class Q7Object;
struct Q7RoundParts;

// An object of this kind below this completion does not survive leaving its container.
inline constexpr int ExitSurvivalCompletion = 75000;
// The most parts one object splits into: a definition may give any count of components.
inline constexpr int SplitComponentLimit = 200;

enum class ComponentFit { Limit, Raise };
enum class ContentsGo { IntoContainer, Out };

// The shape for the current completion and rotation (line objects keep the points of their line).
void UpdateShape(Q7Object& object);
// The shape, and the solid mask put or taken out as the object now qualifies. Whoever changes what
// the mask is found by (position, rotation, shape, definition, the mask itself) takes it out first.
void UpdateFace(Q7RoundParts& round, Q7Object& object);
// Ends the current action without any of its calls; the direction stays.
void EndAction(Q7Object& object);
// The components held follow the completion: each of the definition's components is limited to, or
// raised to, its share (count × completion / 100000).
void FitComponents(Q7Object& object, ComponentFit fit);
// Everything the object holds leaves it: into the object's own container when asked and it has one,
// else out at the object's position, at rest.
void ReleaseContents(Q7RoundParts& round, Q7Object& object, ContentsGo where);

// The exact position on the pixel, and the pixel as the exact position rounds: a pixel beyond what
// 16.16 holds stops at its edge. The caller sees to the solid mask.
void PlaceAt(Q7Object& object, int x, int y);
// An object whose definition is coloured by its owner takes the owner's colour (a player's; others
// keep theirs).
void TakeOwnerColour(const Q7RoundParts& round, Q7Object& object);
// Puts the object at a position (its exact position on the pixel), its solid mask with it.
void SetPosition(Q7RoundParts& round, Q7Object& object, int x, int y);

// Changes the completion by `change` (0 … 100000, or only floored at 0 for Oversize definitions).
// An unrotated object keeps its bottom edge; reaching 100000 from below calls "~Completion" and
// then "~Initialize"; at 0 the object is removed.
void DoCon(Q7RoundParts& round, Q7Object& object, int change);

// The object goes into a container, leaving the one it was in. Refused for removed objects and for
// a container that is the object itself or lies inside it.
bool Enter(Q7RoundParts& round, Q7Object& object, Q7Object& container);
// A contained object leaves its container at a position, rotation and speeds (16.16). An
// incomplete thing that is not alive does not survive it.
bool Exit(Q7RoundParts& round, Q7Object& object, int x, int y, int r, std::int32_t xdir = 0, std::int32_t ydir = 0,
          std::int32_t rdir = 0);
// An alive object dies: it is put out, drops what it holds and is told "~Death". False when it was
// not alive.
bool Kill(Q7RoundParts& round, Q7Object& object);
// Puts a fire out; whether the object burned.
bool Extinguish(Q7RoundParts& round, Q7Object& object);
// The object becomes one of another definition: shape, solid mask and mass follow; its action ends.
// False for an ID without definition.
bool ChangeDef(Q7RoundParts& round, Q7Object& object, Q7ID id);

// The object falls apart: its contents go to its container or out, one new object comes out for
// every unit of its components (turned and thrown at random, burning if it burned, into its
// container if it had one), and the object is removed. False for a removed object.
bool Split2Components(Q7RoundParts& round, Q7Object& object);

// What the object is worth: its definition's value by completion (a filled barrel between the empty
// barrel's value and its own by its fill); nothing for a dead creature.
std::int32_t ObjectValue(Q7RoundParts& round, const Q7Object& object);
