// viewport_layout.cpp -- the order and the cells of the split screen.
#include "engine/presentation/viewport_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Keyboard set 0 is on the left of the keyboard, 1 on the right, 2 and 3 between them.
int ScreenOrderKey(int controlSet) {
  // The keys are indexed by control set: sets 0 to 4 get keys 0, 3, 1, 2, 4, so on screen set 0
  // comes first, then sets 2, 3 and 1, and set 4 last.
  constexpr std::array<int, 5> Keys = {0, 3, 1, 2, 4};
  return controlSet >= 0 && controlSet < static_cast<int>(Keys.size()) ? Keys[static_cast<std::size_t>(controlSet)]
                                                                       : -1;
}

// The floating-point root is corrected in both directions, so rounding cannot change the row
// count; 8 gives 2 and 9 gives 3.
int IntegerSquareRoot(int n) {
  int root = static_cast<int>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

}  // namespace

void SortByControlSet(std::vector<Q7Viewport*>& viewports, const std::function<int(int player)>& controlSet) {
  // Only the viewports with a key move, among the places they hold.
  std::vector<std::size_t> places;
  // Keyed viewports are paired with their keys, and places records the slots they came from.
  std::vector<std::pair<int, Q7Viewport*>> keyed;
  for (std::size_t i = 0; i < viewports.size(); ++i) {
    const int key = ScreenOrderKey(controlSet(viewports[i]->Player));
    if (key < 0) continue;
    places.push_back(i);
    keyed.emplace_back(key, viewports[i]);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Example: viewports of sets 1, none and 0, in that order. The middle one keeps place 1, place 0
  // gets the set-0 viewport and place 2 the set-1 viewport.
  for (std::size_t i = 0; i < places.size(); ++i) viewports[places[i]] = keyed[i].second;
}

void LayoutViewports(const std::vector<Q7Viewport*>& viewports, int areaWidth, int areaHeight, int landWidth,
                     int landHeight, bool dividers) {
  const int count = static_cast<int>(viewports.size());
  if (count == 0) return;
  areaWidth = std::max(areaWidth, 0);
  areaHeight = std::max(areaHeight, 0);
  // At least one viewport gives at least one row, so the divisions below never divide by zero.
  const int rows = IntegerSquareRoot(count);
  const int cellHeight = std::min(areaHeight / rows, std::max(landHeight, 0));
  const int top = (areaHeight - rows * cellHeight) / 2;
  int next = 0;
  for (int row = 0; row < rows; ++row) {
    // Example: 5 viewports give 2 rows. 5 / 2 = 2 and 5 % 2 = 1, so the first row holds 3 cells
    // and the second 2.
    const int cells = count / rows + (row < count % rows ? 1 : 0);
    const int cellWidth = std::min(areaWidth / cells, std::max(landWidth, 0));
    // The width a row leaves over is split on both sides, centring the row; the top offset does
    // the same for the rows.
    const int left = (areaWidth - cells * cellWidth) / 2;
    for (int cell = 0; cell < cells; ++cell) {
      Q7Viewport& view = *viewports[static_cast<std::size_t>(next++)];
      view.OutX = view.DrawX = left + cell * cellWidth;
      view.OutY = view.DrawY = top + row * cellHeight;
      // The divider is taken from a cell's right and bottom edges, so neighbouring cells are 4
      // pixels apart while the cell positions stay on the grid.
      view.OutWdt = cellWidth - (dividers && cell < cells - 1 ? ViewportDivider : 0);
      view.OutHgt = cellHeight - (dividers && row < rows - 1 ? ViewportDivider : 0);
      // Cells narrower than the divider end at size 0 rather than negative.
      view.OutWdt = std::max(view.OutWdt, 0);
      view.OutHgt = std::max(view.OutHgt, 0);
    }
  }
}
