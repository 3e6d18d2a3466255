// control.h -- Q7Control, the control queue: every input that changes the round (player controls,
// joining and removing players, chat, surrender and hostility, rate changes, runtime joins,
// synchronisation checks) is queued as an item, exchanged between the machines on a control frame
// and executed there in the same order on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/players/control_items.h"

class Q7Packet;

class DigestWriter;

// What the items do to the round; the game carries them out.
class ControlTarget {
 public:
  virtual ~ControlTarget() = default;
  // Every item, before it runs (refused ones too): the trace of a run.
  virtual void Executing(const Q7ControlItem&) {}
  virtual void RuntimeJoin(const Q7RuntimeJoinItem& join) = 0;
  virtual void RemoveClient(std::int32_t client, std::string_view name) = 0;
  virtual void JoinPlayer(const Q7JoinItem& join) = 0;
  virtual void RemovePlayer(std::int32_t player) = 0;
  virtual void SyncCheck(const Q7SyncRecord& record) = 0;
  virtual void Message(std::string_view text) = 0;
  virtual void PlayerControl(std::int32_t player, std::int32_t control) = 0;
  virtual void Surrender(std::int32_t player) = 0;
  virtual void Hostility(std::int32_t player, std::int32_t target, bool hostile) = 0;
  virtual void ControlRate(std::int32_t rate) = 0;
  virtual void SyncRate(std::int32_t rate) = 0;
};

// A control frame's items as the packet that carries them (type 20, each item a nested packet),
// and back: a malformed item ends the walk with a log line; the items before it stay.
Q7Packet ControlPacket(const std::vector<Q7ControlItem>& items, std::int32_t sequence);
std::vector<Q7ControlItem> ControlItems(const Q7Packet& packet);

class Q7Control {
 public:
  std::vector<Q7ControlItem> Queue;

  // Adding items; each returns whether it was added.
  bool Add(Q7ControlItem item);
  bool AddPlayerControl(std::int32_t player, std::int32_t control);
  bool AddMessage(std::string_view text);
  // Reads the whole player file: the item carries it to every machine. False (nothing added) for
  // a file that cannot be read.
  bool JoinPlayer(const std::string& filename, std::int32_t client, std::string_view clientName);
  bool RemovePlayer(std::int32_t player);
  bool Surrender(std::int32_t player);
  bool SetHostility(std::int32_t player, std::int32_t target, bool hostile);
  bool RemoveClient(std::int32_t client, std::string_view name);
  bool ControlRate(std::int32_t rate);
  bool SyncRate(std::int32_t rate);
  bool AddRuntimeJoin(std::string_view clientName, std::int32_t ticket);
  bool DoSyncCheck(const Q7SyncRecord& record);

  // Executes the queued items in order, then empties the queue. An item that is not whole (its
  // size, its texts) is logged and skipped, as is one of an unknown type; the others run.
  void Execute(ControlTarget& target);
  void Clear() {
    Queue.clear();
    Executed = 0;
  }
  // The items waiting for the next control frame as lines of the saved round ("Item1=19,HEX" …),
  // and back from those lines' values in order ("19,HEX" …): a saved round executes them as the
  // running one would have. Reading stops at the first value that is no item.
  std::string WriteQueue() const;
  void ReadQueue(const std::vector<std::string>& values);
  // The items executed so far, as one number that every machine has alike (the items waiting for
  // the next exchange are this machine's own and stay out of it); saved with the round.
  std::uint64_t Executed = 0;
  void AddToDigest(DigestWriter& digest) const;
};
