// message_draw.cpp -- placing, wrapping and drawing the on-screen messages of a viewport.
#include "engine/presentation/message_draw.h"

#include <algorithm>

#include "common/graphics/surface_draw.h"

namespace {

constexpr int ShortestLine = 20;
constexpr int ShadowColour = 1;

// A value limited to lo … hi; when the range is empty (a text larger than the view), lo wins so
// the start of the text stays in sight.
int KeptWithin(int value, int lo, int hi) { return std::max(std::min(value, hi), lo); }

}  // namespace

int MessageLineLength(const Q7Font& font, int viewWidth) {
  if (!font.Ready()) return 0;
  const int letter = font.TextWidth("m");
  if (letter <= 0) return 0;
  return std::max(viewWidth / letter, ShortestLine);
}

std::string WrapMessage(std::string_view text, int length) {
  std::string wrapped(text);
  if (length <= 0) return wrapped;
  int count = 0;
  std::size_t blank = std::string::npos;  // the last blank of the current line
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    if (wrapped[i] == '|') {
      count = 0;
      blank = std::string::npos;
      continue;
    }
    if (wrapped[i] == ' ') blank = i;
    ++count;
    if (count >= length && blank != std::string::npos) {
      wrapped[blank] = '|';
      count = static_cast<int>(i - blank);
      blank = std::string::npos;
    }
  }
  return wrapped;
}

std::optional<PlacedMessage> PlaceMessage(const Q7TextMessage& message, const Q7Font& font, const Q7Viewport& view,
                                          int viewPlayer) {
  // A view without a player shows no player's texts; its texts at places are its own.
  if (message.Player == MessageForEveryone || (message.Player >= 0 && message.Player == viewPlayer))
    return PlacedMessage{view.DrawX + view.ViewWdt / 2, view.DrawY + 2 * view.ViewHgt / 3, message.Text};
  const int x = message.X - view.ViewX, y = message.Y - view.ViewY;
  if (x < 0 || x >= view.ViewWdt || y < 0 || y >= view.ViewHgt) return std::nullopt;
  PlacedMessage placed;
  placed.Text = WrapMessage(message.Text, MessageLineLength(font, view.ViewWdt));
  const int width = font.TextWidth(placed.Text), height = font.TextHeight(placed.Text);
  placed.X = view.DrawX + KeptWithin(x, width / 2, view.ViewWdt - width / 2);
  placed.Y = view.DrawY + KeptWithin(y - height, 0, view.ViewHgt - height);
  return placed;
}

void DrawMessages(const Q7MessageList& list, const SurfaceDraw& draw, const Q7Font& font, Q7Surface8& target,
                  const Q7Viewport& view, int viewPlayer) {
  for (const Q7TextMessage& message : list.All())
    if (const std::optional<PlacedMessage> placed = PlaceMessage(message, font, view, viewPlayer))
      font.DrawText(draw, target, placed->Text, placed->X, placed->Y, message.Colour, ShadowColour, TextAlign::Centre);
}
