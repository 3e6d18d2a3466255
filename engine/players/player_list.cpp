// player_list.cpp -- joining players; crews, wealth and scores arrive with the player code.
#include "engine/players/player_list.h"

#include "common/core/digest_writer.h"
#include "common/group/group.h"

bool Q7PlayerList::Join(std::string_view filename, int client, std::string_view clientName) {
  Q7Group group;
  Q7Player player;
  if (!group.Open(filename) || !player.Core.Load(group)) return false;
  group.Close();
  player.Number = static_cast<int>(Players.size());
  player.Filename = filename;
  player.Client = client;
  player.ClientName = clientName;
  Players.push_back(std::move(player));
  return true;
}

void Q7PlayerList::InitAll(bool) {}
void Q7PlayerList::Execute() {}
void Q7PlayerList::Evaluate() {}

int Q7PlayerList::CountNotEliminated() const {
  int count = 0;
  for (const Q7Player& player : Players)
    if (!player.Eliminated) ++count;
  return count;
}

bool Q7PlayerList::AllNotEliminatedWinning() const {
  for (const Q7Player& player : Players)
    if (!player.Eliminated && !player.Winning) return false;
  return true;
}

void Q7PlayerList::AddToDigest(DigestWriter& digest) const {
  digest.Add(static_cast<std::int64_t>(Players.size()));
  for (const Q7Player& player : Players) {
    digest.Add(player.Number);
    digest.Add(player.Eliminated);
    digest.Add(player.Winning);
  }
}
