// control_validator.cpp -- the host's checks of a client's items.
#include "engine/players/control_validator.h"

#include <algorithm>

#include "common/lang/format.h"
#include "common/log/log.h"

namespace {

bool Owns(const Q7ClientIdentity& client, std::int32_t player) {
  // A linear search of the client's player numbers.
  return std::find(client.Players.begin(), client.Players.end(), player) != client.Players.end();
}

// A join item with the connection's own client number and name in place of the claimed ones.
Q7ControlItem Rejoined(const Q7ClientIdentity& client, const Q7ControlItem& item) {
  // The filename and player file are kept, and only the client number and name are replaced.
  // join.File still points into `item`, which lives through the call.
  const Q7JoinItem join = ReadJoinItem(item);
  return JoinPlayerItem(join.Filename, client.Client, client.Name, join.File);
}

// Chat that does not begin with one of the sender's players' names gets the sender's name in front.
Q7ControlItem Attributed(const Q7ClientIdentity& client, const Q7ControlItem& item) {
  // The speaker is the text before the first colon, matched exactly. With "Anna" among
  // PlayerNames, "Anna: hi" stays as it is. Otherwise a client named "Bob" sends "Bob: Anna: hi".
  const std::string text = ItemText(item, 0, item.Data.size());
  const std::size_t colon = text.find(':');
  if (colon != std::string::npos) {
    const std::string speaker = text.substr(0, colon);
    if (std::find(client.PlayerNames.begin(), client.PlayerNames.end(), speaker) != client.PlayerNames.end())
      return item;
  }
  return TextItem(ItemMessage, client.Name + ": " + text);
}

}  // namespace

// Checks run in order: known type, whole item, then per-type rules. Accepted items keep their
// input order.
std::vector<Q7ControlItem> ValidateClientItems(const Q7ClientIdentity& client, std::vector<Q7ControlItem> items) {
  std::vector<Q7ControlItem> accepted;
  const auto drop = [&](const Q7ControlItem& item, const std::string& why) {
    LogNet(lang::FormatText("Client %s: control item %d dropped (%s)", {client.Name, item.Type, why}));
  };
  for (Q7ControlItem& item : items) {
    if (!KnownItemType(item.Type)) {
      drop(item, "unknown type");
      continue;
    }
    if (const auto fault = ItemFault(item)) {
      drop(item, *fault);
      continue;
    }
    switch (item.Type) {
      case ItemRuntimeJoin:
      case ItemRemoveClient:
      case ItemControlRate:
      case ItemSyncRate:
        drop(item, "only the host makes it");
        continue;
      case ItemRemovePlayer:
      case ItemPlayerControl:
      case ItemSurrender:
      case ItemHostility:
        // For all four types the player is integer 0. A hostility item's target is not checked.
        if (!Owns(client, ItemInteger(item, 0))) {
          drop(item, "not a player of that client");
          continue;
        }
        break;
      case ItemJoinPlayer:
        item = Rejoined(client, item);
        break;
      case ItemSyncCheck:
        // Whatever client number was claimed, field 0 becomes the connection's own.
        SetItemInteger(item, 0, client.Client);
        break;
      case ItemMessage:
        item = Attributed(client, item);
        break;
      default:
        break;
    }
    accepted.push_back(std::move(item));
  }
  return accepted;
}
