// control_validator.h -- what the host accepts of a client's control items before it merges them
// into the queue every machine executes: no machine may act as another. Items only the host makes
// (runtime joins, removing clients, rate changes) are refused from clients; an item for a player
// must name one of the sender's players; joins and synchronisation records carry the sender's
// own client number and name, whatever they claim; chat speaks as one of the sender's players or
// under the sender's name. Whatever is dropped is said in the network log.
#pragma once

#include <string>
#include <vector>

#include "engine/players/control_items.h"

struct Q7ClientIdentity {
  int Client = 0;
  std::string Name;
  std::vector<int> Players;              // numbers of the players of that machine
  std::vector<std::string> PlayerNames;  // their names
};

std::vector<Q7ControlItem> ValidateClientItems(const Q7ClientIdentity& client, std::vector<Q7ControlItem> items);
