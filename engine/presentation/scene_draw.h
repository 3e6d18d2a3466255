// scene_draw.h -- one viewport's picture, drawn in a fixed order: the landscape with its sky, loose
// pixels, objects, the players' cursor markers, the viewport player's information, menus and
// messages, and the frame-skip number. Drawing reads the round and never changes it.
#pragma once

#include "common/core/random.h"
#include "common/graphics/surface8.h"

class Q7Font;
class Q7Game;
class Q7GraphicsResource;
class SurfaceDraw;
struct Q7Viewport;

// What a viewport is drawn with.
struct Q7Scene {
  Q7Game& Game;
  const Q7GraphicsResource& Graphics;
  const Q7Font& Font;
  Q7Surface8& Target;   // the back surface
  LocalRandom& Random;  // the presentation's own generator
};

void DrawScene(const Q7Scene& scene, const Q7Viewport& view);
