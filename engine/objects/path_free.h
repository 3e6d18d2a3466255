// path_free.h -- whether a straight line through the landscape meets solid material, as line
// objects test it when they route around corners.
#pragma once

struct Q7BlockedPixel {
  int X = 0, Y = 0;
};

class Q7Landscape;

// Walks the line from (x1, y1) to (x2, y2), both ends included, pixel by pixel along its longer
// axis, from the end with the smaller coordinate on that axis. True when no pixel is solid;
// otherwise false, with the first solid pixel in walking order in `blocked` (when given).
bool PathFree(const Q7Landscape& landscape, int x1, int y1, int x2, int y2, Q7BlockedPixel* blocked = nullptr);
