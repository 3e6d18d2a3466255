// area_search.h -- searches for a run of neighbouring columns that each have what an object needs:
// ground for a crew or its material, liquid for a fish or a water plant, level ground for a vehicle
// or a building.
//
// A left scanner walks one column left per step and a right scanner one column right, each with its
// own row (every column search starts from the row the scanner found last) and its own run of
// columns accepted without a break. The left scanner's run is looked at first. Found, x is the
// run's middle and y a row on its surface; x and y change only then. Nothing is random.
//
// A start beside the map further than its one-pixel border, or below its bottom border row, finds
// nothing at once.
#pragma once

#include <cstdint>

class Q7Landscape;
class Q7ObjectList;

// `width` columns that each have solid ground.
bool FindGroundRange(const Q7Landscape& landscape, int& x, int& y, int width);
// `width` columns that each have a surface with at least `depth` liquid pixels below it.
bool FindLiquidSurface(const Q7Landscape& landscape, int& x, int& y, int width, int depth);
// `width` columns that each have a run of `depth` liquid pixels; y is the last run's middle.
bool FindLiquidArea(const Q7Landscape& landscape, int& x, int& y, int width, int depth);
// `width` columns whose surfaces lie on solid material, each less than `tolerance` rows from the
// row the run started at. Column x itself is never tested.
bool FindLevelGround(const Q7Landscape& landscape, int& x, int& y, int width, int tolerance);
// Level ground for a building of width × height where no object of `category` stands (a rectangle
// from 10 rows above its top to 30 below its bottom). Tolerance -1 is a quarter of the width, at
// least 5. The search starts with the site centred on x.
bool FindConstructionSite(const Q7Landscape& landscape, const Q7ObjectList& objects, int& x, int& y, int width,
                          int height, std::int32_t category, int tolerance);
