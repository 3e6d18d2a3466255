// graphics_system.cpp -- the viewports, their layout and drawing, the colour animation and the
// loader screen.
#include "engine/presentation/graphics_system.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/config/config.h"
#include "common/graphics/surface_draw.h"
#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "engine/game/game.h"
#include "engine/presentation/display.h"
#include "engine/presentation/graphics_resource.h"
#include "engine/presentation/scene_draw.h"
#include "engine/presentation/viewport_layout.h"

void Q7GraphicsSystem::Init(Q7Display& display, const Q7GraphicsResource& graphics, bool fullscreen) {
  Display = &display;
  Graphics = &graphics;
  Fullscreen = fullscreen;
  // RedrawBackground is set so that the first Execute paints the background; Display and Graphics
  // are kept as pointers, so both objects must outlive this system or be dropped with Clear.
  RedrawBackground = true;
}

Q7Viewport& Q7GraphicsSystem::CreateViewport(Q7Game& game, int player) {
  // The count before the change is handed to ViewportCountChanged, which plays its sound only when
  // the count differs.
  const std::size_t before = Viewports.size();
  auto viewport = std::make_unique<Q7Viewport>();
  // A number that Players.Get does not find becomes -1, the free view: CreateViewport(game, 5) in
  // a round without player 5 gives a viewport with Player -1 and no following.
  viewport->Player = game.Players.Get(player) ? player : -1;
  // Without a player there is nothing to follow.
  viewport->Follow = viewport->Player >= 0;
  Q7Viewport& added = *viewport;
  // The reference taken above stays valid after push_back, because the vector moves only the
  // unique_ptr and never the Q7Viewport it owns.
  Viewports.push_back(std::move(viewport));
  // The opened hook runs before RecalculateLayout, so it sees the viewport before the layout has
  // given it its cell.
  if (ViewportOpened) ViewportOpened(added);
  RecalculateLayout(game);
  ViewportCountChanged(before);
  return added;
}

void Q7GraphicsSystem::CloseViewport(Q7Game& game, int player) {
  // Closes every viewport with this number, so -1 closes every free view at once.
  CloseWhere(game, [player](const Q7Viewport& viewport) { return viewport.Player == player; });
}

void Q7GraphicsSystem::CloseViewport(Q7Game& game, const Q7Viewport* target) {
  CloseWhere(game, [target](const Q7Viewport& viewport) { return &viewport == target; });
}

void Q7GraphicsSystem::CloseWhere(Q7Game& game, const std::function<bool(const Q7Viewport&)>& pick) {
  const std::size_t before = Viewports.size();
  // erase returns the next element, so the loop only advances by hand when nothing was erased.
  for (auto it = Viewports.begin(); it != Viewports.end();) {
    if (!pick(**it)) {
      ++it;
      continue;
    }
    // The closing hook runs while the viewport still exists; erase then destroys it, and any
    // pointer to it becomes invalid.
    if (ViewportClosing) ViewportClosing(**it);
    it = Viewports.erase(it);
  }
  // Nothing matched: the layout stays as it was and no sound plays.
  if (Viewports.size() == before) return;
  RecalculateLayout(game);
  ViewportCountChanged(before);
}

void Q7GraphicsSystem::ViewportCountChanged(std::size_t before) {
  if (Viewports.size() != before && PlaySound) PlaySound("CloseViewport");
}

// Unlike CloseWhere, this neither recalculates the layout nor plays a sound; each viewport's
// closing hook runs before the list is emptied.
void Q7GraphicsSystem::CloseAll() {
  for (auto& viewport : Viewports)
    if (ViewportClosing) ViewportClosing(*viewport);
  Viewports.clear();
  RedrawBackground = true;
}

// The first viewport in list order whose Player is negative, or nullptr when there is none.
Q7Viewport* Q7GraphicsSystem::FreeView() const {
  for (const auto& viewport : Viewports)
    if (viewport->Player < 0) return viewport.get();
  return nullptr;
}

void Q7GraphicsSystem::PlayersPlaced(Q7Game& game) {
  // With no viewport at all a free view is opened, so there is always something to show.
  if (Viewports.empty()) {
    CreateViewport(game, -1);
    return;
  }
  // A lone viewport is kept even when it is the free view; beside others, only the first free view
  // in list order is closed.
  if (Viewports.size() > 1)
    if (const Q7Viewport* const free = FreeView()) CloseViewport(game, free);
}

void Q7GraphicsSystem::RecalculateLayout(const Q7Game& game) {
  // Only the full-screen mode with a display lays out cells; otherwise the viewports keep the
  // places they already have.
  if (!Fullscreen || !Display) return;
  std::vector<Q7Viewport*> order;
  for (auto& viewport : Viewports) order.push_back(viewport.get());
  // The sort key of each viewport is its player's Control, or -1 for the free view and for a
  // player that no longer exists.
  SortByControlSet(order, [&game](int number) {
    const Q7Player* const player = game.Players.Get(number);
    return player ? player->Control : -1;
  });
  // The list takes the screen order, so that drawing and the next sort start from it.
  std::vector<std::unique_ptr<Q7Viewport>> sorted;
  // Each raw pointer in the sorted order finds its owner and takes it over, so every viewport
  // moves exactly once and the old list is left holding only empty pointers.
  for (Q7Viewport* viewport : order)
    for (auto& owned : Viewports)
      if (owned.get() == viewport) sorted.push_back(std::move(owned));
  Viewports = std::move(sorted);
  const Q7Surface8& screen = Display->BackSurface;
  // The height left to the cells excludes BoardHeight rows at the bottom, which stay free for the
  // message board's strip.
  LayoutViewports(order, screen.Width, screen.Height - BoardHeight, game.Landscape.Width, game.Landscape.Height,
                  Config.Graphics.SplitscreenDividers != 0);
  RedrawBackground = true;
}

