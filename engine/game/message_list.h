// message_list.h -- Q7MessageList, the short texts shown in the viewports: speech and notes above
// objects, texts for the whole screen and texts for one player, aged every frame. They only
// display: nothing of them is saved, digested or drawn from the round's generators, so a machine
// may show more or fewer of them without leaving the others' simulation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/object.h"

class Q7ObjectList;

// Whom a message is for: a place in the landscape (at its position or above its target), every
// viewport, or (0 and above) the viewports of one player.
inline constexpr int MessageAtPlace = -1;
inline constexpr int MessageForEveryone = -2;
inline constexpr std::size_t MessageTextLimit = 256;

struct Q7TextMessage {
  int X = 0, Y = 0;         // the landscape position of the text's lower centre
  int TextHeight = 0;       // in pixels, measured with the game font when it was made
  int Delay = 0;            // frames left to show
  std::uint8_t Colour = 0;  // a colour variant of the game font
  int Player = MessageAtPlace;
  ObjectNumber Target = 0;  // the object the text follows; 0 for none
  std::string Text;         // '|' starts a new line
};

class Q7MessageList {
 public:
  // The height of a text in the game font, which only the program has; without it heights are 0.
  std::function<int(std::string_view text)> MeasureHeight;
  // Told of each message as it is made (`shown`) and as it goes: expired, replaced, or with its
  // object. Clearing the list tells nothing.
  std::function<void(const Q7TextMessage& message, bool shown)> OnChange;

  // A new message, at the front. It replaces the messages of its target, and, unless it is for a
  // place, those for the same viewers (a new whole-screen text replaces the last one). The text
  // is cut to 256 characters and stays for twice as many frames as it has characters.
  void New(std::string_view text, ObjectNumber target, int player, int x, int y, int colour);
  // Once a frame: messages follow their targets and age; those whose time is up go.
  void Execute(const Q7ObjectList& objects);
  // The object leaves the round: its messages go with it.
  void RemoveObject(ObjectNumber object);
  void Clear() { Messages.clear(); }

  // Newest first.
  const std::forward_list<Q7TextMessage>& All() const { return Messages; }

 private:
  template <typename Predicate>
  void RemoveWhere(Predicate goes);

  std::forward_list<Q7TextMessage> Messages;
};
