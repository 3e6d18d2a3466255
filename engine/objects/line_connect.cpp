// line_connect.cpp -- line objects following the objects they join.
#include "engine/objects/line_connect.h"

void ExecuteConnect(Q7RoundParts&, Q7Object&) {}
bool RouteLineEnd(Q7RoundParts&, Q7Object&, bool, int, int) { return false; }
