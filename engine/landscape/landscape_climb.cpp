// landscape_climb.cpp -- extraction: a pixel taken from a body comes from its top, found by climbing
// up the body's columns and its steps up. Flowing bodies are extracted from thousands of times a
// frame, mostly through the same deep columns, so the climbs go through the record of what earlier
// climbs of the frame found (ClimbRecord) and search for steps in rows read as bit sets.
#include <algorithm>
#include <bit>

#include "engine/landscape/landscape.h"

namespace {

// The bits of columns lo … hi (both in word `word`) of a 64-column word.
std::uint64_t ColumnMask(int word, int lo, int hi) {
  const int first = std::max(lo - word * 64, 0), last = std::min(hi - word * 64, 63);
  return (~std::uint64_t{0} << first) & (~std::uint64_t{0} >> (63 - last));
}

}  // namespace

int Q7Landscape::StepUp(int x, int y, int slide, int material, int& from, int& to) {
  // On each side the first event within `slide` ends the search: a pixel of another material in
  // row y (the side's end) or a pixel of the material with one of it above (a step up).
  int left = 0, right = 0;  // the distances of the events, 0 for none
  bool leftIsStep = false, rightIsStep = false;
  // (Slides come from material files and may be anything: no sum with them may overflow.)
  if (slide > 0 && y >= 1 && y < Height && slide <= x && slide < Width - x) {
    // Both rows as bit sets of the material, 64 columns a word.
    const int firstWord = (x - slide) / 64, lastWord = (x + slide) / 64;
    const std::uint8_t* row = &Surface.Pixels[static_cast<std::size_t>(y) * Width];
    const std::uint64_t* bits = Climbs.Bits().Row(y, material, firstWord, lastWord, row);
    const std::uint64_t* above = Climbs.Bits().Row(y - 1, material, firstWord, lastWord, row - Width);
    for (int word = (x + 1) / 64; word <= lastWord; ++word) {
      const std::uint64_t events = (~bits[word] | above[word]) & ColumnMask(word, x + 1, x + slide);
      if (events == 0) continue;
      const int j = word * 64 + std::countr_zero(events);
      right = j - x;
      rightIsStep = (bits[word] >> (j % 64) & 1) != 0;
      break;
    }
    for (int word = (x - 1) / 64; word >= firstWord; --word) {
      const std::uint64_t events = (~bits[word] | above[word]) & ColumnMask(word, x - slide, x - 1);
      if (events == 0) continue;
      const int j = word * 64 + 63 - std::countl_zero(events);
      left = x - j;
      leftIsStep = (bits[word] >> (j % 64) & 1) != 0;
      break;
    }
  } else {
    // Near the map's sides the border rules decide, pixel by pixel. Going away from the map, every
    // column past the first one beyond its side reads like that one: nothing new comes after it.
    const auto side = [&](int direction, bool& isStep) {
      for (int i = 1; i <= slide; ++i) {
        const int j = x + direction * i;
        if (i > 1 && (direction < 0 ? j < -1 : j > Width)) return 0;
        if (GetMat(j, y) != material) return i;
        if (GetMat(j, y - 1) == material) {
          isStep = true;
          return i;
        }
      }
      return 0;
    };
    left = side(-1, leftIsStep);
    right = side(1, rightIsStep);
  }
  // The nearer step, left first at the same distance.
  const int leftStep = leftIsStep ? left : 0, rightStep = rightIsStep ? right : 0;
  const int step = leftStep != 0 && (rightStep == 0 || leftStep <= rightStep) ? -leftStep : rightStep;
  // The pixels the result depends on: each side up to its event (or `slide`), and no further than
  // where a step on the other side wins.
  int leftRead = left != 0 ? left : slide, rightRead = right != 0 ? right : slide;
  if (leftStep != 0) rightRead = std::min(rightRead, leftStep - 1);
  if (rightStep != 0) leftRead = std::min(leftRead, rightStep);
  // Pixels change only on the map: a span reaching past its sides stops one column beyond them.
  from = leftRead > x + 1 ? -1 : x - leftRead;
  to = rightRead > Width - x ? Width : x + rightRead;
  return step;
}

int Q7Landscape::ClimbColumn(int x, int y, int material) {
  int knownBottom = -1;
  const int knownTop = Climbs.RunTop(x, y, material, knownBottom);
  if (knownTop >= 0) return knownTop;
  const int start = y;
  const std::uint8_t* pixel = &Surface.Pixels[static_cast<std::size_t>(y) * Width + x];
  while (y > 0 && Materials->PixelMaterial(*(pixel - Width)) == material) {
    pixel -= Width;
    --y;
    if (y == knownBottom) {
      // Every pixel from the start up to here is of the material, and so is the known run above.
      y = Climbs.RunTop(x, y, material, knownBottom);
      break;
    }
  }
  Climbs.RememberRun(x, y, start, material);
  return y;
}

int Q7Landscape::ExtractMaterial(int x, int y) {
  const int material = GetMat(x, y);
  if (material < 0) return -1;
  // Outside the movers' turn (objects, scripts) a record lives for this one climb.
  const bool ownRecord = !Climbs.Active();
  if (ownRecord) Climbs.Begin(Width, Height);
  const int slide = Core(material).MaxSlide;
  // Climb to the top of the body: at each level a step straight up comes first, then a step up
  // within MaxSlide to the left or right (the nearer one; left first at the same distance; a side
  // ends at the first pixel of another material). The map's top edge ends the climb even where
  // the border reads as this material.
  for (;;) {
    if (x >= 0 && x < Width && y >= 0 && y < Height) {
      y = ClimbColumn(x, y, material);
    } else {
      while (y > 0 && GetMat(x, y - 1) == material) --y;
    }
    if (y <= 0) break;
    int step = 0;
    if (!Climbs.KnownStep(x, y, material, step)) {
      int from = x, to = x;
      step = StepUp(x, y, slide, material, from, to);
      Climbs.RememberStep(x, y, material, step, from, to);
    }
    if (step == 0) break;
    x += step;
    --y;
  }
  if (ownRecord) Climbs.End();
  ClearPix(x, y);
  CheckInstability(x, y);
  return material;
}
