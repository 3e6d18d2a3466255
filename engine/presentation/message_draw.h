// message_draw.h -- the on-screen messages in a viewport: texts for everyone and for the view's
// player in the middle of the view, texts at a place or above an object wrapped to the view's
// width and kept inside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/graphics/surface8.h"
#include "engine/game/message_list.h"
#include "engine/presentation/font.h"
#include "engine/presentation/viewport.h"

class SurfaceDraw;

// The characters a line of a message may hold in a view this wide: as many as "m" fits, at least
// 20. 0 (wrap nothing) when the font cannot measure an "m".
int MessageLineLength(const Q7Font& font, int viewWidth);
// The text with the last blank of every line that reached `length` characters turned into a line
// break ('|'); a line without a blank runs on to its first one. Length 0 wraps nothing.
std::string WrapMessage(std::string_view text, int length);

// Where a message goes in the view on the back surface: the centre of its top edge, and the text
// as drawn. None when the view does not show it.
struct PlacedMessage {
  int X = 0, Y = 0;
  std::string Text;
};
std::optional<PlacedMessage> PlaceMessage(const Q7TextMessage& message, const Q7Font& font, const Q7Viewport& view,
                                          int viewPlayer);

// Draws every message the view shows, in its colour with shadow colour 1, onto the back surface.
void DrawMessages(const Q7MessageList& list, const SurfaceDraw& draw, const Q7Font& font, Q7Surface8& target,
                  const Q7Viewport& view, int viewPlayer);
