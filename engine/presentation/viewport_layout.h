// viewport_layout.h -- the split screen: full screen, the viewports share the area above the
// message board as the cells of a grid, ordered by their players' keyboards so that each person
// sits on the side of the screen their keys are on.
#pragma once

#include <functional>
#include <vector>

#include "engine/presentation/viewport.h"

inline constexpr int ViewportDivider = 4;

// Orders the viewports by their players' control sets (keyboard sets 0, 1, 2, 3 by the keys 0, 3,
// 1, 2; the gamepad after them). `controlSet` gives a player's set, or -1: a viewport whose player
// has none keeps its place. Stable.
void SortByControlSet(std::vector<Q7Viewport*>& viewports, const std::function<int(int player)>& controlSet);

// Lays n viewports out over the area: ⌊√n⌋ rows, the first n mod rows rows one cell more; cells no
// larger than the landscape, rows and cells centred when narrower than the area; with dividers every
// cell but the last of its row and every row but the last 4 pixels smaller.
void LayoutViewports(const std::vector<Q7Viewport*>& viewports, int areaWidth, int areaHeight, int landWidth,
                     int landHeight, bool dividers);
