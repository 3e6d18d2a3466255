// flight_trace.h -- the flight of a thrown object traced through the landscape, and the spot a
// thrower must stand on for its throw to reach a target.
#pragma once

#include <cstdint>

class Q7Landscape;

// How close, in whole pixels, an object thrown from (x, y) with speeds (xdir, ydir) (16.16 pixels
// per frame) passes the point (tx, ty): its flight under the landscape's gravity is followed frame
// by frame until it leaves the map or meets solid material. A flight that no longer moves ends, and
// none is followed for more than 2 × (width + height) frames.
std::int32_t TraceFlight(const Q7Landscape& landscape, int x, int y, std::int32_t xdir, std::int32_t ydir, int tx,
                         int ty);

// A column on solid ground from which a thrower `throwerHeight` tall throws with (xdir, ydir) and
// passes the target (tx, ty) within 3 pixels: from the ground below the target, up to 101 columns
// back against the throw's direction while the ground goes on. On success x and y are the column and its ground
// row; otherwise they are unchanged.
bool FindThrowingPosition(const Q7Landscape& landscape, int tx, int ty, std::int32_t xdir, std::int32_t ydir,
                          int throwerHeight, int& x, int& y);
