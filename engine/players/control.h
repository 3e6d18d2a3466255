// control.h -- Q7Control, the control queue: every input that changes the round is queued and
// executed on the same frame on every machine.
#pragma once

#include <string>
#include <vector>

class DigestWriter;

class Q7Control {
 public:
  struct Item {
    int Type = 0;
    std::string Data;
  };
  std::vector<Item> Queue;

  void JoinPlayer(const std::string& filename);
  // Queues a synchronisation record for the machines to compare.
  void DoSyncCheck();
  // Executes the queued items in order, then empties the queue.
  void Execute();
  void Clear() { Queue.clear(); }
  void AddToDigest(DigestWriter& digest) const;
};
