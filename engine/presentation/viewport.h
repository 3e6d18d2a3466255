// viewport.h -- Q7Viewport, one view of the round: the part of the landscape it shows and where on
// the back surface it is drawn. Full screen, the viewports share the screen as cells of a grid;
// in console mode each one is a window of its own.
#pragma once

inline constexpr int MaxViewWidth = 1024, MaxViewHeight = 768;

struct Q7Viewport {
  int Player = -1;     // the player shown, or -1 for none
  bool Follow = true;  // the view follows the player's view target; off: free scrolling
  // The landscape rectangle shown: its upper left corner and size in pixels.
  int ViewX = 0, ViewY = 0, ViewWdt = 0, ViewHgt = 0;
  // The output area: the screen cell (full screen) or the window's client rectangle.
  int OutX = 0, OutY = 0, OutWdt = 0, OutHgt = 0;
  // Where on the back surface the view is drawn.
  int DrawX = 0, DrawY = 0;
};

// The view's size from its output area, limited to the landscape and to 1024 × 768, then its
// position: centred on the target when it follows one, and kept on the landscape either way.
// `target` is the player's view target, or null when there is none to follow.
struct ViewTarget {
  int X = 0, Y = 0;
};
void UpdateViewPosition(Q7Viewport& view, int landWidth, int landHeight, const ViewTarget* target);
