// message_list.cpp -- making, aging and removing the on-screen messages.
#include "engine/game/message_list.h"

#include <algorithm>

#include "common/definition/definition.h"
#include "engine/objects/object_list.h"

namespace {
// How far above the middle of its target a message's lower edge stands.
constexpr int AboveTarget = 5;
}  // namespace

template <typename Predicate>
void Q7MessageList::RemoveWhere(Predicate goes) {
  auto before = Messages.before_begin();
  for (auto at = Messages.begin(); at != Messages.end();) {
    if (!goes(*at)) {
      before = at++;
      continue;
    }
    if (OnChange) OnChange(*at, false);
    at = Messages.erase_after(before);
  }
}

void Q7MessageList::New(std::string_view text, ObjectNumber target, int player, int x, int y, int colour) {
  if (target) RemoveWhere([target](const Q7TextMessage& message) { return message.Target == target; });
  if (player != MessageAtPlace)
    RemoveWhere([player](const Q7TextMessage& message) { return message.Player == player; });
  Q7TextMessage message;
  // The text ends at a zero byte, as a chat line from another machine may hold one.
  message.Text = std::string(text.substr(0, std::min(text.find('\0'), MessageTextLimit)));
  message.Target = target;
  message.Player = player;
  message.X = x;
  message.Y = y;
  message.Colour = static_cast<std::uint8_t>(colour & 0xFF);
  message.Delay = 2 * static_cast<int>(message.Text.size());
  message.TextHeight = MeasureHeight ? MeasureHeight(message.Text) : 0;
  Messages.push_front(std::move(message));
  if (OnChange) OnChange(Messages.front(), true);
}

void Q7MessageList::Execute(const Q7ObjectList& objects) {
  for (Q7TextMessage& message : Messages) {
    if (!message.Target) continue;
    // A target the list has not been told of stays where it was last seen.
    const Q7Object* const target = objects.Find(message.Target);
    if (!target) continue;
    message.X = target->X;
    message.Y = target->Y - (target->Def ? target->Def->Core.Height / 2 : 0) - AboveTarget;
  }
  // A message lives twice its length in frames, and an empty one a frame all the same.
  RemoveWhere([](Q7TextMessage& message) { return message.Delay-- < 2; });
}

void Q7MessageList::RemoveObject(ObjectNumber object) {
  if (object) RemoveWhere([object](const Q7TextMessage& message) { return message.Target == object; });
}
