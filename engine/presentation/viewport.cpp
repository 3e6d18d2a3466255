// viewport.cpp -- a view's size and position on the landscape.
#include "engine/presentation/viewport.h"

#include <algorithm>

void UpdateViewPosition(Q7Viewport& view, int landWidth, int landHeight, const ViewTarget* target) {
  view.ViewWdt = std::clamp(view.OutWdt, 0, std::max(std::min(landWidth, MaxViewWidth), 0));
  view.ViewHgt = std::clamp(view.OutHgt, 0, std::max(std::min(landHeight, MaxViewHeight), 0));
  if (view.Follow && target) {
    view.ViewX = target->X - view.ViewWdt / 2;
    view.ViewY = target->Y - view.ViewHgt / 2;
  }
  view.ViewX = std::clamp(view.ViewX, 0, std::max(landWidth - view.ViewWdt, 0));
  view.ViewY = std::clamp(view.ViewY, 0, std::max(landHeight - view.ViewHgt, 0));
}
