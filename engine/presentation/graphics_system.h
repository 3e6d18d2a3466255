// graphics_system.h -- Q7GraphicsSystem, the round's picture: the viewports in the order they were
// opened, drawn once a frame onto the display's back surface, the split-screen layout, the palette's
// colour animation and the loader screen. Drawing reads the round and never changes it; what it
// draws at random comes from the presentation's own generator.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "common/core/random.h"
#include "engine/presentation/viewport.h"

class Q7Display;
class Q7Game;
class Q7Group;
class Q7GraphicsResource;

class Q7GraphicsSystem {
 public:
  // The viewports in list order (a pointer stays valid until its viewport closes).
  std::vector<std::unique_ptr<Q7Viewport>> Viewports;
  bool Fullscreen = true;
  bool RedrawBackground = true;
  // Rows at the bottom of the screen kept for the message board's strip.
  int BoardHeight = 0;
  LocalRandom Random{0x5EED};

  // What the program adds around the viewports: a sound effect, and in console mode the windows
  // that show them (opened after a viewport is added, closed before it goes, shown after drawing).
  std::function<void(std::string_view)> PlaySound;
  std::function<void(Q7Viewport&)> ViewportOpened, ViewportClosing, ViewportDrawn;

  void Init(Q7Display& display, const Q7GraphicsResource& graphics, bool fullscreen);
  // A viewport for a player of the round, or -1 for the free view; full screen a player that does
  // not exist gets the free view.
  Q7Viewport& CreateViewport(Q7Game& game, int player);
  // Every viewport of the player; one viewport by its address. The layout follows.
  void CloseViewport(Q7Game& game, int player);
  void CloseViewport(Q7Game& game, const Q7Viewport* viewport);
  void CloseAll();
  Q7Viewport* FreeView() const;
  // After the players are placed: a free view when there is no viewport, none beside others.
  void PlayersPlaced(Q7Game& game);
  // Full screen: sorts the viewports and gives each its cell above the message board.
  void RecalculateLayout(const Q7Game& game);
  // One frame: the background when it was spoiled, every viewport, then the colour animation on the
  // frames it runs.
  void Execute(Q7Game& game);
  // Draws one viewport at its place on the back surface.
  void DrawViewport(Q7Game& game, Q7Viewport& viewport);
  // Rotates the three colours of every animated material; entry 191 gets a random blue.
  void AnimateColours(const Q7Game& game);
  // A random "Loader%d.bmp" of the group stretched over the screen with its palette; nothing when
  // there is none.
  bool ShowLoaderScreen(Q7Group& graphics);
  void Clear();

 private:
  // Closes the viewports the predicate picks; the sound when the count changed.
  void CloseWhere(Q7Game& game, const std::function<bool(const Q7Viewport&)>& pick);
  void ViewportCountChanged(std::size_t before);

  Q7Display* Display = nullptr;
  const Q7GraphicsResource* Graphics = nullptr;
};
