// control.cpp -- the control queue's place in the round; its items arrive with the player
// control code.
#include "engine/players/control.h"

#include "engine/game/digest.h"

namespace {
constexpr int JoinPlayerItem = 1;
constexpr int SyncCheckItem = 19;
}  // namespace

void Q7Control::JoinPlayer(const std::string& filename) { Queue.push_back({JoinPlayerItem, filename}); }
void Q7Control::DoSyncCheck() { Queue.push_back({SyncCheckItem, {}}); }
void Q7Control::Execute() { Queue.clear(); }

void Q7Control::AddToDigest(DigestWriter& digest) const {
  digest.Add(static_cast<std::int64_t>(Queue.size()));
  for (const Item& item : Queue) digest.Add(item.Type);
}
