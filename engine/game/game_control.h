// game_control.h -- the round carrying out the control queue's items, and making its
// synchronisation records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/object.h"
#include "engine/players/control.h"

class Q7Game;
class Q7PlayerList;

class GameControl : public ControlTarget {
 public:
  explicit GameControl(Q7Game& game) : Game(game) {}

  void Executing(const Q7ControlItem& item) override;
  void RuntimeJoin(const Q7RuntimeJoinItem& join) override;
  void RemoveClient(std::int32_t client, std::string_view name) override;
  void JoinPlayer(const Q7JoinItem& join) override;
  void RemovePlayer(std::int32_t player) override;
  void SyncCheck(const Q7SyncRecord& record) override;
  void Message(std::string_view text) override;
  void PlayerControl(std::int32_t player, std::int32_t control) override;
  void Surrender(std::int32_t player) override;
  void Hostility(std::int32_t player, std::int32_t target, bool hostile) override;
  void ControlRate(std::int32_t rate) override;
  void SyncRate(std::int32_t rate) override;

 private:
  Q7Game& Game;
};

// This machine's state for the machines to compare (draws one random number, as every machine
// does at the same frame).
Q7SyncRecord MakeSyncRecord(Q7Game& game, int client);
// A name from another machine as one file name in a folder: no folder parts, no leading dots,
// no control characters; "Player" when nothing is left.
std::string SafeFileComponent(std::string_view name);
// Chat of the form `NAME: "TEXT` from a player of the round who has a cursor object: spoken above
// that object, from the quote on (closed when it is not), in the player's font colour.
struct SpokenChat {
  std::string Text;
  ObjectNumber Cursor = 0;
  int Colour = 0;
};
std::optional<SpokenChat> SpokenByCursor(const Q7PlayerList& players, std::string_view text);
// Chat text as the log may show it: '|' (a line break of the message board) and control
// characters become blanks.
std::string LoggableChat(std::string_view text);
