// object_movement.h -- how objects move: speeds turned into positions pixel by pixel, with a contact
// check of the shape's vertices at every trial pixel; sliding, friction, tipping over, rotation,
// clinging to surfaces, border bounds, entering liquid, and the fall rule that drives objects
// without an action. Integers and 16.16 fixed point only, so every machine moves them alike.
#pragma once

struct Q7RoundParts;
class Q7Object;

// The vertices of the object's shape in solid material were it at (x, y): their number (0 =
// free). Fills the shape's contact fields and makes the "~Contact…" calls of definitions that ask
// for them.
int ContactCheck(Q7RoundParts& round, Q7Object& object, int x, int y);
// Shifts (x, y) so that the vertices facing `direction` (a CNAT bit) lie just before a surface;
// whether any found one. A surface of a moving solid mask carries the position along.
bool AttachToSurface(Q7RoundParts& round, Q7Object& object, int& x, int& y, int direction);
// The first steps of the action's frame that need no action: attachment reset, upright clinging,
// and the fall rule for an object without an action.
void PrepareActionFrame(Q7RoundParts& round, Q7Object& object);
// Gravity and buoyancy.
void Fall(Q7RoundParts& round, Q7Object& object);
// The movement step of an object's frame.
void ExecMovement(Q7RoundParts& round, Q7Object& object);
// Turns a slightly tilted object upright when that leaves it free.
void Straighten(Q7RoundParts& round, Q7Object& object);
