// sync_check.cpp -- comparing synchronisation records.
#include "engine/players/sync_check.h"

#include "common/lang/format.h"

Q7SyncCheck::Outcome Q7SyncCheck::Check(const Q7SyncRecord& record, int fromClient) {
  if (fromClient == 0) {
    // Each host record replaces the stored one.
    Host = record;
    Host.Client = 0;
    HostStored = true;
    return Outcome::Stored;
  }
  Q7SyncRecord compared = record;
  // Copying the host's Client in means the sender's number never makes records differ.
  compared.Client = Host.Client;
  // All nine fields count, the random draw too, although the report leaves it out.
  if (HostStored && compared == Host) return Outcome::Equal;
  // Before any host record is stored, every client record counts as out of sync; a client is
  // reported only once until Clear, and later equal records do not remove it.
  return Reported.insert(fromClient).second ? Outcome::OutOfSync : Outcome::ReportedBefore;
}

std::vector<std::string> Q7SyncCheck::ReportLines(const Q7SyncRecord& r) const {
  const Q7SyncRecord& h = Host;
  // The first line writes client 0, matching the Client that Check forces onto the stored record.
  return {lang::FormatText("Clt 0 Frm %i Rnc %i Rn3 %i Cpx %i PXS %i MMi %i Obc %i",
                           {h.Frame, h.RandomCount, h.Random3Index, h.CrewPositionSum, h.LoosePixelCount,
                            h.MassMoverCreatePosition, h.ObjectCount}),
          lang::FormatText("Clt %i Frm %i Rnc %i Rn3 %i Cpx %i PXS %i MMi %i Obc %i",
                           {r.Client, r.Frame, r.RandomCount, r.Random3Index, r.CrewPositionSum, r.LoosePixelCount,
                            r.MassMoverCreatePosition, r.ObjectCount})};
}
