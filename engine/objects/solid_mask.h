// solid_mask.h -- the solid mask: the part of an object's graphics that it stamps into the
// landscape as material "Vehicle", so that other objects and material collide with it. The shade
// of each stamped pixel tells which way the object last moved (0 left, 1 still, 2 right), so what
// stands on it is carried along. The pixels it covered come back when it is taken out.
#pragma once

struct Q7RoundParts;
class Q7Object;

// Whether the object stamps its mask: a mask wider than 0, complete, unturned and not contained.
bool HasSolidMask(const Q7Object& object);
// Stamps the mask at the object's place (again only when its motion changed).
void PutSolidMask(Q7RoundParts& round, Q7Object& object);
// Gives back the covered pixels where the mask still lies.
void RemoveSolidMask(Q7RoundParts& round, Q7Object& object);
// Puts the mask when the object qualifies, takes it out otherwise.
void UpdateSolidMask(Q7RoundParts& round, Q7Object& object);
