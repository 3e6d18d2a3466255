// line_connect.h -- line objects (power lines, pipes): a polyline whose two ends follow the
// objects the line joins, routed around solid corners, and straightened where it can be.
#pragma once

class Q7Object;
struct Q7RoundParts;

// The frame of a line in the CONNECT procedure: its ends follow its action targets; a line whose
// target is gone or that cannot be routed breaks ("~LineBreak") and is removed.
void ExecuteConnect(Q7RoundParts& round, Q7Object& line);
// Moves one end of a line (the first point when `first`, else the last) to (x, y), inserting a
// corner point when the straight way to its neighbour is blocked (a line holds at most
// MaxVertices points); false when no way was found.
bool RouteLineEnd(Q7RoundParts& round, Q7Object& line, bool first, int x, int y);