void Q7GraphicsSystem::Execute(Q7Game& game) {
  if (!Display) return;
  Q7Surface8& screen = Display->BackSurface;
  // Repainted only in full screen and only when flagged, then the flag is cleared, so a stable
  // layout costs no background work per frame.
  if (Fullscreen && RedrawBackground) {
    // The gaps between the cells and around a narrow landscape show the background.
    if (Graphics && Graphics->Background.Surface.Width > 0)
      SurfaceDraw().Tile(Graphics->Background.Surface, screen, 0, 0, screen.Width, screen.Height);
    else
      std::fill(screen.Pixels.begin(), screen.Pixels.end(), 0);
    RedrawBackground = false;
  }
  // After RecalculateLayout the list order is the screen order, so viewports are drawn in it, each
  // followed by its drawn hook.
  for (auto& viewport : Viewports) {
    DrawViewport(game, *viewport);
    if (ViewportDrawn) ViewportDrawn(*viewport);
  }
  // The colour animation runs only on frames where Tick10 is 0 and the setting is on.
  if (game.Tick10 == 0 && Config.Graphics.ColorAnimation) AnimateColours(game);
}

void Q7GraphicsSystem::DrawViewport(Q7Game& game, Q7Viewport& viewport) {
  if (!Display || !Graphics) return;
  const Q7Player* const player = game.Players.Get(viewport.Player);
  ViewTarget target;
  // Only a viewport with an existing player passes a target; the free view passes null to
  // UpdateViewPosition.
  if (player) target = ViewTarget{player->ViewX, player->ViewY};
  UpdateViewPosition(viewport, game.Landscape.Width, game.Landscape.Height, player ? &target : nullptr);
  // The scene shares this system's own Random, so whatever drawing does at random leaves the
  // round's generators alone.
  Q7Scene scene{game, *Graphics, Display->Font, Display->BackSurface, Random};
  DrawScene(scene, viewport);
}

void Q7GraphicsSystem::AnimateColours(const Q7Game& game) {
  if (!Display) return;
  auto& palette = Display->BackSurface.Palette;
  for (int m = 0; m < game.Materials.Count(); ++m) {
    if (!game.Materials.Materials[static_cast<std::size_t>(m)].Core.ColorAnimation) continue;
    // Material m owns two runs of three palette entries, at 0x80 + 3m and 0xC0 + 3m; for m = 2
    // these are 0x86 to 0x88 and 0xC6 to 0xC8.
    for (const int base : {0x80 + 3 * m, 0xC0 + 3 * m}) {
      // Skips a run whose last entry would pass 255: for the 0xC0 run that is every m of 21 or
      // more, since 0xC0 + 63 + 2 exceeds 0xFF.
      if (base + 2 > 0xFF) continue;
      // Each colour moves down one entry and the first goes to the end, so three rotations bring
      // the run back to where it started.
      const std::uint32_t first = palette[static_cast<std::size_t>(base)];
      palette[static_cast<std::size_t>(base)] = palette[static_cast<std::size_t>(base + 1)];
      palette[static_cast<std::size_t>(base + 1)] = palette[static_cast<std::size_t>(base + 2)];
      palette[static_cast<std::size_t>(base + 2)] = first;
    }
  }
  // Entry 191 gets 128 plus Random.Next(128).
  palette[191] = static_cast<std::uint32_t>(128 + Random.Next(128));
}

bool Q7GraphicsSystem::ShowLoaderScreen(Q7Group& graphics) {
  if (!Display) return false;
  // The number of entries matching the pattern decides the pick, so the loader pictures must be
  // named Loader1.bmp up to LoaderN.bmp.
  const int count = graphics.EntryCount("Loader*.bmp");
  if (count <= 0) return false;
  char name[32];
  // Random.Next(count) + 1 gives numbers from 1, matching names that start at "Loader1.bmp".
  std::snprintf(name, sizeof name, "Loader%d.bmp", Random.Next(count) + 1);
  GroupBitmap picture;
  std::string reason;
  // AccessEntry selects the entry that ReadGroupBitmap then reads; on any failure the screen and
  // its palette are left untouched.
  if (!graphics.AccessEntry(name) || !ReadGroupBitmap(graphics, picture, nullptr, false, reason)) return false;
  Q7Surface8 loader;
  loader.Width = picture.Width;
  loader.Height = picture.Height;
  loader.Pixels = std::move(picture.Pixels);
  Q7Surface8& screen = Display->BackSurface;
  // The screen takes over the picture's palette; only the pixels were moved out of the picture, so
  // its palette is still intact here.
  screen.Palette = picture.Palette;
  SurfaceDraw().Blit(Q7Facet{&loader, 0, 0, loader.Width, loader.Height}, screen, 0, 0, screen.Width, screen.Height,
                     false);
  // The loader covers the whole screen, so the background must be repainted under the viewports on
  // the next frame.
  RedrawBackground = true;
  return true;
}

void Q7GraphicsSystem::Clear() {
  // CloseAll runs every viewport's closing hook while the viewports still exist, before the
  // pointers are dropped.
  CloseAll();
  Display = nullptr;
  Graphics = nullptr;
}
