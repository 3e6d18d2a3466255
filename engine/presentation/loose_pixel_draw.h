// loose_pixel_draw.h -- loose pixels in a view: one pixel each, in one of their material's three
// shades. The shade comes from the view's own generator: drawing happens as often as each machine
// likes, so it must never advance the round's synchronised tables.
#pragma once

#include "common/core/random.h"
#include "common/graphics/surface8.h"

class Q7PXSSystem;

// Draws every loose pixel inside the view whose top left corner is (viewX, viewY) in landscape
// pixels onto the target, which is the view's size.
void DrawLoosePixels(const Q7PXSSystem& pixels, Q7Surface8& target, int viewX, int viewY, LocalRandom& shades);
