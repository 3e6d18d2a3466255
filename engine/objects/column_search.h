// column_search.h -- searches of one landscape column for the nearest row of a kind: a surface, solid
// ground, a floor, a run of liquid. Objects are put into the landscape at the places they find.
//
// Each search scans up and down from the start row together, one row per step, the upward row
// first, so of two places equally far the upper one wins. The row is written back only when a
// place is found. Nothing is random: every machine finds the same place.
//
// A start beside the map further than its one-pixel border, or below its bottom border row, finds
// nothing at once. Rows above the map all read alike, so a start anywhere above it searches as a
// start at row -1 does.
#pragma once

class Q7Landscape;

// Density classes of a pixel: free below 25, semi-solid from 25, liquid 25 … 49, solid from 50.
inline constexpr int SemiSolidDensity = 25, SolidDensity = 50;
constexpr bool IsFreeDensity(int density) { return density < SemiSolidDensity; }
constexpr bool IsSolidDensity(int density) { return density >= SolidDensity; }
constexpr bool IsLiquidDensity(int density) { return density >= SemiSolidDensity && density < SolidDensity; }

// Where semi-solid material (liquid too) meets free space. Found going up, y is the free row above
// the material; going down, the material's top row.
bool FindSurface(const Q7Landscape& landscape, int x, int& y);
// A free pixel with a solid one below it.
bool FindSolidGround(const Q7Landscape& landscape, int x, int& y);
// A pixel that is not solid with a solid one below it: under liquid, the bottom.
bool FindFloor(const Q7Landscape& landscape, int x, int& y);
// A vertical run of `depth` liquid pixels; y becomes the run's middle.
bool FindLiquidColumn(const Q7Landscape& landscape, int x, int& y, int depth);
