// control.h -- Q7Control, the control queue: every input that changes the round is queued and
// executed on the same frame on every machine.
#pragma once

#include <string>
#include <string_view>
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
  // The items waiting for the next control frame as lines of the saved round ("Item1=19,HEX" …),
  // and back from those lines' values in order ("19,HEX" …): a saved round executes them as the
  // running one would have. Reading stops at the first value that is no item.
  std::string WriteQueue() const;
  void ReadQueue(const std::vector<std::string>& values);
  void AddToDigest(DigestWriter& digest) const;
};
