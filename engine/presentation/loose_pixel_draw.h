// loose_pixel_draw.h -- loose pixels in a view: one pixel each, in one of their material's three
// shades. The shade comes from the view's own generator: drawing happens as often as each machine
// likes, so it must never advance the round's synchronised tables.
#pragma once

#include "common/core/random.h"
#include "common/graphics/surface8.h"

class Q7PXSSystem;
struct Q7Viewport;

// Draws every loose pixel inside the view onto the target at the view's place (DrawX, DrawY).
void DrawLoosePixels(const Q7PXSSystem& pixels, Q7Surface8& target, const Q7Viewport& view, LocalRandom& shades);
