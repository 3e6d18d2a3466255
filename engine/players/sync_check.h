// sync_check.h -- the host's comparison of synchronisation records: its own record of a control
// frame is stored, each client's record of the same frame is compared with it, and a client that
// differs is reported once. Every machine queues its record at the same control frame, so the
// records compared were taken at the same frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/players/control_items.h"

class Q7SyncCheck {
 public:
  enum class Outcome { Stored, Equal, OutOfSync, ReportedBefore };
  // `fromClient` is the machine the record came from (0 the host itself): only the host's own
  // record is stored, whatever a client's record claims.
  Outcome Check(const Q7SyncRecord& record, int fromClient);
  // The two lines logged with a client's first report: the stored record's and the client's.
  std::vector<std::string> ReportLines(const Q7SyncRecord& record) const;
  void Clear() { *this = Q7SyncCheck(); }

  Q7SyncRecord Host;
  bool HostStored = false;
  std::set<int> Reported;
};
