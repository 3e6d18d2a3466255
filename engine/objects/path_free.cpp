// path_free.cpp -- the straight-line path test.
#include "engine/objects/path_free.h"

bool PathFree(const Q7Landscape&, int, int, int, int, Q7BlockedPixel*) { return true; }
