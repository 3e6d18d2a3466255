// message_socket.h -- window messages between the two programs. A program that others must reach
// (the engine's console, found by its caption) listens on a local socket named after that caption
// in the user's runtime folder; only processes of the same user may connect. Each connection
// carries one message of three 32-bit numbers and is answered with one byte once the message was
// handled.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace os {

struct SocketMessage {
  std::uint32_t Number = 0;
  std::uint32_t First = 0;
  std::uint32_t Second = 0;
};

// The socket path for a caption: the runtime folder plus the caption plus ".sock".
std::string MessageSocketPath(std::string_view caption, std::string& error);

class MessageSocketServer {
 public:
  // Runs on the server's own thread for each message; returns whether it was handled.
  using Handler = std::function<bool(const SocketMessage&)>;

  MessageSocketServer() = default;
  ~MessageSocketServer();
  MessageSocketServer(const MessageSocketServer&) = delete;
  MessageSocketServer& operator=(const MessageSocketServer&) = delete;

  // Starts listening. Fails when another live process already listens under the caption (a stale
  // socket file left by a crash is replaced).
  bool Start(std::string_view caption, Handler handler, std::string& error);
  void Stop();
  bool Listening() const { return Listener >= 0; }

 private:
  void Serve();
  void HandleConnection(int connection);

  int Listener = -1;
  int WakePipe[2] = {-1, -1};
  std::string SocketPath;
  Handler OnMessage;
  std::thread Thread;
};

// Sends one message to the program listening under `caption` and waits (at most `timeoutMs`) for
// its answer. False when nobody listens, the answer does not come or the message was not handled.
bool SendSocketMessage(std::string_view caption, const SocketMessage& message, int timeoutMs,
                       std::string& error);

}  // namespace os
