// network.h -- Q7Network, the round's side of network play: host or client, the exchange of
// control and the synchronisation of machines.
#pragma once

class Q7Network {
 public:
  bool Active = false;
  bool Host = false;
  bool Client = false;
  // This machine's client number: 0 on the host and without network.
  int LocalClient = 0;

  bool IsClient() const { return Active && Client; }
  bool IsHost() const { return Active && Host; }
  // Exchanges the control queue with the other machines (on control frames).
  void ExchangeControl() {}
  void Clear() { *this = Q7Network(); }
};
