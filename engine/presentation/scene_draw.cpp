// scene_draw.cpp -- drawing one viewport.
#include "engine/presentation/scene_draw.h"

#include <cstdio>

#include "common/graphics/surface_draw.h"
#include "engine/game/game.h"
#include "engine/presentation/font.h"
#include "engine/presentation/loose_pixel_draw.h"
#include "engine/presentation/menu_draw.h"
#include "engine/presentation/message_draw.h"
#include "engine/presentation/object_draw.h"
#include "engine/presentation/player_info_draw.h"
#include "engine/presentation/viewport.h"

namespace {

void DrawFrameSkip(const Q7Scene& scene, const SurfaceDraw& draw, const Q7Viewport& view) {
  // A frame skip of 0 or 1 shows nothing; larger values are padded to two digits, so 3 shows as
  // "03".
  if (scene.Game.FrameSkip <= 1 || !scene.Font.Ready()) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d", scene.Game.FrameSkip);
  scene.Font.DrawText(draw, scene.Target, text, view.DrawX + view.ViewWdt / 2, view.DrawY, 0, 1, TextAlign::Centre);
}

}  // namespace

void DrawScene(const Q7Scene& scene, const Q7Viewport& view) {
  // An empty view returns before anything, the landscape copy included, touches the target.
  if (view.ViewWdt <= 0 || view.ViewHgt <= 0) return;
  const Q7Game& game = scene.Game;
  SurfaceDraw draw;
  // The landscape's pixels already hold the sky.
  draw.FastBlit(game.Landscape.Surface, view.ViewX, view.ViewY, view.ViewWdt, view.ViewHgt, scene.Target, view.DrawX,
                view.DrawY);
  // The clip is set after the landscape copy, which places its rectangle directly; everything
  // drawn later stays inside the view's rectangle.
  draw.SetClip(view.DrawX, view.DrawY, view.DrawX + view.ViewWdt - 1, view.DrawY + view.ViewHgt - 1);
  // Loose pixels go down before the objects, so objects cover them.
  DrawLoosePixels(game.PXS, scene.Target, view, scene.Random);
  // DeveloperDisplay keeps its default of false here.
  const ObjectDrawContext objects{game.Parts, scene.Graphics, scene.Font, LocalPlayerNumbers(game.Players)};
  DrawObjects(objects, view, draw, scene.Target);
  DrawCursorMarkers(objects, view, draw, scene.Target);
  // A view whose player number resolves to no player skips player info and menus but still gets
  // messages and the frame-skip number.
  if (const Q7Player* const player = game.Players.Get(view.Player)) {
    // An eliminated player's view says so and shows nothing else of the player.
    if (!player->Eliminated) DrawPlayerInfo(scene, draw, view, *player);
    DrawViewportMenus(scene, draw, view, *player);
  }
  DrawMessages(game.Messages, draw, scene.Font, scene.Target, view, view.Player);
  DrawFrameSkip(scene, draw, view);
}
