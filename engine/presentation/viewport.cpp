// viewport.cpp -- a view's size and position on the landscape.
#include "engine/presentation/viewport.h"

#include <algorithm>

void UpdateViewPosition(Q7Viewport& view, int landWidth, int landHeight, const ViewTarget* target) {
  view.ViewWdt = std::clamp(view.OutWdt, 0, std::max(std::min(landWidth, MaxViewWidth), 0));
  view.ViewHgt = std::clamp(view.OutHgt, 0, std::max(std::min(landHeight, MaxViewHeight), 0));
  // In 64 bits: a target far off the map still ends at the map's edge.
  long long x = view.ViewX, y = view.ViewY;
  if (view.Follow && target) {
    x = static_cast<long long>(target->X) - view.ViewWdt / 2;
    y = static_cast<long long>(target->Y) - view.ViewHgt / 2;
  }
  view.ViewX = static_cast<int>(std::clamp<long long>(x, 0, std::max(landWidth - view.ViewWdt, 0)));
  view.ViewY = static_cast<int>(std::clamp<long long>(y, 0, std::max(landHeight - view.ViewHgt, 0)));
}
